#include "corvex/topdf.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterToPdfCommands(CommandTable& table) {
  table.Add<VLM_CADModuleIsModuleAvailable>("cadModuleIsModuleAvailable");
  table.Add<VLM_AdvancedImagingModuleIsModuleAvailable>("advancedImagingModuleIsModuleAvailable");
  table.Add<VLM_ConvertToPdf>("convertToPdf", "in_pdfdoc", "in_filename");
  table.Add<VLM_ConvertToPdf>("convertToPdfWithBuffer", "in_pdfdoc", InputFile("in_filename"));
  table.Add<VLM_ConvertFromText>("convertFromText", "in_pdfdoc", "in_filename", "options");
  table.Add<VLM_ConvertFromText>("convertFromTextWithBuffer", "in_pdfdoc", InputFile("in_filename"),
                                 "options");
  table.Add<VLM_ConvertOfficeToPdfWithPath>("convertOfficeToPdfWithPath", "in_pdfdoc", "in_filename",
                                            "options");
  table.Add<VLM_ConvertOfficeToPdfWithFilter>("convertOfficeToPdfWithFilter", "in_pdfdoc", "no_own_in_stream",
                                              "options");
  table.Add<VLM_ConvertFromXps>("convertFromXps", "in_pdfdoc", "in_filename");
  table.Add<VLM_ConvertFromXpsMem>("convertFromXpsMem", "in_pdfdoc", "buf");
  table.Add<VLM_ConvertFromEmf>("convertFromEmf", "in_pdfdoc", "in_filename");
  table.Add<VLM_ConvertFromSVG>("convertFromSVG", "in_pdfdoc", "in_filename", "opts");
  table.Add<VLM_ConvertFromCAD>("convertFromCAD", "in_pdfdoc", "in_filename", "opts");
  table.Add<VLM_ConvertFromDICOM>("convertFromDICOM", "in_pdfdoc", "in_filename", "opts");
  table.Add<VLM_ConvertFromTiff>("convertFromTiff", "in_pdfdoc", "in_data");

  table.Add<VLM_ConvertStreamingPdfConversionWithPath>("convertStreamingPdfConversionWithPath", "in_filename",
                                                       "options");
  table.Add<VLM_ConvertStreamingPdfConversionWithPdfAndPath>("convertStreamingPdfConversionWithPdfAndPath",
                                                             "in_pdfdoc", "in_filename", "options");
  table.Add<VLM_ConvertStreamingPdfConversionWithFilter>("convertStreamingPdfConversionWithFilter",
                                                         "no_own_in_stream", "options");
  table.Add<VLM_ConvertStreamingPdfConversionWithPdfAndFilter>(
      "convertStreamingPdfConversionWithPdfAndFilter", "in_pdfdoc", "no_own_in_stream", "options");
  table.Add<VLM_DocumentConversionTryConvert>("DocumentConversion.tryConvert", "self");
  table.Add<VLM_DocumentConversionConvert>("DocumentConversion.convert", "self");
  table.Add<VLM_DocumentConversionConvertNextPage>("DocumentConversion.convertNextPage", "self");
  table.Add<VLM_DocumentConversionGetDoc>("DocumentConversion.getDoc", "self");
  table.Add<VLM_DocumentConversionHasProgressTracking>("DocumentConversion.hasProgressTracking", "self");
  table.Add<VLM_DocumentConversionGetProgress>("DocumentConversion.getProgress", "self");
  table.Add<VLM_DocumentConversionGetProgressLabel>("DocumentConversion.getProgressLabel", "self");
  table.Add<VLM_DocumentConversionGetNumConvertedPages>("DocumentConversion.getNumConvertedPages", "self");
  table.Add<VLM_DocumentConversionGetConversionStatus>("DocumentConversion.getConversionStatus", "self");
  table.Add<VLM_DocumentConversionCancelConversion>("DocumentConversion.cancelConversion", "self");
  table.Add<VLM_DocumentConversionIsCancelled>("DocumentConversion.isCancelled", "self");
  table.Add<VLM_DocumentConversionGetErrorString>("DocumentConversion.getErrorString", "self");
  table.Add<VLM_DocumentConversionGetNumWarnings>("DocumentConversion.getNumWarnings", "self");
  table.Add<VLM_DocumentConversionGetWarningString>("DocumentConversion.getWarningString", "self", "index");
  table.Add<VLM_DocumentConversionDestroy>("DocumentConversion.destroy", "auto_dealloc_obj");

  table.Add<VLM_ConvertCreateOfficeTemplateWithPath>("convertCreateOfficeTemplateWithPath", "in_filename",
                                                     "options");
  table.Add<VLM_ConvertCreateOfficeTemplateWithFilter>("convertCreateOfficeTemplateWithFilter",
                                                       "no_own_in_stream", "options");
  table.Add<VLM_TemplateDocumentFillTemplateJson>("TemplateDocument.fillTemplateJson", "self", "json");
  table.Add<VLM_TemplateDocumentGetTemplateKeysJson>("TemplateDocument.getTemplateKeysJson", "self");
  table.Add<VLM_TemplateDocumentGetConversionStatus>("TemplateDocument.getConversionStatus", "self");
  table.Add<VLM_TemplateDocumentCancelConversion>("TemplateDocument.cancelConversion", "self");
  table.Add<VLM_TemplateDocumentIsCancelled>("TemplateDocument.isCancelled", "self");
  table.Add<VLM_TemplateDocumentGetErrorString>("TemplateDocument.getErrorString", "self");
  table.Add<VLM_TemplateDocumentGetNumWarnings>("TemplateDocument.getNumWarnings", "self");
  table.Add<VLM_TemplateDocumentGetWarningString>("TemplateDocument.getWarningString", "self", "index");
  table.Add<VLM_TemplateDocumentDestroy>("TemplateDocument.destroy", "auto_dealloc_obj");
}

}  // namespace velmora
