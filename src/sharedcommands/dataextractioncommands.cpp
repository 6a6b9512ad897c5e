#include "corvex/dataextraction.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterDataExtractionCommands(CommandTable& table) {
  table.Add<VLM_DataExtractionModuleIsModuleAvailable>("dataExtractionModuleIsModuleAvailable", "engine");
  table.Add<VLM_DataExtractionModuleExtractDataAsString>("dataExtractionModuleExtractDataAsString",
                                                         "input_pdf_file", "engine", "options");
  table.Add<VLM_DataExtractionModuleExtractData>("dataExtractionModuleExtractData", "input_pdf_file",
                                                 "output_json_file", "engine", "options");
  table.Add<VLM_DataExtractionModuleExtractToXLSX>("dataExtractionModuleExtractToXLSX", "input_pdf_file",
                                                   "output_xlsx_file", "options");
  table.Add<VLM_DataExtractionModuleExtractToXLSXWithFilter>(
      "dataExtractionModuleExtractToXLSXWithFilter", "input_pdf_file", "output_xlsx_stream", "options");
}

}  // namespace velmora
