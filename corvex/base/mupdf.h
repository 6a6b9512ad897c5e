// The one boundary to MuPDF, which reports errors by longjmp.
#pragma once

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cstdio>
#include <memory>
#include <type_traits>

#include "base/error.h"
#include "base/geometry.h"

namespace corvex {

class MuError : public Error {
 public:
  MuError(const char* message, int code) : Error(message), m_code(code) {}
  int code() const { return m_code; }  // One of FZ_ERROR_*.

 private:
  int m_code;
};

// This thread's clone of the library's context.
fz_context* MuContext();

// As a static object, has a higher layer install its callbacks in the library's context when that is made.
struct MuSetup {
  explicit MuSetup(void (*install)(fz_context*));
};

// Runs `body(data)` inside fz_try and throws what it caught as a MuError.
void MuTry(fz_context* context, void (*body)(void*), void* data);

// Calls one MuPDF function, with the context put in front: Mu(pdf_count_pages, doc).
template <class Result, class... Params>
Result Mu(Result (*function)(fz_context*, Params...), std::type_identity_t<Params>... arguments) {
  fz_context* context = MuContext();
  std::conditional_t<std::is_void_v<Result>, char, Result> result{};
  auto body = [&] {
    if constexpr (std::is_void_v<Result>) {
      function(context, arguments...);
    } else {
      result = function(context, arguments...);
    }
  };
  MuTry(
      context, [](void* data) { (*static_cast<decltype(body)*>(data))(); }, &body);
  return static_cast<Result>(result);
}

// The way back: runs C++ code in a callback from MuPDF, and hands an exception on as MuPDF's kind of error.
// The callback itself must hold nothing that has a destructor.
template <class Body>
auto MuCallback(fz_context* context, const Body& body) {
  char message[256];
  int code = FZ_ERROR_GENERIC;
  try {
    return body();
  } catch (const std::exception& error) {
    if (const auto* inner = dynamic_cast<const MuError*>(&error)) code = inner->code();
    std::snprintf(message, sizeof message, "%s", error.what());
  }
  fz_throw(context, code, "%s", message);
}

template <auto Drop>
struct MuDropper {
  template <class T>
  void operator()(T* object) const {
    Drop(MuContext(), object);
  }
};

// Owns one reference: MuPtr<fz_pixmap, fz_drop_pixmap>.
template <class T, auto Drop>
using MuPtr = std::unique_ptr<T, MuDropper<Drop>>;

using MuBuffer = MuPtr<fz_buffer, fz_drop_buffer>;
using MuDevice = MuPtr<fz_device, fz_drop_device>;
using MuImage = MuPtr<fz_image, fz_drop_image>;
using MuObj = MuPtr<pdf_obj, pdf_drop_obj>;
using MuOutput = MuPtr<fz_output, fz_drop_output>;
using MuPixmap = MuPtr<fz_pixmap, fz_drop_pixmap>;
using MuStream = MuPtr<fz_stream, fz_drop_stream>;

MuBuffer CopyToBuffer(ByteView bytes);
ByteView ViewOf(const fz_buffer* buffer);
// Reads to the end, or to the first damage. More than a gibibyte is an error.
Bytes ReadAll(fz_stream* stream);

fz_matrix ToMu(const Matrix& matrix);
fz_rect ToMu(const Rect& rect);
Matrix FromMu(fz_matrix matrix);
Rect FromMu(fz_rect rect);

}  // namespace corvex
