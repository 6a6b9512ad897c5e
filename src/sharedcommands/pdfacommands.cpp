#include "corvex/pdfa.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterPdfaCommands(CommandTable& table) {
  table.Add<VLM_PDFAComplianceCreateFromFileWithOptions>("pdfaComplianceCreateFromFileWithOptions", "convert",
                                                         "file_path", "in_options");
  table.Add<VLM_PDFAComplianceCreateFromBufferWithOptions>("pdfaComplianceCreateFromBufferWithOptions",
                                                           "convert", "buf", "in_options");
  table.Add<VLM_PDFAComplianceDestroy>("PDFACompliance.destroy", "auto_dealloc_obj");
  table.Add<VLM_PDFAComplianceGetErrorCount>("PDFACompliance.getErrorCount", "pdfac");
  table.Add<VLM_PDFAComplianceGetError>("PDFACompliance.getError", "pdfac", "idx");
  table.Add<VLM_PDFAComplianceGetRefObjCount>("PDFACompliance.getRefObjCount", "pdfac", "id");
  table.Add<VLM_PDFAComplianceGetRefObj>("PDFACompliance.getRefObj", "pdfac", "id", "err_idx");
  table.Add<VLM_PDFAComplianceGetPDFAErrorMessage>("pdfaComplianceGetPDFAErrorMessage", "id");
  table.Add<VLM_PDFAComplianceGetDeclaredConformance>("pdfaComplianceGetDeclaredConformance", "doc");
  table.Add<VLM_PDFAComplianceSaveAsFromFileName>("PDFACompliance.saveAsFromFileName", "pdfac", "file_path",
                                                  "linearized");
  table.Add<VLM_PDFAComplianceSaveAsFromBuffer>("PDFACompliance.saveAsFromBuffer", "pdfac", "linearized");
}

}  // namespace velmora
