#include "corvex/export.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterExportCommands(CommandTable& table) {
  table.Add<VLM_ConvertPageToEmf>("convertPageToEmf", "in_page", "in_filename");
  table.Add<VLM_ConvertDocToEmf>("convertDocToEmf", "in_pdfdoc", "in_filename");
  table.Add<VLM_ConvertPageToSvg>("convertPageToSvg", "in_page", "output_filename");
  table.Add<VLM_ConvertPageToSvgWithOptions>("convertPageToSvgWithOptions", "in_page", "output_filename",
                                             "options");
  table.Add<VLM_ConvertDocToSvg>("convertDocToSvg", "in_pdfdoc", "in_filename");
  table.Add<VLM_ConvertDocToSvgWithOptions>("convertDocToSvgWithOptions", "in_pdfdoc", "in_filename",
                                            "options");
  table.Add<VLM_ConvertToXps>("convertToXps", "in_pdfdoc", "output_filename", "options");
  table.Add<VLM_ConvertFileToXps>("convertFileToXps", "in_inputFilename", "in_outputFilename", "options");
  table.Add<VLM_ConvertToQuire>("convertToQuire", "in_pdfdoc", "output_filename", "options");
  table.Add<VLM_ConvertFileToQuire>("convertFileToQuire", "in_filename", "output_filename", "options");
  table.Add<VLM_ConvertToHtml>("convertToHtml", "in_pdfdoc", "output_path", "options");
  table.Add<VLM_ConvertFileToHtml>("convertFileToHtml", "in_filename", "output_path", "options");
  table.Add<VLM_ConvertToWord>("convertToWord", "in_pdfdoc", "output_path", "options");
  table.Add<VLM_ConvertFileToWord>("convertFileToWord", "in_filename", "output_path", "options");
  table.Add<VLM_ConvertToExcel>("convertToExcel", "in_pdfdoc", "output_path", "options");
  table.Add<VLM_ConvertFileToExcel>("convertFileToExcel", "in_filename", "output_path", "options");
  table.Add<VLM_ConvertToPowerPoint>("convertToPowerPoint", "in_pdfdoc", "output_path", "options");
  table.Add<VLM_ConvertFileToPowerPoint>("convertFileToPowerPoint", "in_filename", "output_path", "options");
  table.Add<VLM_ConvertToTiff>("convertToTiff", "in_pdfdoc", "output_path", "options");
  table.Add<VLM_ConvertFileToTiff>("convertFileToTiff", "in_filename", "output_path", "options");
  table.Add<VLM_ConvertToEpub>("convertToEpub", "in_pdfdoc", "output_path", "html_options", "epub_options");
  table.Add<VLM_ConvertFileToEpub>("convertFileToEpub", "in_filename", "output_path", "html_options",
                                   "epub_options");
  table.Add<VLM_ConvertToQuireStream>("convertToQuireStream", "in_pdfdoc", "options");
  table.Add<VLM_ConvertFileToQuireStream>("convertFileToQuireStream", "in_filename", "options");
  table.Add<VLM_ConversionMonitorNext>("ConversionMonitor.next", "conversionMonitor");
  table.Add<VLM_ConversionMonitorReady>("ConversionMonitor.ready", "conversionMonitor");
  table.Add<VLM_ConversionMonitorProgress>("ConversionMonitor.progress", "conversionMonitor");
  table.Add<VLM_ConversionMonitorFilter>("ConversionMonitor.filter", "conversionMonitor");
  table.Add<VLM_ConversionMonitorDestroy>("ConversionMonitor.destroy", "auto_dealloc_obj");
  table.Add<VLM_PDF2WordModuleIsModuleAvailable>("pdF2WordModuleIsModuleAvailable");
  table.Add<VLM_PDF2HtmlReflowParagraphsModuleIsModuleAvailable>(
      "pdF2HtmlReflowParagraphsModuleIsModuleAvailable");
  table.Add<VLM_StructuredOutputModuleIsModuleAvailable>("structuredOutputModuleIsModuleAvailable");

  table.Add<VLM_ConvertToXps>("convertToXpsBuffer", "in_pdfdoc", OutputFile("output_filename"), "options");
  table.Add<VLM_ConvertFileToXps>("convertFileToXpsWithBuffer", InputFile("in_inputFilename"),
                                  OutputFile("in_outputFilename"), "options");
  table.Add<VLM_ConvertToQuire>("convertToQuireBuffer", "in_pdfdoc", OutputFile("output_filename"),
                                "options");
  table.Add<VLM_ConvertFileToQuire>("convertFileToQuireWithBuffer", InputFile("in_filename"),
                                    OutputFile("output_filename"), "options");
  table.Add<VLM_ConvertToTiff>("convertToTiffBuffer", "in_pdfdoc", OutputFile("output_path"), "options");
  table.Add<VLM_ConvertFileToTiff>("convertFileToTiffWithBuffer", InputFile("in_filename"),
                                   OutputFile("output_path"), "options");
}

}  // namespace velmora
