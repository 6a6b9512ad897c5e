// From PDF to other formats (docs/export.md).
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_ConversionMonitor);  // The handle of a Quire stream.

VLM_Exception VLM_ConvertPageToEmf(VLM_Page page, VLM_UString path);
VLM_Exception VLM_ConvertDocToEmf(VLM_PDFDoc doc, VLM_UString path);
VLM_Exception VLM_ConvertPageToSvg(VLM_Page page, VLM_UString path);
VLM_Exception VLM_ConvertPageToSvgWithOptions(VLM_Page page, VLM_UString path, VLM_Obj options);
VLM_Exception VLM_ConvertDocToSvg(VLM_PDFDoc doc, VLM_UString path);
VLM_Exception VLM_ConvertDocToSvgWithOptions(VLM_PDFDoc doc, VLM_UString path, VLM_Obj options);
VLM_Exception VLM_ConvertToXps(VLM_PDFDoc doc, VLM_UString path, VLM_Obj options);
VLM_Exception VLM_ConvertFileToXps(VLM_UString input, VLM_UString path, VLM_Obj options);
VLM_Exception VLM_ConvertToQuire(VLM_PDFDoc doc, VLM_UString path, VLM_Obj options);
VLM_Exception VLM_ConvertFileToQuire(VLM_UString input, VLM_UString path, VLM_Obj options);
VLM_Exception VLM_ConvertToHtml(VLM_PDFDoc doc, VLM_UString path, VLM_Obj options);
VLM_Exception VLM_ConvertFileToHtml(VLM_UString input, VLM_UString path, VLM_Obj options);
VLM_Exception VLM_ConvertToWord(VLM_PDFDoc doc, VLM_UString path, VLM_Obj options);
VLM_Exception VLM_ConvertFileToWord(VLM_UString input, VLM_UString path, VLM_Obj options);
VLM_Exception VLM_ConvertToExcel(VLM_PDFDoc doc, VLM_UString path, VLM_Obj options);
VLM_Exception VLM_ConvertFileToExcel(VLM_UString input, VLM_UString path, VLM_Obj options);
VLM_Exception VLM_ConvertToPowerPoint(VLM_PDFDoc doc, VLM_UString path, VLM_Obj options);
VLM_Exception VLM_ConvertFileToPowerPoint(VLM_UString input, VLM_UString path, VLM_Obj options);
VLM_Exception VLM_ConvertToTiff(VLM_PDFDoc doc, VLM_UString path, VLM_Obj options);
VLM_Exception VLM_ConvertFileToTiff(VLM_UString input, VLM_UString path, VLM_Obj options);
VLM_Exception VLM_ConvertToEpub(VLM_PDFDoc doc, VLM_UString path, VLM_Obj html_options, VLM_Obj epub_options);
VLM_Exception VLM_ConvertFileToEpub(VLM_UString input, VLM_UString path, VLM_Obj html_options,
                                    VLM_Obj epub_options);
VLM_Exception VLM_ConvertToQuireStream(VLM_PDFDoc doc, VLM_Obj options, VLM_Filter* result);
VLM_Exception VLM_ConvertFileToQuireStream(VLM_UString input, VLM_Obj options, VLM_Filter* result);
VLM_Exception VLM_ConversionMonitorNext(VLM_ConversionMonitor monitor, VLM_Bool* result);
VLM_Exception VLM_ConversionMonitorReady(VLM_ConversionMonitor monitor, VLM_Bool* result);
VLM_Exception VLM_ConversionMonitorProgress(VLM_ConversionMonitor monitor, uint32_t* result);
VLM_Exception VLM_ConversionMonitorFilter(VLM_ConversionMonitor monitor, VLM_Filter* result);
VLM_Exception VLM_ConversionMonitorDestroy(VLM_ConversionMonitor monitor);
VLM_Exception VLM_PDF2WordModuleIsModuleAvailable(VLM_Bool* result);
VLM_Exception VLM_PDF2HtmlReflowParagraphsModuleIsModuleAvailable(VLM_Bool* result);
VLM_Exception VLM_StructuredOutputModuleIsModuleAvailable(VLM_Bool* result);

VLM_END_DECLS
