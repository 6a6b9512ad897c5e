// Signature fields: what they hold, and what their next signature is to say.
#pragma once

#include "corvex/verification.h"

VLM_BEGIN_DECLS

typedef struct VLM_ByteRange {
  size_t m_offset, m_size;
} VLM_ByteRange;

VLM_DECLARE_LIST(VLM_ByteRangeList, VLM_ByteRange);

VLM_Exception VLM_DigitalSignatureFieldCreateFromField(const VLM_Field* in_field,
                                                       VLM_DigitalSignatureField* result);
VLM_Exception VLM_DigitalSignatureFieldGetSDFObj(const VLM_DigitalSignatureField* self, VLM_Obj* result);
VLM_Exception VLM_DigitalSignatureFieldHasCryptographicSignature(const VLM_DigitalSignatureField* self,
                                                                 VLM_Bool* result);
VLM_Exception VLM_DigitalSignatureFieldHasVisibleAppearance(const VLM_DigitalSignatureField* self,
                                                            VLM_Bool* result);
VLM_Exception VLM_DigitalSignatureFieldIsCertification(const VLM_DigitalSignatureField* self,
                                                       VLM_Bool* result);
VLM_Exception VLM_DigitalSignatureFieldIsLockedByDigitalSignature(const VLM_DigitalSignatureField* self,
                                                                  VLM_Bool* result);
VLM_Exception VLM_DigitalSignatureFieldGetSubFilter(const VLM_DigitalSignatureField* self, int32_t* result);
VLM_Exception VLM_DigitalSignatureFieldGetSignatureName(const VLM_DigitalSignatureField* self,
                                                        VLM_UString* result);
VLM_Exception VLM_DigitalSignatureFieldGetLocation(const VLM_DigitalSignatureField* self,
                                                   VLM_UString* result);
VLM_Exception VLM_DigitalSignatureFieldGetReason(const VLM_DigitalSignatureField* self, VLM_UString* result);
VLM_Exception VLM_DigitalSignatureFieldGetContactInfo(const VLM_DigitalSignatureField* self,
                                                      VLM_UString* result);
VLM_Exception VLM_DigitalSignatureFieldGetSigningTime(const VLM_DigitalSignatureField* self,
                                                      VLM_Date* result);
VLM_Exception VLM_DigitalSignatureFieldGetDocumentPermissions(const VLM_DigitalSignatureField* self,
                                                              int32_t* result);
VLM_Exception VLM_DigitalSignatureFieldGetLockedFields(const VLM_DigitalSignatureField* self,
                                                       VLM_TextList* result);
VLM_Exception VLM_DigitalSignatureFieldGetByteRanges(const VLM_DigitalSignatureField* self,
                                                     VLM_ByteRangeList* result);
VLM_Exception VLM_DigitalSignatureFieldGetCertCount(const VLM_DigitalSignatureField* self, uint32_t* result);
VLM_Exception VLM_DigitalSignatureFieldGetCert(const VLM_DigitalSignatureField* self, size_t in_index,
                                               VLM_Bytes* result);
VLM_Exception VLM_DigitalSignatureFieldGetSignerCertFromCMS(const VLM_DigitalSignatureField* self,
                                                            VLM_X509Certificate* result);
VLM_Exception VLM_DigitalSignatureFieldGetCertPathFromCMS(const VLM_DigitalSignatureField* self,
                                                          VLM_X509CertificateList* result);
VLM_Exception VLM_DigitalSignatureFieldVerify(const VLM_DigitalSignatureField* self,
                                              VLM_VerificationOptions in_opts,
                                              VLM_VerificationResult* result);
VLM_Exception VLM_DigitalSignatureFieldEnableLTVOfflineVerification(
    const VLM_DigitalSignatureField* self, VLM_VerificationResult in_verification_result, VLM_Bool* result);

VLM_Exception VLM_DigitalSignatureFieldSetContactInfo(VLM_DigitalSignatureField* self,
                                                      VLM_UString in_contact_info);
VLM_Exception VLM_DigitalSignatureFieldSetLocation(VLM_DigitalSignatureField* self, VLM_UString in_location);
VLM_Exception VLM_DigitalSignatureFieldSetReason(VLM_DigitalSignatureField* self, VLM_UString in_reason);
VLM_Exception VLM_DigitalSignatureFieldSetDocumentPermissions(VLM_DigitalSignatureField* self,
                                                              int32_t in_perms);
VLM_Exception VLM_DigitalSignatureFieldSetFieldPermissions(VLM_DigitalSignatureField* self, int32_t in_action,
                                                           VLM_TextList in_field_names_list);
VLM_Exception VLM_DigitalSignatureFieldUseSubFilter(VLM_DigitalSignatureField* self,
                                                    int32_t in_subfilter_type, VLM_Bool in_make_mandatory);
VLM_Exception VLM_DigitalSignatureFieldSetPreferredDigestAlgorithm(VLM_DigitalSignatureField* self,
                                                                   int32_t in_digest_algorithm_type,
                                                                   VLM_Bool in_make_mandatory);
VLM_Exception VLM_DigitalSignatureFieldSetSigDictTimeOfSigning(VLM_DigitalSignatureField* self,
                                                               const VLM_Date* in_date);
VLM_Exception VLM_DigitalSignatureFieldClearSignature(VLM_DigitalSignatureField* self);

VLM_Exception VLM_ByteRangeGetStartOffset(const VLM_ByteRange* self, size_t* result);
VLM_Exception VLM_ByteRangeGetEndOffset(const VLM_ByteRange* self, size_t* result);
VLM_Exception VLM_ByteRangeGetSize(const VLM_ByteRange* self, size_t* result);

VLM_Exception VLM_PDFDocCreateDigitalSignatureField(VLM_PDFDoc doc, VLM_UString in_sig_field_name,
                                                    VLM_DigitalSignatureField* result);
VLM_Exception VLM_PDFDocGetDigitalSignatureFieldIteratorBegin(VLM_PDFDoc doc, VLM_Iterator* result);
VLM_Exception VLM_PDFDocHasSignatures(VLM_PDFDoc doc, VLM_Bool* result);
VLM_Exception VLM_PDFDocGetDigitalSignaturePermissions(VLM_PDFDoc doc, int32_t* result);
VLM_Exception VLM_PDFDocVerifySignedDigitalSignatures(VLM_PDFDoc doc, VLM_VerificationOptions opts,
                                                      int32_t* result);
VLM_Exception VLM_SignatureWidgetCreateWithDigitalSignatureField(VLM_PDFDoc doc, const VLM_Rect* pos,
                                                                 const VLM_DigitalSignatureField* field,
                                                                 VLM_Annot* result);
VLM_Exception VLM_SignatureWidgetGetDigitalSignatureField(VLM_Annot self, VLM_DigitalSignatureField* result);

VLM_END_DECLS
