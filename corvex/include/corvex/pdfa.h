// Checking files against PDF/A, and converting them.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_PDFACompliance);

VLM_Exception VLM_PDFAComplianceCreateFromFile(VLM_Bool convert, VLM_UString file_path, const char* password,
                                               int32_t conform, VLM_IntList exceptions, int32_t max_ref_objs,
                                               VLM_Bool first_stop, VLM_PDFACompliance* result);
VLM_Exception VLM_PDFAComplianceCreateFromBuffer(VLM_Bool convert, VLM_Bytes buf, const char* password,
                                                 int32_t conform, VLM_IntList exceptions,
                                                 int32_t max_ref_objs, VLM_Bool first_stop,
                                                 VLM_PDFACompliance* result);
VLM_Exception VLM_PDFAComplianceCreateFromFileWithOptions(VLM_Bool convert, VLM_UString file_path,
                                                          VLM_OptionsText options,
                                                          VLM_PDFACompliance* result);
VLM_Exception VLM_PDFAComplianceCreateFromBufferWithOptions(VLM_Bool convert, VLM_Bytes buf,
                                                            VLM_OptionsText options,
                                                            VLM_PDFACompliance* result);
VLM_Exception VLM_PDFAComplianceDestroy(VLM_PDFACompliance pdfac);
VLM_Exception VLM_PDFAComplianceGetErrorCount(VLM_PDFACompliance pdfac, int32_t* result);
VLM_Exception VLM_PDFAComplianceGetError(VLM_PDFACompliance pdfac, int32_t idx, int32_t* result);
VLM_Exception VLM_PDFAComplianceGetRefObjCount(VLM_PDFACompliance pdfac, int32_t id, int32_t* result);
VLM_Exception VLM_PDFAComplianceGetRefObj(VLM_PDFACompliance pdfac, int32_t id, int32_t err_idx,
                                          int32_t* result);
VLM_Exception VLM_PDFAComplianceGetPDFAErrorMessage(int32_t id, const char** result);
VLM_Exception VLM_PDFAComplianceGetDeclaredConformance(VLM_PDFDoc doc, int32_t* result);
VLM_Exception VLM_PDFAComplianceSaveAsFromFileName(VLM_PDFACompliance pdfac, VLM_UString file_path,
                                                   VLM_Bool linearized);
VLM_Exception VLM_PDFAComplianceSaveAsFromBuffer(VLM_PDFACompliance pdfac, VLM_Bool linearized,
                                                 VLM_Bytes* result);

VLM_END_DECLS
