// The one boundary to MuPDF, which reports errors by longjmp.
#pragma once

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
extern "C" {
#include <mupdf/ucdn.h>
}

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "base/error.h"
#include "base/geometry.h"

namespace corvex {

// The kinds of error that the engine tells apart, whatever codes a version of MuPDF gives them.
enum class MuFault {
  kGeneric,
  kMemory,    // Out of memory, or past one of the engine's limits on it.
  kSyntax,    // The document is malformed where it was read.
  kMinor,     // One mark or resource is lost, and the page goes on without it.
  kTryLater,  // The data is not there yet (a download, or a drawing to be done again).
  kAbort,     // Cancelled through a cookie.
};

class MuError : public Error {
 public:
  MuError(const char* message, MuFault fault) : Error(message), m_fault(fault) {}
  MuFault fault() const { return m_fault; }
  // Cancellations, and data still to come: what no fallback may swallow.
  bool IsInterruption() const { return m_fault == MuFault::kTryLater || m_fault == MuFault::kAbort; }

 private:
  MuFault m_fault;
};

// fz_throw with the code of `fault`. Only for code that MuPDF calls back, outside every C++ scope.
[[noreturn, gnu::format(printf, 3, 4)]] void MuThrow(fz_context* context, MuFault fault, const char* format,
                                                     ...);

// This thread's clone of the library's context.
fz_context* MuContext();

// As a static object, has a higher layer install its callbacks in the library's context when that is made.
struct MuSetup {
  explicit MuSetup(void (*install)(fz_context*));
};

// Runs `body(data)` inside fz_try and throws what it caught as a MuError.
void MuTry(fz_context* context, void (*body)(void*), void* data);

// Runs `body()` inside one fz_try, and throws what it caught as a MuError: a run of raw MuPDF calls, each
// given `context` by the caller, enters the frame once, where Mu enters it for every call. The body is plain
// code, since a longjmp passes over destructors: it holds nothing that has one, throws no C++ exception, and
// whatever it makes that a later call of the run could leave behind is owned outside it.
template <class Body>
requires std::is_trivially_destructible_v<Body>
auto MuBatch(fz_context* context, const Body& body) {
  using Result = decltype(body());
  std::conditional_t<std::is_void_v<Result>, char, Result> result{};
  auto run = [&] {
    if constexpr (std::is_void_v<Result>) {
      body();
    } else {
      result = body();
    }
  };
  MuTry(
      context, [](void* data) { (*static_cast<decltype(run)*>(data))(); }, &run);
  return static_cast<Result>(result);
}

// Calls one MuPDF function, with the context put in front: Mu(pdf_count_pages, doc).
template <class Result, class... Params>
Result Mu(Result (*function)(fz_context*, Params...), std::type_identity_t<Params>... arguments) {
  fz_context* context = MuContext();
  return MuBatch(context, [&] { return function(context, arguments...); });
}

// The way back: runs C++ code in a callback from MuPDF, and hands an exception on as MuPDF's kind of error.
// The callback itself must hold nothing that has a destructor.
template <class Body>
auto MuCallback(fz_context* context, const Body& body) {
  char message[256];
  MuFault fault = MuFault::kGeneric;
  try {
    return body();
  } catch (const std::exception& error) {
    if (const auto* inner = dynamic_cast<const MuError*>(&error)) fault = inner->fault();
    std::snprintf(message, sizeof message, "%s", error.what());
  }
  MuThrow(context, fault, "%s", message);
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
// Reads to the end, or to the first damage. More than a gibibyte is an error. What lies past `limit` is not
// read at all. `expected` is what the stream says that it holds, and is trusted only as far as memory goes.
Bytes ReadAll(fz_stream* stream, size_t limit = SIZE_MAX, size_t expected = 0);
// The same handed out a piece at a time, as it is decoded.
void ReadPieces(fz_stream* stream, size_t limit, const std::function<void(ByteView)>& take);

// Where MuPDF's interface differs from one version to the next, the engine calls these instead.

// MuPDF's own fields of a document.
pdf_crypt* MuCryptOf(const pdf_document* document);  // Null unless the file is encrypted.
fz_stream* MuFileOf(const pdf_document* document);   // The file as it was opened.
int64_t MuStartXref(const pdf_document* document);   // Where the last cross-reference section begins.
// MuPDF repairs a file at most once, when it first meets damage, and not at all once this is set.
bool MuRepairAttempted(const pdf_document* document);
// Sets it and returns what it was.
bool MuExchangeRepairAttempted(pdf_document* document, bool attempted);
// Drops the layer configuration that MuPDF has read, so that it reads the document's own again.
void MuDropLayers(pdf_document* document);

// An object's row of the cross-reference table, as MuPDF keeps it.
struct MuXrefRow {
  // kSought: in an object stream that MuPDF is reading to find this very object.
  enum class Kind { kNone, kFree, kInFile, kInStream, kSought };
  Kind kind = Kind::kNone;
  int64_t offset = 0;         // kInFile: where the object starts; kInStream: the number of its object stream.
  int generation = 0;         // kInStream: its index in that stream.
  int64_t stream_offset = 0;  // Where a stream's data starts in the file, once that is known.
  fz_buffer* stream_data = nullptr;  // Data that stands in for what the file holds.
  pdf_obj* object = nullptr;         // Once it is loaded.
};
// Of kind kNone beyond the table.
MuXrefRow MuXrefRowOf(pdf_document* document, int64_t number);
// The same inside a MuBatch, failing by longjmp.
MuXrefRow MuXrefRowOf(fz_context* context, pdf_document* document, int64_t number);
// The row once the object is loaded, which may be an error.
MuXrefRow MuLoadedRow(pdf_document* document, int number);
// What pdf_resolve_indirect_chain gives for `reference` where each object on the way is loaded already, and
// null where only that can tell, or tells null. It cannot fail.
pdf_obj* MuLoadedTarget(fz_context* context, pdf_obj* reference);
// What pdf_is_stream gives where the object is loaded already; empty where only that can tell.
std::optional<bool> MuLoadedIsStream(fz_context* context, pdf_obj* reference);
// Adds `content` to the document as a new object of generation 0, and returns a new reference to it.
pdf_obj* MuAddObject(pdf_document* document, pdf_obj* content);
// For a hook, inside MuPDF's call: the number of the object stream that holds object `number`, if the
// table places it in one and it is not loaded; 0 otherwise. It fails as MuPDF fails, by longjmp.
int MuUnloadedStreamOf(fz_context* context, pdf_document* document, int number);
void MuSetGeneration(pdf_document* document, int number, int generation);
// Places object `number` where a row of the file's table, or of an object stream, placed it, unloaded: as a
// table that a repair replaced had it.
void MuRestoreRow(pdf_document* document, int number, const MuXrefRow& row);
// Reads the object whose header is at `offset`, whatever number the header gives, as object `number`.
void MuAdoptObjectAt(pdf_document* document, int number, int64_t offset, int generation);
// Gives a stream data that stands in for what the file holds, unless it has some.
void MuKeepStreamData(pdf_document* document, int number, MuBuffer data);

// Opens an XPS document, a format that MuPDF's headers reach only through its list of all formats.
fz_document* MuOpenXps(fz_stream* file);

// The compatibility decomposition of a character (Unicode's UAX #15) from the table that MuPDF links in,
// or empty if it has none.
std::u32string MuCompatibilityDecomposition(char32_t character);

// Whether the file as it was read has cross-reference streams (ISO 32000-1, 7.5.8) rather than tables.
bool MuHasXrefStreams(const pdf_document* document);

// Fills `to`, a pixmap of the size of `from`, with the samples of `from` in the colours of `to`, as
// fz_convert_pixmap fills the pixmap that it makes. Each pixel is converted by itself, so that rows converted
// apart come out as in the whole.
void MuConvertSamples(const fz_pixmap* from, fz_pixmap* to, fz_colorspace* proof,
                      const fz_default_colorspaces* defaults, fz_color_params params);

// One bit a pixel, rows padded to whole bytes, as CCITT Group 4 (ISO 32000-1, 7.4.6).
MuBuffer MuCompressFaxG4(ByteView rows, int width, int height);

using MuProcessor = MuPtr<pdf_processor, pdf_drop_processor>;

// Runs content on `device` under `usage` ("View" or "Print").
MuProcessor MuNewRunProcessor(pdf_document* document, fz_device* device, fz_matrix matrix, const char* usage,
                              fz_default_colorspaces* defaults, fz_cookie* cookie);
void MuProcessContents(pdf_processor* processor, pdf_document* document, pdf_obj* resources,
                       pdf_obj* contents, fz_cookie* cookie);
// As the operator Do with a form XObject, from content whose resources are `resources`.
void MuProcessForm(pdf_processor* processor, pdf_obj* form, pdf_obj* resources);

// The colours of a shading that MuPDF has sampled from its function (all but meshes), each one its
// components and then its opacity.
class MuShadeSamples {
 public:
  static constexpr int kCount = 256;
  static bool Has(const fz_shade& shade);
  static const float* Of(const fz_shade& shade, int index);
};

// A shading to change before it is drawn, with samples of its own. The references it holds are the
// original's, uncounted: it must not outlive that.
class MuShadeCopy {
 public:
  explicit MuShadeCopy(const fz_shade& shade);
  fz_shade* get() { return &m_shade; }
  float* sample(int index);

 private:
  fz_shade m_shade;
};

fz_matrix ToMu(const Matrix& matrix);
fz_rect ToMu(const Rect& rect);
Matrix FromMu(fz_matrix matrix);
Rect FromMu(fz_rect rect);

}  // namespace corvex
