/*
 * C functions through which callers check a PDF against PDF/A, convert it and read the outcome. A
 * creating call makes a `Compliance` from a path or a buffer, with separate arguments or one
 * options text, and the whole check or conversion runs inside its constructor. The later calls
 * just read that finished object, until the destroying call ends it. Each function hands its
 * arguments to `Serve` or `ServeDestroy`, along with the C++ function that does the work.
 */
#include "base/files.h"
#include "corvex/pdfa.h"
#include "sdf/options.h"
#include "sdf/serve.h"
#include "structure/pdfa/compliance.h"
#include "structure/pdfa/metadata.h"

using namespace corvex;
using namespace corvex::pdfa;

namespace {

// Stands where `ReadFile` does for a path, so that one template serves both files and buffers.
Bytes AsGiven(const std::string& bytes) {
  return bytes;
}

// `Load` makes the file's bytes of the argument.
template <auto Load>
Compliance Create(bool converts, const std::string& source, const Bytes& password, Level level,
                  const std::vector<int>& exceptions, int max_objects, bool stops_at_first) {
  // The inner braces fill `Settings` by position: level, password, exceptions, max_objects,
  // stops_at_first. A field put in before these would shift them all. `dpi` is left out and so
  // keeps its default of 150.
  return {converts,
          Load(source),
          {level, password, {exceptions.begin(), exceptions.end()}, max_objects, stops_at_first}};
}

template <auto Load>
Compliance CreateWithOptions(bool converts, const std::string& source, const Options& options) {
  // The password and the level come out of the options here, and this is the way by which a caller
  // can set the DPI.
  return {converts, Load(source), Settings::From(options)};
}

}  // namespace

VLM_Exception VLM_PDFAComplianceCreateFromFile(VLM_Bool convert, VLM_UString file_path, const char* password,
                                               int32_t conform, VLM_IntList exceptions, int32_t max_ref_objs,
                                               VLM_Bool first_stop, VLM_PDFACompliance* result) {
  return Serve(result, Create<ReadFile>, convert, file_path, password, conform, exceptions, max_ref_objs,
               first_stop);
}

VLM_Exception VLM_PDFAComplianceCreateFromBuffer(VLM_Bool convert, VLM_Bytes buf, const char* password,
                                                 int32_t conform, VLM_IntList exceptions,
                                                 int32_t max_ref_objs, VLM_Bool first_stop,
                                                 VLM_PDFACompliance* result) {
  return Serve(result, Create<AsGiven>, convert, buf, password, conform, exceptions, max_ref_objs,
               first_stop);
}

VLM_Exception VLM_PDFAComplianceCreateFromFileWithOptions(VLM_Bool convert, VLM_UString file_path,
                                                          VLM_OptionsText options,
                                                          VLM_PDFACompliance* result) {
  return Serve(result, CreateWithOptions<ReadFile>, convert, file_path, options);
}

VLM_Exception VLM_PDFAComplianceCreateFromBufferWithOptions(VLM_Bool convert, VLM_Bytes buf,
                                                            VLM_OptionsText options,
                                                            VLM_PDFACompliance* result) {
  return Serve(result, CreateWithOptions<AsGiven>, convert, buf, options);
}

VLM_Exception VLM_PDFAComplianceDestroy(VLM_PDFACompliance pdfac) {
  return ServeDestroy<Compliance>(pdfac);
}

VLM_Exception VLM_PDFAComplianceGetErrorCount(VLM_PDFACompliance pdfac, int32_t* result) {
  return Serve(result, &Compliance::ErrorCount, pdfac);
}

VLM_Exception VLM_PDFAComplianceGetError(VLM_PDFACompliance pdfac, int32_t idx, int32_t* result) {
  // `idx` counts from 0 through the codes in ascending order. The result is a rule's code, which
  // is what the calls below take as `id`.
  return Serve(result, &Compliance::ErrorAt, pdfac, idx);
}

VLM_Exception VLM_PDFAComplianceGetRefObjCount(VLM_PDFACompliance pdfac, int32_t id, int32_t* result) {
  return Serve(result, &Compliance::ObjectCount, pdfac, id);
}

VLM_Exception VLM_PDFAComplianceGetRefObj(VLM_PDFACompliance pdfac, int32_t id, int32_t err_idx,
                                          int32_t* result) {
  // `id` is the rule's code, while `err_idx` is a place within that code's own list of objects.
  return Serve(result, &Compliance::ObjectAt, pdfac, id, err_idx);
}

VLM_Exception VLM_PDFAComplianceGetPDFAErrorMessage(int32_t id, const char** result) {
  return Serve(result, MessageOf, id);
}

VLM_Exception VLM_PDFAComplianceGetDeclaredConformance(VLM_PDFDoc doc, int32_t* result) {
  return Serve(
      result, [](Document& document) { return DeclaredLevel(document); }, doc);
}

VLM_Exception VLM_PDFAComplianceSaveAsFromFileName(VLM_PDFACompliance pdfac, VLM_UString file_path,
                                                   VLM_Bool linearized) {
  // The bytes are complete before `WriteFile` is called, so a save that fails on the way does not
  // touch the target file.
  return Serve([](const Compliance& compliance, const std::string& path,
                  bool linearizes) { WriteFile(path, compliance.Save(linearizes)); },
               pdfac, file_path, linearized);
}

VLM_Exception VLM_PDFAComplianceSaveAsFromBuffer(VLM_PDFACompliance pdfac, VLM_Bool linearized,
                                                 VLM_Bytes* result) {
  return Serve(result, &Compliance::Save, pdfac, linearized);
}
