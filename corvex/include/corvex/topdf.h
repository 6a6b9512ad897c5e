// Other formats to PDF; docs/import.md has the formats, options and codes.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_DocumentConversion);
VLM_DECLARE_HANDLE(VLM_TemplateDocument);

VLM_Exception VLM_CADModuleIsModuleAvailable(VLM_Bool* result);
VLM_Exception VLM_AdvancedImagingModuleIsModuleAvailable(VLM_Bool* result);
VLM_Exception VLM_ConvertToPdf(VLM_PDFDoc doc, VLM_UString filename);
VLM_Exception VLM_ConvertFromText(VLM_PDFDoc doc, VLM_UString filename, VLM_Obj options);
VLM_Exception VLM_ConvertOfficeToPdfWithPath(VLM_PDFDoc doc, VLM_UString filename, VLM_Obj options);
VLM_Exception VLM_ConvertOfficeToPdfWithFilter(VLM_PDFDoc doc, VLM_Filter stream, VLM_Obj options);
VLM_Exception VLM_ConvertFromXps(VLM_PDFDoc doc, VLM_UString filename);
VLM_Exception VLM_ConvertFromXpsMem(VLM_PDFDoc doc, VLM_Bytes buf);
VLM_Exception VLM_ConvertFromEmf(VLM_PDFDoc doc, VLM_UString filename);
VLM_Exception VLM_ConvertFromSVG(VLM_PDFDoc doc, VLM_UString filename, VLM_Obj options);
VLM_Exception VLM_ConvertFromCAD(VLM_PDFDoc doc, VLM_UString filename, VLM_Obj options);
VLM_Exception VLM_ConvertFromDICOM(VLM_PDFDoc doc, VLM_UString filename, VLM_Obj options);
VLM_Exception VLM_ConvertFromTiff(VLM_PDFDoc doc, VLM_Filter filter);

VLM_Exception VLM_ConvertStreamingPdfConversionWithPath(VLM_UString filename, VLM_Obj options,
                                                        VLM_DocumentConversion* result);
VLM_Exception VLM_ConvertStreamingPdfConversionWithPdfAndPath(VLM_PDFDoc doc, VLM_UString filename,
                                                              VLM_Obj options,
                                                              VLM_DocumentConversion* result);
VLM_Exception VLM_ConvertStreamingPdfConversionWithFilter(VLM_Filter stream, VLM_Obj options,
                                                          VLM_DocumentConversion* result);
VLM_Exception VLM_ConvertStreamingPdfConversionWithPdfAndFilter(VLM_PDFDoc doc, VLM_Filter stream,
                                                                VLM_Obj options,
                                                                VLM_DocumentConversion* result);
VLM_Exception VLM_DocumentConversionTryConvert(VLM_DocumentConversion self, int32_t* result);
VLM_Exception VLM_DocumentConversionConvert(VLM_DocumentConversion self);
VLM_Exception VLM_DocumentConversionConvertNextPage(VLM_DocumentConversion self);
VLM_Exception VLM_DocumentConversionGetDoc(VLM_DocumentConversion self, VLM_PDFDoc* result);
VLM_Exception VLM_DocumentConversionHasProgressTracking(VLM_DocumentConversion self, VLM_Bool* result);
VLM_Exception VLM_DocumentConversionGetProgress(VLM_DocumentConversion self, double* result);
VLM_Exception VLM_DocumentConversionGetProgressLabel(VLM_DocumentConversion self, VLM_UString* result);
VLM_Exception VLM_DocumentConversionGetNumConvertedPages(VLM_DocumentConversion self, size_t* result);
VLM_Exception VLM_DocumentConversionGetConversionStatus(VLM_DocumentConversion self, int32_t* result);
VLM_Exception VLM_DocumentConversionCancelConversion(VLM_DocumentConversion self);
VLM_Exception VLM_DocumentConversionIsCancelled(VLM_DocumentConversion self, VLM_Bool* result);
VLM_Exception VLM_DocumentConversionGetErrorString(VLM_DocumentConversion self, VLM_UString* result);
VLM_Exception VLM_DocumentConversionGetNumWarnings(VLM_DocumentConversion self, size_t* result);
VLM_Exception VLM_DocumentConversionGetWarningString(VLM_DocumentConversion self, uint32_t index,
                                                     VLM_UString* result);
VLM_Exception VLM_DocumentConversionDestroy(VLM_DocumentConversion self);

VLM_Exception VLM_ConvertCreateOfficeTemplateWithPath(VLM_UString filename, VLM_Obj options,
                                                      VLM_TemplateDocument* result);
VLM_Exception VLM_ConvertCreateOfficeTemplateWithFilter(VLM_Filter stream, VLM_Obj options,
                                                        VLM_TemplateDocument* result);
VLM_Exception VLM_TemplateDocumentFillTemplateJson(VLM_TemplateDocument self, VLM_UString json,
                                                   VLM_PDFDoc* result);
VLM_Exception VLM_TemplateDocumentGetTemplateKeysJson(VLM_TemplateDocument self, VLM_UString* result);
VLM_Exception VLM_TemplateDocumentGetConversionStatus(VLM_TemplateDocument self, int32_t* result);
VLM_Exception VLM_TemplateDocumentCancelConversion(VLM_TemplateDocument self);
VLM_Exception VLM_TemplateDocumentIsCancelled(VLM_TemplateDocument self, VLM_Bool* result);
VLM_Exception VLM_TemplateDocumentGetErrorString(VLM_TemplateDocument self, VLM_UString* result);
VLM_Exception VLM_TemplateDocumentGetNumWarnings(VLM_TemplateDocument self, size_t* result);
VLM_Exception VLM_TemplateDocumentGetWarningString(VLM_TemplateDocument self, uint32_t index,
                                                   VLM_UString* result);
VLM_Exception VLM_TemplateDocumentDestroy(VLM_TemplateDocument self);

VLM_END_DECLS
