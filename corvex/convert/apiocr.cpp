/*
 * Serves text recognition for images and PDF documents. Recognition and its use are separate
 * steps: RecognizeImage or RecognizeDocument gives a result, which either goes into the document
 * through ApplyOcr or out as JSON or XML. Callers can thus take the text out, change it and apply
 * it in a later call.
 */
#include "convert/ocr.h"
#include "corvex/ocr.h"
#include "sdf/serve.h"

using namespace corvex;

VLM_Exception VLM_OCRModuleIsModuleAvailable(VLM_Bool* result) {
  return Serve(result, IsOcrAvailable);
}

// Answers false whatever is installed, unlike the call above, which asks IsOcrAvailable.
VLM_Exception VLM_OCRModuleIsIRISModuleAvailable(VLM_Bool* result) {
  return Serve(result, [] { return false; });
}

VLM_Exception VLM_OCRModuleImageToPDF(VLM_PDFDoc dst, VLM_UString src, VLM_Obj options) {
  return Serve(
      [](Document& d, std::string path, Options o) { return ApplyOcr(d, RecognizeImage(d, path, o)); }, dst,
      src, options);
}

// Recognition has finished before ApplyOcr starts, so if it throws, nothing is applied.
VLM_Exception VLM_OCRModuleProcessPDF(VLM_PDFDoc dst, VLM_Obj options) {
  return Serve([](Document& d, Options o) { return ApplyOcr(d, RecognizeDocument(d, o)); }, dst, options);
}

// Needs the document although ApplyOcr is not called, since RecognizeImage takes it along with the
// path.
VLM_Exception VLM_OCRModuleGetOCRJsonFromImage(VLM_PDFDoc dst, VLM_UString src, VLM_Obj options,
                                               VLM_UString* result) {
  return Serve(
      result, [](Document& d, std::string path, Options o) { return OcrToJson(RecognizeImage(d, path, o)); },
      dst, src, options);
}

VLM_Exception VLM_OCRModuleGetOCRJsonFromPDF(VLM_PDFDoc src, VLM_Obj options, VLM_UString* result) {
  return Serve(
      result, [](Document& d, Options o) { return OcrToJson(RecognizeDocument(d, o)); }, src, options);
}

// The text is parsed in full first; JSON that cannot be read never reaches ApplyOcr.
VLM_Exception VLM_OCRModuleApplyOCRJsonToPDF(VLM_PDFDoc dst, VLM_UString json) {
  return Serve([](Document& d, std::string text) { ApplyOcr(d, OcrFromJson(text)); }, dst, json);
}

VLM_Exception VLM_OCRModuleGetOCRXmlFromImage(VLM_PDFDoc dst, VLM_UString src, VLM_Obj options,
                                              VLM_UString* result) {
  return Serve(
      result, [](Document& d, std::string path, Options o) { return OcrToXml(RecognizeImage(d, path, o)); },
      dst, src, options);
}

VLM_Exception VLM_OCRModuleGetOCRXmlFromPDF(VLM_PDFDoc src, VLM_Obj options, VLM_UString* result) {
  return Serve(
      result, [](Document& d, Options o) { return OcrToXml(RecognizeDocument(d, o)); }, src, options);
}

VLM_Exception VLM_OCRModuleApplyOCRXmlToPDF(VLM_PDFDoc dst, VLM_UString xml) {
  return Serve([](Document& d, std::string text) { ApplyOcr(d, OcrFromXml(text)); }, dst, xml);
}
