// Text recognition; docs/ocr.md has the options and formats.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_OCRModuleIsModuleAvailable(VLM_Bool* result);
VLM_Exception VLM_OCRModuleIsIRISModuleAvailable(VLM_Bool* result);
VLM_Exception VLM_OCRModuleImageToPDF(VLM_PDFDoc dst, VLM_UString src, VLM_Obj options);
VLM_Exception VLM_OCRModuleProcessPDF(VLM_PDFDoc dst, VLM_Obj options);
VLM_Exception VLM_OCRModuleGetOCRJsonFromImage(VLM_PDFDoc dst, VLM_UString src, VLM_Obj options,
                                               VLM_UString* result);
VLM_Exception VLM_OCRModuleGetOCRJsonFromPDF(VLM_PDFDoc src, VLM_Obj options, VLM_UString* result);
VLM_Exception VLM_OCRModuleApplyOCRJsonToPDF(VLM_PDFDoc dst, VLM_UString json);
VLM_Exception VLM_OCRModuleGetOCRXmlFromImage(VLM_PDFDoc dst, VLM_UString src, VLM_Obj options,
                                              VLM_UString* result);
VLM_Exception VLM_OCRModuleGetOCRXmlFromPDF(VLM_PDFDoc src, VLM_Obj options, VLM_UString* result);
VLM_Exception VLM_OCRModuleApplyOCRXmlToPDF(VLM_PDFDoc dst, VLM_UString xml);

VLM_END_DECLS
