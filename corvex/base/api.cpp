/*
 * Implements the flat C functions for errors, strings, vectors, colours and iterators. Trap and
 * Serve run the C++ work and hand a failure back as a VLM_Exception, where null means success;
 * results go out through pointers. Strings, vectors and iterators are released by their own
 * Destroy functions, while a colour lives in the client's memory.
 */
#include <cstring>

#include "base/iterator.h"
#include "base/serve.h"
#include "corvex/base.h"

using namespace corvex;

// A null error stands for success and gives an empty text, never null.
const char* VLM_GetFullMessage(VLM_Exception error) {
  return error ? error->message : "";
}

// The place of the failure means nothing to a client, so the message stands alone where there is one.
VLM_Exception VLM_CreateExceptionEx(const char* condition, const char*, int32_t, const char*,
                                    const char* message, uint32_t) {
  // `message` may be empty but not null, since its first character is read.
  return MakeException(*message ? message : condition);
}

// A count of -1 reads up to the terminating zero; any other count is taken literally and may
// include zeros. The client owns the new string and gives it back through VLM_UStringDestroy.
VLM_Exception VLM_UStringCreateFromCharString(const char* bytes, int32_t count, int32_t encoding,
                                              VLM_UString* result) {
  return Trap([&] {
    Require(encoding == VLM_ENCODING_UTF8, "Only UTF-8 text is supported");
    Require(bytes && count >= -1, "A text is needed");
    *result = new VLM_UString_{count < 0 ? std::string(bytes) : std::string(bytes, count)};
  });
}

// Meant to be called twice: without a buffer it only reports the size, then it fills a buffer of
// that size. "abc" needs 3 bytes, or 4 with the terminator.
VLM_Exception VLM_UStringConvertToUtf8(VLM_UString text, char* buffer, int32_t size, VLM_Bool terminate,
                                       int32_t* result) {
  return Trap([&] {
    const auto bytes = FromFlat<std::string_view>(text);
    *result = FromFlat<int32_t>(bytes.size() + terminate);
    if (!buffer) return;
    // The size needed is already in `result` by now, so a client whose buffer is too small still
    // learns it.
    Require(size >= *result, "The buffer is too small for the text");
    // With `terminate`, the last byte copied is the zero that follows the characters in the
    // string.
    std::memcpy(buffer, bytes.data(), *result);
  });
}

VLM_Exception VLM_UStringDestroy(VLM_UString text) {
  delete text;
  return nullptr;
}

VLM_Exception VLM_VectorDestroy(VLM_Vector vector) {
  delete vector;
  return nullptr;
}

// The colour starts with four components; VLM_ColorPtSetColorantNum changes their number.
VLM_Exception VLM_ColorPtInit(double x, double y, double z, double w, VLM_ColorPt* result) {
  return Serve(
      result,
      [](double x, double y, double z, double w) {
        return Color{{x, y, z, w}};
      },
      x, y, z, w);
}

VLM_Exception VLM_ColorPtDestroy(VLM_ColorPt* cp) {
  // Only cleared, not freed, because the struct itself belongs to the client.
  if (cp) *cp = {};
  return nullptr;
}

VLM_Exception VLM_ColorPtCompare(const VLM_ColorPt* left, const VLM_ColorPt* right, VLM_Bool* result) {
  return Serve(
      result, [](const Color& left, const Color& right) { return left == right; }, left, right);
}

VLM_Exception VLM_ColorPtSet(VLM_ColorPt* cp, double x, double y, double z, double w) {
  const auto set = [](Color& color, double x, double y, double z, double w) { color = {{x, y, z, w}}; };
  return Serve(set, cp, x, y, z, w);
}

// The index must lie below the present number of components; setting one does not make the colour
// grow.
VLM_Exception VLM_ColorPtSetByIndex(VLM_ColorPt* cp, int32_t colorant_index, double colorant_value) {
  const auto set = [](Color& color, int index, double value) {
    color.components[CheckedIndex(index, color.components.size(), "Colorant")] = value;
  };
  return Serve(set, cp, colorant_index, colorant_value);
}

VLM_Exception VLM_ColorPtGet(const VLM_ColorPt* cp, int32_t colorant_index, double* result) {
  const auto get = [](const Color& color, int index) {
    return color[CheckedIndex(index, color.components.size(), "Colorant")];
  };
  return Serve(result, get, cp, colorant_index);
}

VLM_Exception VLM_ColorPtSetColorantNum(VLM_ColorPt* cp, int32_t num) {
  const auto resize = [](Color& color, int count) {
    Require(count >= 0 && count <= VLM_MAX_COLORANTS, "A colour has at most ", int{VLM_MAX_COLORANTS},
            " colorants");
    // Fewer colorants cut off the last ones, and more are filled up with zeros.
    color.components.resize(count);
  };
  return Serve(resize, cp, num);
}

VLM_Exception VLM_IteratorHasNext(VLM_Iterator itr, VLM_Bool* result) {
  return ServeTest(result, &Iterator::HasNext, itr);
}

VLM_Exception VLM_IteratorNext(VLM_Iterator itr) {
  return Serve(&Iterator::Next, itr);
}

// Reads the present item without moving on, so a loop calls HasNext, Current and Next in turn.
VLM_Exception VLM_IteratorCurrent(VLM_Iterator itr, VLM_ItemKind kind, void* item) {
  const auto current = [=](const Iterator& iterator) {
    // `item` has no type, so this comparison is all that keeps a value from being written into a
    // variable of another kind.
    Require(kind == iterator.kind(), "The iterator holds items of another type");
    Require(iterator.HasNext(), "The iterator is at its end");
    iterator.Current(item);
  };
  return Serve(current, itr);
}

VLM_Exception VLM_IteratorDestroy(VLM_Iterator itr) {
  return ServeDestroy<Iterator>(itr);
}
