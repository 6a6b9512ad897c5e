#include "corvex/ocr.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterOCRCommands(CommandTable& table) {
  table.Add<VLM_OCRModuleIsModuleAvailable>("ocrModuleIsModuleAvailable");
  table.Add<VLM_OCRModuleIsIRISModuleAvailable>("ocrModuleIsIRISModuleAvailable");
  table.Add<VLM_OCRModuleImageToPDF>("ocrModuleImageToPDF", "dst", "src", "options");
  table.Add<VLM_OCRModuleProcessPDF>("ocrModuleProcessPDF", "dst", "options");
  table.Add<VLM_OCRModuleGetOCRJsonFromImage>("ocrModuleGetOCRJsonFromImage", "dst", "src", "options");
  table.Add<VLM_OCRModuleGetOCRJsonFromPDF>("ocrModuleGetOCRJsonFromPDF", "src", "options");
  table.Add<VLM_OCRModuleApplyOCRJsonToPDF>("ocrModuleApplyOCRJsonToPDF", "dst", "json");
  table.Add<VLM_OCRModuleGetOCRXmlFromImage>("ocrModuleGetOCRXmlFromImage", "dst", "src", "options");
  table.Add<VLM_OCRModuleGetOCRXmlFromPDF>("ocrModuleGetOCRXmlFromPDF", "src", "options");
  table.Add<VLM_OCRModuleApplyOCRXmlToPDF>("ocrModuleApplyOCRXmlToPDF", "dst", "xml");
}

}  // namespace velmora
