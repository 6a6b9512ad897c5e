/*
 * Serves table extraction from a PDF file as JSON text, a JSON file, or a workbook written to a
 * file or filter. Each call hands Serve a function and its arguments; the work itself is in
 * ExtractDataAsJson and ExtractDataAsWorkbook.
 */
#include "base/files.h"
#include "convert/dataextraction.h"
#include "corvex/dataextraction.h"
#include "sdf/filter.h"
#include "sdf/serve.h"

using namespace corvex;

// Engine 0 is the one available; other numbers give false here, but an error when used to extract.
VLM_Exception VLM_DataExtractionModuleIsModuleAvailable(int32_t engine, VLM_Bool* result) {
  return Serve(
      result, [](int code) { return code == kTableEngine; }, engine);
}

VLM_Exception VLM_DataExtractionModuleExtractDataAsString(VLM_UString input_pdf_file, int32_t engine,
                                                          VLM_OptionsText options, VLM_UString* result) {
  return Serve(result, ExtractDataAsJson, input_pdf_file, engine, options);
}

VLM_Exception VLM_DataExtractionModuleExtractData(VLM_UString input_pdf_file, VLM_UString output_json_file,
                                                  int32_t engine, VLM_OptionsText options) {
  // The data is complete before WriteFile is called, so a failed extraction does not touch the
  // output file.
  return Serve([](std::string from, std::string to, int code,
                  Options o) { WriteFile(to, ExtractDataAsJson(from, code, o)); },
               input_pdf_file, output_json_file, engine, options);
}

VLM_Exception VLM_DataExtractionModuleExtractToXLSX(VLM_UString input_pdf_file, VLM_UString output_xlsx_file,
                                                    VLM_OptionsText options) {
  return Serve(
      [](std::string from, std::string to, Options o) { WriteFile(to, ExtractDataAsWorkbook(from, o)); },
      input_pdf_file, output_xlsx_file, options);
}

// Takes no engine number, as workbooks are made from tables only. Nothing goes to the filter until
// the whole workbook exists.
VLM_Exception VLM_DataExtractionModuleExtractToXLSXWithFilter(VLM_UString input_pdf_file,
                                                              VLM_Filter output_xlsx_stream,
                                                              VLM_OptionsText options) {
  return Serve([](std::string from, FilterOutput to, Options o) { to.Write(ExtractDataAsWorkbook(from, o)); },
               input_pdf_file, output_xlsx_stream, options);
}
