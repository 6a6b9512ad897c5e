/*
 * Exposes dictionaries, arrays and dictionary iterators through C functions. Each function passes
 * its handles and plain values to Serve, together with the C++ function or member that does the
 * work; most have no logic of their own. The functions that store a value differ only in the type
 * they name for one of three templates: Put for a dictionary key, Insert for an array index and
 * PushBack for the end of an array. Lookups give either an iterator placed on the entry or the
 * entry's object.
 */
#include "corvex/obj.h"
#include "sdf/dictiterator.h"
#include "sdf/exchange.h"
#include "sdf/inspect.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

// Walks the entries from the start until a key matches. If none does, the iterator is left with
// HasNext() false, which is how VLM_ObjGet tells a missing key.
std::shared_ptr<DictIterator> Find(const Obj& dict, const std::string& key) {
  auto position = DictIterator::Over(dict);
  position->SkipTo([&](const Obj& name) { return name.IsName(key); });
  return position;
}

// Erasing a key that is not there does nothing, since the entry is looked up first.
void Erase(const Obj& dict, const std::string& key) {
  if (FindEntry(dict, key).Exists()) dict.Erase(key);
}

// Each stores a `Stored` that it makes from the given arguments.

template <class Stored, class... Given>
Obj Put(const Obj& dict, const std::string& key, Given... given) {
  // With no arguments the braces make an empty value: Put<Array> stores Array{}, and
  // Put<std::nullptr_t> stores a null. `Given` is spelled out at the uses because the template is
  // passed to Serve as a function, with no call here to deduce the types from.
  return dict.Put(key, Stored{given...});
}

template <class Stored, class... Given>
Obj Insert(const Obj& array, size_t index, Given... given) {
  // The index goes on as it came; unlike VLM_ObjGetAt, nothing at this level compares it with the
  // array's size.
  return array.Insert(index, Stored{given...});
}

template <class Stored, class... Given>
Obj PushBack(const Obj& array, Given... given) {
  return array.PushBack(Stored{given...});
}

}  // namespace

VLM_Exception VLM_ObjSize(VLM_Obj o, size_t* result) {
  return Serve(result, &Obj::size, o);
}

VLM_Exception VLM_ObjGetDictIterator(VLM_Obj o, VLM_DictIterator* result) {
  return Serve(
      result, [](const Obj& dict) { return DictIterator::Over(dict); }, o);
}

// A missing key is no error here: the caller gets an iterator and has to ask it for HasNext before
// reading. VLM_ObjGet is the strict form of the same search.
VLM_Exception VLM_ObjFind(VLM_Obj o, const char* key, VLM_DictIterator* result) {
  return Serve(result, &Find, o, key);
}

// Gives the entry's object straight away, by the same lookup that Erase uses to see whether a key
// exists.
VLM_Exception VLM_ObjFindObj(VLM_Obj o, const char* key, VLM_Obj* result) {
  return Serve(result, &FindEntry, o, key);
}

VLM_Exception VLM_ObjGet(VLM_Obj o, const char* key, VLM_DictIterator* result) {
  return Serve(
      result,
      [](const Obj& dict, const std::string& name) {
        // Find never fails for want of the key, so the check has to follow it; without it the
        // caller would get an iterator with nothing to read.
        auto position = Find(dict, name);
        Require(position->HasNext(), "The dictionary has no key ", name);
        return position;
      },
      o, key);
}

VLM_Exception VLM_ObjEraseFromKey(VLM_Obj o, const char* key) {
  return Serve(&Erase, o, key);
}

// The iterator serves only to name the key. The entry is then erased by that name, through the
// same path as VLM_ObjEraseFromKey.
VLM_Exception VLM_ObjErase(VLM_Obj o, VLM_DictIterator pos) {
  return Serve([](const Obj& dict, const DictIterator& at) { Erase(dict, at.KeyIn(dict).AsName()); }, o, pos);
}

VLM_Exception VLM_ObjRename(VLM_Obj o, const char* old_key, const char* new_key, VLM_Bool* result) {
  return Serve(result, &RenameEntry, o, old_key, new_key);
}

VLM_Exception VLM_ObjGetAt(VLM_Obj o, size_t index, VLM_Obj* result) {
  return Serve(
      result,
      [](const Obj& array, size_t at) {
        // This comes before the index check so that an object of another kind is reported as such,
        // and not as an index out of range.
        Require(array.IsArray(), "The object is not an array");
        // For an array of 3 the valid indexes are 0 to 2; the size itself is already out of range.
        return array.At(CheckedIndex(at, array.size(), "Array"));
      },
      o, index);
}

VLM_Exception VLM_ObjEraseAt(VLM_Obj o, size_t pos) {
  return Serve(&Obj::EraseAt, o, pos);
}

VLM_Exception VLM_ObjPutName(VLM_Obj o, const char* key, const char* name, VLM_Obj* result) {
  return Serve(result, Put<Name, std::string_view>, o, key, name);
}

VLM_Exception VLM_ObjPutArray(VLM_Obj o, const char* key, VLM_Obj* result) {
  return Serve(result, Put<Array>, o, key);
}

VLM_Exception VLM_ObjPutBool(VLM_Obj o, const char* key, VLM_Bool value, VLM_Obj* result) {
  return Serve(result, Put<bool, bool>, o, key, value);
}

VLM_Exception VLM_ObjPutDict(VLM_Obj o, const char* key, VLM_Obj* result) {
  return Serve(result, Put<Dict>, o, key);
}

VLM_Exception VLM_ObjPutNumber(VLM_Obj o, const char* key, double value, VLM_Obj* result) {
  return Serve(result, Put<double, double>, o, key, value);
}

// No length comes with `value`, so the bytes can only reach to its first zero byte. Data with
// zeros inside cannot be passed whole this way.
VLM_Exception VLM_ObjPutString(VLM_Obj o, const char* key, const char* value, VLM_Obj* result) {
  return Serve(result, Put<String, ByteView>, o, key, value);
}

// Stores a Text, where VLM_ObjPutString stores the bytes as a String. Choose by whether the value
// is text for people or raw bytes.
VLM_Exception VLM_ObjPutText(VLM_Obj o, const char* key, VLM_UString t, VLM_Obj* result) {
  return Serve(result, Put<Text, std::string_view>, o, key, t);
}

// Has no `result`, unlike the other functions that put a value: the object that Put returns is
// dropped.
VLM_Exception VLM_ObjPutNull(VLM_Obj o, const char* key) {
  return Serve(Put<std::nullptr_t>, o, key);
}

// Stores an object that the caller already has, where the functions above build a new value from
// plain arguments.
VLM_Exception VLM_ObjPut(VLM_Obj o, const char* key, VLM_Obj input_obj, VLM_Obj* result) {
  return Serve(result, Put<Obj, Obj>, o, key, input_obj);
}

VLM_Exception VLM_ObjPutRect(VLM_Obj o, const char* key, double x1, double y1, double x2, double y2,
                             VLM_Obj* result) {
  // The four numbers are packed into one VLM_Rect because the template makes its Rect from a
  // single argument. They keep the order in which they were given; nothing here sorts the corners.
  return Serve(result, Put<Rect, Rect>, o, key, VLM_Rect{x1, y1, x2, y2});
}

VLM_Exception VLM_ObjPutMatrix(VLM_Obj o, const char* key, const VLM_Matrix2D* mtx, VLM_Obj* result) {
  return Serve(result, Put<Matrix, Matrix>, o, key, mtx);
}

// The functions from here on mirror those for keys, with a position in place of the key.
VLM_Exception VLM_ObjInsertName(VLM_Obj o, size_t pos, const char* name, VLM_Obj* result) {
  return Serve(result, Insert<Name, std::string_view>, o, pos, name);
}

VLM_Exception VLM_ObjInsertArray(VLM_Obj o, size_t pos, VLM_Obj* result) {
  return Serve(result, Insert<Array>, o, pos);
}

VLM_Exception VLM_ObjInsertBool(VLM_Obj o, size_t pos, VLM_Bool value, VLM_Obj* result) {
  return Serve(result, Insert<bool, bool>, o, pos, value);
}

VLM_Exception VLM_ObjInsertDict(VLM_Obj o, size_t pos, VLM_Obj* result) {
  return Serve(result, Insert<Dict>, o, pos);
}

VLM_Exception VLM_ObjInsertNumber(VLM_Obj o, size_t pos, double value, VLM_Obj* result) {
  return Serve(result, Insert<double, double>, o, pos, value);
}

VLM_Exception VLM_ObjInsertString(VLM_Obj o, size_t pos, const char* value, VLM_Obj* result) {
  return Serve(result, Insert<String, ByteView>, o, pos, value);
}

VLM_Exception VLM_ObjInsertText(VLM_Obj o, size_t pos, VLM_UString t, VLM_Obj* result) {
  return Serve(result, Insert<Text, std::string_view>, o, pos, t);
}

// Hands back the stored null, which VLM_ObjPutNull does not.
VLM_Exception VLM_ObjInsertNull(VLM_Obj o, size_t pos, VLM_Obj* result) {
  return Serve(result, Insert<std::nullptr_t>, o, pos);
}

VLM_Exception VLM_ObjInsert(VLM_Obj o, size_t pos, VLM_Obj input_obj, VLM_Obj* result) {
  return Serve(result, Insert<Obj, Obj>, o, pos, input_obj);
}

VLM_Exception VLM_ObjInsertRect(VLM_Obj o, size_t pos, double x1, double y1, double x2, double y2,
                                VLM_Obj* result) {
  return Serve(result, Insert<Rect, Rect>, o, pos, VLM_Rect{x1, y1, x2, y2});
}

VLM_Exception VLM_ObjInsertMatrix(VLM_Obj o, size_t pos, const VLM_Matrix2D* mtx, VLM_Obj* result) {
  return Serve(result, Insert<Matrix, Matrix>, o, pos, mtx);
}

// Takes no position, so the caller need not ask for the array's size first.
VLM_Exception VLM_ObjPushBackName(VLM_Obj o, const char* name, VLM_Obj* result) {
  return Serve(result, PushBack<Name, std::string_view>, o, name);
}

VLM_Exception VLM_ObjPushBackArray(VLM_Obj o, VLM_Obj* result) {
  return Serve(result, PushBack<Array>, o);
}

VLM_Exception VLM_ObjPushBackBool(VLM_Obj o, VLM_Bool value, VLM_Obj* result) {
  return Serve(result, PushBack<bool, bool>, o, value);
}

VLM_Exception VLM_ObjPushBackDict(VLM_Obj o, VLM_Obj* result) {
  return Serve(result, PushBack<Dict>, o);
}

VLM_Exception VLM_ObjPushBackNumber(VLM_Obj o, double value, VLM_Obj* result) {
  return Serve(result, PushBack<double, double>, o, value);
}

VLM_Exception VLM_ObjPushBackString(VLM_Obj o, const char* value, VLM_Obj* result) {
  return Serve(result, PushBack<String, ByteView>, o, value);
}

VLM_Exception VLM_ObjPushBackText(VLM_Obj o, VLM_UString t, VLM_Obj* result) {
  return Serve(result, PushBack<Text, std::string_view>, o, t);
}

VLM_Exception VLM_ObjPushBackNull(VLM_Obj o, VLM_Obj* result) {
  return Serve(result, PushBack<std::nullptr_t>, o);
}

VLM_Exception VLM_ObjPushBack(VLM_Obj o, VLM_Obj input_obj, VLM_Obj* result) {
  return Serve(result, PushBack<Obj, Obj>, o, input_obj);
}

VLM_Exception VLM_ObjPushBackRect(VLM_Obj o, double x1, double y1, double x2, double y2, VLM_Obj* result) {
  return Serve(result, PushBack<Rect, Rect>, o, VLM_Rect{x1, y1, x2, y2});
}

VLM_Exception VLM_ObjPushBackMatrix(VLM_Obj o, const VLM_Matrix2D* mtx, VLM_Obj* result) {
  return Serve(result, PushBack<Matrix, Matrix>, o, mtx);
}

// True while the iterator stands on an entry. Ask this before reading the key or value, and again
// after each VLM_DictIteratorNext.
VLM_Exception VLM_DictIteratorHasNext(VLM_DictIterator itr, VLM_Bool* result) {
  return Serve(result, &DictIterator::HasNext, itr);
}

VLM_Exception VLM_DictIteratorKey(VLM_DictIterator itr, VLM_Obj* result) {
  return Serve(result, &DictIterator::key, itr);
}

VLM_Exception VLM_DictIteratorValue(VLM_DictIterator itr, VLM_Obj* result) {
  return Serve(result, &DictIterator::value, itr);
}

// Moves on from the current entry, so its key and value have to be read before this call.
VLM_Exception VLM_DictIteratorNext(VLM_DictIterator itr) {
  return Serve(&DictIterator::Next, itr);
}

VLM_Exception VLM_DictIteratorDestroy(VLM_DictIterator handle) {
  return ServeDestroy<DictIterator>(handle);
}
