/*
 * Puts the format conversions behind C functions. Each function passes its C arguments to Serve
 * with a callable that works on C++ types, and returns what Serve makes of the outcome. The
 * one-shot calls load an InputFile, name the format they take through Expect, and append the pages
 * to the caller's document. The streaming calls and the template calls instead make an object
 * behind a handle, which the later calls step, question or cancel, and which its Destroy call
 * ends.
 */
#include "base/files.h"
#include "convert/import/formats.h"
#include "convert/import/officetemplate.h"
#include "convert/topdf.h"
#include "corvex/topdf.h"
#include "sdf/filter.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

// A filter has no name, so an option may give the ending of one.
InputFile InputOf(TakenFilterData& data, const Options& options) {
  // A "FileExtension" of docx gives the input the name ".docx". The bytes are moved out of `data`,
  // so the caller must not read them from there afterwards.
  return InputFile(std::move(data.bytes), '.' + options["FileExtension"].Text());
}

// Whatever the text says, be it SVG or HTML.
void AppendText(Document& document, const std::string& path, const Options& options) {
  InputFile input = InputFile::Read(path);
  // Replaces whatever format the input got from Read, so it has to come after Read and before
  // AppendAsPdf.
  input.format = InputFormat::kText;
  AppendAsPdf(document, input, options);
}

}  // namespace

// A fixed answer, with no probe of the system; the DICOM question below is put to a function at
// each call.
VLM_Exception VLM_CADModuleIsModuleAvailable(VLM_Bool* result) {
  return Serve(result, [] { return true; });
}

VLM_Exception VLM_AdvancedImagingModuleIsModuleAvailable(VLM_Bool* result) {
  return Serve(result, IsDicomAvailable);
}

// Has no Expect, so the input's own format decides how it is converted, and the caller can pass no
// options.
VLM_Exception VLM_ConvertToPdf(VLM_PDFDoc doc, VLM_UString filename) {
  return Serve([](Document& d, std::string path) { AppendAsPdf(d, InputFile::Read(path)); }, doc, filename);
}

VLM_Exception VLM_ConvertFromText(VLM_PDFDoc doc, VLM_UString filename, VLM_Obj options) {
  return Serve(AppendText, doc, filename, options);
}

VLM_Exception VLM_ConvertOfficeToPdfWithPath(VLM_PDFDoc doc, VLM_UString filename, VLM_Obj options) {
  return Serve(
      [](Document& d, std::string path, Options o) {
        AppendAsPdf(d, InputFile::Read(path).Expect(InputFormat::kOffice, "an Office document"), o);
      },
      doc, filename, options);
}

VLM_Exception VLM_ConvertOfficeToPdfWithFilter(VLM_PDFDoc doc, VLM_Filter stream, VLM_Obj options) {
  return Serve(
      [](Document& d, TakenFilterData data, Options o) {
        // InputOf only reads the options, so the same `o` can still go to AppendAsPdf. `data` is
        // the lambda's own parameter, which is what lets InputOf empty it.
        AppendAsPdf(d, InputOf(data, o).Expect(InputFormat::kOffice, "an Office document"), o);
      },
      doc, stream, options);
}

VLM_Exception VLM_ConvertFromXps(VLM_PDFDoc doc, VLM_UString filename) {
  return Serve(
      [](Document& d, std::string path) {
        AppendAsPdf(d, InputFile::Read(path).Expect(InputFormat::kXps, "an XPS document"));
      },
      doc, filename);
}

VLM_Exception VLM_ConvertFromXpsMem(VLM_PDFDoc doc, VLM_Bytes buf) {
  return Serve(
      [](Document& d, Bytes file) {
        // With no path there is no name either, so the format has to show in the bytes.
        AppendAsPdf(d, InputFile(file).Expect(InputFormat::kXps, "an XPS document"));
      },
      doc, buf);
}

VLM_Exception VLM_ConvertFromEmf(VLM_PDFDoc doc, VLM_UString filename) {
  return Serve(
      [](Document& d, std::string path) {
        AppendAsPdf(d, InputFile::Read(path).Expect(InputFormat::kMetafile, "an EMF file"));
      },
      doc, filename);
}

VLM_Exception VLM_ConvertFromSVG(VLM_PDFDoc doc, VLM_UString filename, VLM_Obj options) {
  return Serve(
      [](Document& d, std::string path, Options o) {
        AppendAsPdf(d, InputFile::Read(path).Expect(InputFormat::kSvg, "an SVG file"), o);
      },
      doc, filename, options);
}

VLM_Exception VLM_ConvertFromCAD(VLM_PDFDoc doc, VLM_UString filename, VLM_Obj options) {
  return Serve(
      [](Document& d, std::string path, Options o) {
        // The words describe what is accepted and name the two drawing formats that are not, so
        // keep them in step with what the DXF reader can take.
        AppendAsPdf(d,
                    InputFile::Read(path).Expect(InputFormat::kDxf,
                                                 "a DXF drawing in text form; DWG and DGN cannot be read"),
                    o);
      },
      doc, filename, options);
}

VLM_Exception VLM_ConvertFromDICOM(VLM_PDFDoc doc, VLM_UString filename, VLM_Obj options) {
  return Serve(
      [](Document& d, std::string path, Options o) {
        AppendAsPdf(d, InputFile::Read(path).Expect(InputFormat::kDicom, "a DICOM file"), o);
      },
      doc, filename, options);
}

VLM_Exception VLM_ConvertFromTiff(VLM_PDFDoc doc, VLM_Filter filter) {
  return Serve(
      [](Document& d, FilterData data) {
        // Takes FilterData, not the TakenFilterData of the calls with options, and gives the input
        // no name, so there is no ending to go by.
        AppendAsPdf(d, InputFile(data.bytes).Expect(InputFormat::kImage, "a TIFF file"));
      },
      doc, filter);
}

// The null document becomes a null target, for which DocumentConversion creates a document of its
// own. The client gets at it through VLM_DocumentConversionGetDoc.
VLM_Exception VLM_ConvertStreamingPdfConversionWithPath(VLM_UString filename, VLM_Obj options,
                                                        VLM_DocumentConversion* result) {
  return VLM_ConvertStreamingPdfConversionWithPdfAndPath(nullptr, filename, options, result);
}

VLM_Exception VLM_ConvertStreamingPdfConversionWithPdfAndPath(VLM_PDFDoc doc, VLM_UString filename,
                                                              VLM_Obj options,
                                                              VLM_DocumentConversion* result) {
  return Serve(
      result,
      [](Document* d, std::string path, Options o) {
        // The file is read here, so a path that cannot be read fails at creation. The page source
        // is opened only at the first step, so trouble with the content shows up there.
        return std::make_shared<DocumentConversion>(d, InputFile::Read(path), o);
      },
      doc, filename, options);
}

VLM_Exception VLM_ConvertStreamingPdfConversionWithFilter(VLM_Filter stream, VLM_Obj options,
                                                          VLM_DocumentConversion* result) {
  return VLM_ConvertStreamingPdfConversionWithPdfAndFilter(nullptr, stream, options, result);
}

VLM_Exception VLM_ConvertStreamingPdfConversionWithPdfAndFilter(VLM_PDFDoc doc, VLM_Filter stream,
                                                                VLM_Obj options,
                                                                VLM_DocumentConversion* result) {
  return Serve(
      result,
      [](Document* d, TakenFilterData data, Options o) {
        // The order in which these arguments are evaluated does not matter: InputOf leaves `o` as
        // it was, and the constructor gets its own copy.
        return std::make_shared<DocumentConversion>(d, InputOf(data, o), o);
      },
      doc, stream, options);
}

// Runs to the end and reports a failed conversion through the result, where Convert raises it as
// an error. In the enum kSuccess is 0, kIncomplete is 1 and kFailure is 2.
VLM_Exception VLM_DocumentConversionTryConvert(VLM_DocumentConversion self, int32_t* result) {
  return Serve(result, &DocumentConversion::TryConvert, self);
}

// On a conversion that has already failed or been cancelled, this fails again with the stored
// reason.
VLM_Exception VLM_DocumentConversionConvert(VLM_DocumentConversion self) {
  return Serve(&DocumentConversion::Convert, self);
}

// Adds at most one page for each call, so a client repeats it for as long as the status is
// kIncomplete.
VLM_Exception VLM_DocumentConversionConvertNextPage(VLM_DocumentConversion self) {
  return Serve(&DocumentConversion::ConvertNextPage, self);
}

VLM_Exception VLM_DocumentConversionGetDoc(VLM_DocumentConversion self, VLM_PDFDoc* result) {
  // Writes the result itself because the handle needs a cast. DocumentHandle changes the
  // conversion: the first call hands over a document that the conversion made, and later calls
  // only lend it.
  return Serve([&](DocumentConversion& c) { *result = reinterpret_cast<VLM_PDFDoc>(c.DocumentHandle()); },
               self);
}

VLM_Exception VLM_DocumentConversionHasProgressTracking(VLM_DocumentConversion self, VLM_Bool* result) {
  return Serve(
      result, [](const DocumentConversion&) { return true; }, self);
}

// Stands at 0 before the first page and reaches 1 with success. A failure or a cancel leaves it at
// its last value.
VLM_Exception VLM_DocumentConversionGetProgress(VLM_DocumentConversion self, double* result) {
  return Serve(result, &DocumentConversion::progress, self);
}

VLM_Exception VLM_DocumentConversionGetProgressLabel(VLM_DocumentConversion self, VLM_UString* result) {
  return Serve(result, &DocumentConversion::ProgressLabel, self);
}

// Drops back to 0 when a step fails, as its pages are taken out again, but keeps its value after a
// cancel.
VLM_Exception VLM_DocumentConversionGetNumConvertedPages(VLM_DocumentConversion self, size_t* result) {
  return Serve(result, &DocumentConversion::PageCount, self);
}

VLM_Exception VLM_DocumentConversionGetConversionStatus(VLM_DocumentConversion self, int32_t* result) {
  // A lambda, since status() belongs to ConversionState: a pointer to it would have that class in
  // its type, not the DocumentConversion that the handle stands for. The same goes for the other
  // inherited questions below.
  return Serve(
      result, [](const DocumentConversion& c) { return c.status(); }, self);
}

VLM_Exception VLM_DocumentConversionCancelConversion(VLM_DocumentConversion self) {
  return Serve(&DocumentConversion::Cancel, self);
}

// Can be true beside a status of kSuccess, because Cancel sets the flag before it looks at the
// status.
VLM_Exception VLM_DocumentConversionIsCancelled(VLM_DocumentConversion self, VLM_Bool* result) {
  return Serve(
      result, [](const DocumentConversion& c) { return c.IsCancelled(); }, self);
}

// Empty until the conversion fails. A cancel in mid-conversion counts as a failure and leaves its
// own message here.
VLM_Exception VLM_DocumentConversionGetErrorString(VLM_DocumentConversion self, VLM_UString* result) {
  return Serve(
      result, [](const DocumentConversion& c) { return c.error(); }, self);
}

// Stays 0 until the first step, which is when the page source is given the list to write to.
VLM_Exception VLM_DocumentConversionGetNumWarnings(VLM_DocumentConversion self, size_t* result) {
  return Serve(
      result, [](const DocumentConversion& c) { return c.WarningCount(); }, self);
}

VLM_Exception VLM_DocumentConversionGetWarningString(VLM_DocumentConversion self, uint32_t index,
                                                     VLM_UString* result) {
  return Serve(
      result, [](const DocumentConversion& c, size_t i) { return c.Warning(i); }, self, index);
}

// Destroying an unfinished conversion cancels it, so the pages it has added to a target document
// stay there.
VLM_Exception VLM_DocumentConversionDestroy(VLM_DocumentConversion self) {
  return ServeDestroy<DocumentConversion>(self);
}

// Takes no target document, unlike the streaming calls: the template is kept by itself and the PDF
// comes from filling it.
VLM_Exception VLM_ConvertCreateOfficeTemplateWithPath(VLM_UString filename, VLM_Obj options,
                                                      VLM_TemplateDocument* result) {
  return Serve(
      result,
      [](std::string path, Options o) { return std::make_shared<OfficeTemplate>(InputFile::Read(path), o); },
      filename, options);
}

VLM_Exception VLM_ConvertCreateOfficeTemplateWithFilter(VLM_Filter stream, VLM_Obj options,
                                                        VLM_TemplateDocument* result) {
  return Serve(
      result,
      [](TakenFilterData data, Options o) { return std::make_shared<OfficeTemplate>(InputOf(data, o), o); },
      stream, options);
}

// The filled document is the result of this call, so there is no GetDoc for templates.
VLM_Exception VLM_TemplateDocumentFillTemplateJson(VLM_TemplateDocument self, VLM_UString json,
                                                   VLM_PDFDoc* result) {
  return Serve(result, &OfficeTemplate::Fill, self, json);
}

VLM_Exception VLM_TemplateDocumentGetTemplateKeysJson(VLM_TemplateDocument self, VLM_UString* result) {
  return Serve(result, &OfficeTemplate::KeysJson, self);
}

// From here on a template answers the same questions as a conversion, apart from those on pages
// and progress.
VLM_Exception VLM_TemplateDocumentGetConversionStatus(VLM_TemplateDocument self, int32_t* result) {
  return Serve(
      result, [](const OfficeTemplate& c) { return c.status(); }, self);
}

VLM_Exception VLM_TemplateDocumentCancelConversion(VLM_TemplateDocument self) {
  return Serve(&OfficeTemplate::Cancel, self);
}

VLM_Exception VLM_TemplateDocumentIsCancelled(VLM_TemplateDocument self, VLM_Bool* result) {
  return Serve(
      result, [](const OfficeTemplate& c) { return c.IsCancelled(); }, self);
}

VLM_Exception VLM_TemplateDocumentGetErrorString(VLM_TemplateDocument self, VLM_UString* result) {
  return Serve(
      result, [](const OfficeTemplate& c) { return c.error(); }, self);
}

VLM_Exception VLM_TemplateDocumentGetNumWarnings(VLM_TemplateDocument self, size_t* result) {
  return Serve(
      result, [](const OfficeTemplate& c) { return c.WarningCount(); }, self);
}

VLM_Exception VLM_TemplateDocumentGetWarningString(VLM_TemplateDocument self, uint32_t index,
                                                   VLM_UString* result) {
  return Serve(
      result, [](const OfficeTemplate& c, size_t i) { return c.Warning(i); }, self, index);
}

// The type named here must be the one that both create functions put behind the handle.
VLM_Exception VLM_TemplateDocumentDestroy(VLM_TemplateDocument self) {
  return ServeDestroy<OfficeTemplate>(self);
}
