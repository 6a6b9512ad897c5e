// The tables of a PDF file, as JSON or as a workbook (docs/ocr.md).
#pragma once

#include "corvex/types.h"

// Takes a PDF file by its path, not an open document, and gives its data as a string, a file or a
// stream. Whether an engine can be used is asked for each engine, before extracting with it.
VLM_BEGIN_DECLS

VLM_Exception VLM_DataExtractionModuleIsModuleAvailable(int32_t engine, VLM_Bool* result);
VLM_Exception VLM_DataExtractionModuleExtractDataAsString(VLM_UString input_pdf_file, int32_t engine,
                                                          VLM_OptionsText options, VLM_UString* result);
VLM_Exception VLM_DataExtractionModuleExtractData(VLM_UString input_pdf_file, VLM_UString output_json_file,
                                                  int32_t engine, VLM_OptionsText options);
// The workbook calls take no engine, unlike the JSON ones.
VLM_Exception VLM_DataExtractionModuleExtractToXLSX(VLM_UString input_pdf_file, VLM_UString output_xlsx_file,
                                                    VLM_OptionsText options);
VLM_Exception VLM_DataExtractionModuleExtractToXLSXWithFilter(VLM_UString input_pdf_file,
                                                              VLM_Filter output_xlsx_stream,
                                                              VLM_OptionsText options);

VLM_END_DECLS
