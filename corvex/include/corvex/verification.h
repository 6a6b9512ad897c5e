// The options and the results of verifying signatures.
#pragma once

#include "corvex/certificate.h"

// Declares how a C caller sets up signature verification and reads what came of it. The settings
// gather on a VLM_VerificationOptions handle, while the outcome is a tree of handles: a
// VLM_VerificationResult can lead to a VLM_TrustVerificationResult, that one to a
// VLM_EmbeddedTimestampVerificationResult, and the timestamp again to a trust result of its own.
// Code that walks the tree therefore meets the same trust type at two depths. Statuses come as an
// int32_t code, often with a string twin.
VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_DisallowedChange);
VLM_DECLARE_HANDLE(VLM_EmbeddedTimestampVerificationResult);
VLM_DECLARE_HANDLE(VLM_TrustVerificationResult);
VLM_DECLARE_HANDLE(VLM_VerificationOptions);
VLM_DECLARE_HANDLE(VLM_VerificationResult);

VLM_DECLARE_LIST(VLM_DisallowedChangeList, VLM_DisallowedChange);

// The level is a plain int32_t, so the compiler accepts a number that is no valid level.
VLM_Exception VLM_VerificationOptionsCreate(int32_t in_level, VLM_VerificationOptions* result);
// Takes the certificate as bytes in memory. The flags are 16 bits wide, and C silently drops
// higher bits on the way in: 0x10001 arrives as 1.
VLM_Exception VLM_VerificationOptionsAddTrustedCertificate(VLM_VerificationOptions self,
                                                           VLM_Bytes in_certificate_buf,
                                                           uint16_t in_trust_flags);
// The same job from a file path. C has no overloading, so the argument type is spelled out in the
// function's name.
VLM_Exception VLM_VerificationOptionsAddTrustedCertificateUString(VLM_VerificationOptions self,
                                                                  VLM_UString in_filepath,
                                                                  uint16_t in_trust_flags);
// Takes several certificates in one buffer, with no trust flags parameter; where flags matter, the
// certificates have to be added one at a time.
VLM_Exception VLM_VerificationOptionsAddTrustedCertificates(
    VLM_VerificationOptions self, VLM_Bytes in_P7C_binary_DER_certificates_file_data_buf);
VLM_Exception VLM_VerificationOptionsLoadTrustList(VLM_VerificationOptions self,
                                                   VLM_FDFDoc in_fdf_cert_exchange_data);
// This and the next two switches take the wanted state, not a toggle, so the caller need not know
// the present one.
VLM_Exception VLM_VerificationOptionsEnableModificationVerification(VLM_VerificationOptions self,
                                                                    VLM_Bool in_on_or_off);
VLM_Exception VLM_VerificationOptionsEnableDigestVerification(VLM_VerificationOptions self,
                                                              VLM_Bool in_on_or_off);
VLM_Exception VLM_VerificationOptionsEnableTrustVerification(VLM_VerificationOptions self,
                                                             VLM_Bool in_on_or_off);
VLM_Exception VLM_VerificationOptionsSetRevocationProxyPrefix(VLM_VerificationOptions self,
                                                              VLM_UString in_str);
VLM_Exception VLM_VerificationOptionsEnableOnlineCRLRevocationChecking(VLM_VerificationOptions self,
                                                                       VLM_Bool in_on_or_off);
VLM_Exception VLM_VerificationOptionsEnableOnlineOCSPRevocationChecking(VLM_VerificationOptions self,
                                                                        VLM_Bool in_on_or_off);
// Names no source, while the two switches above it are for CRL and OCSP alone.
VLM_Exception VLM_VerificationOptionsEnableOnlineRevocationChecking(VLM_VerificationOptions self,
                                                                    VLM_Bool in_on_or_off);
// The handle is passed by value, so the caller's variable still holds the old value afterwards and
// must not be used again. The same goes for the other destroy functions here.
VLM_Exception VLM_VerificationOptionsDestroy(VLM_VerificationOptions auto_dealloc_obj);

VLM_Exception VLM_VerificationResultGetDigitalSignatureField(VLM_VerificationResult self,
                                                             VLM_DigitalSignatureField* result);
// One yes or no for the whole signature. To learn which part a "no" comes from, read the document,
// digest, permissions and trust statuses below.
VLM_Exception VLM_VerificationResultGetVerificationStatus(VLM_VerificationResult self, VLM_Bool* result);
// The code is the form to branch on; the AsString twin gives text to show or log. The digest,
// permissions and trust statuses follow the same pattern.
VLM_Exception VLM_VerificationResultGetDocumentStatus(VLM_VerificationResult self, int32_t* result);
VLM_Exception VLM_VerificationResultGetDocumentStatusAsString(VLM_VerificationResult self,
                                                              VLM_UString* result);
VLM_Exception VLM_VerificationResultGetDigestStatus(VLM_VerificationResult self, int32_t* result);
VLM_Exception VLM_VerificationResultGetDigestStatusAsString(VLM_VerificationResult self, VLM_UString* result);
VLM_Exception VLM_VerificationResultGetPermissionsStatus(VLM_VerificationResult self, int32_t* result);
VLM_Exception VLM_VerificationResultGetPermissionsStatusAsString(VLM_VerificationResult self,
                                                                 VLM_UString* result);
VLM_Exception VLM_VerificationResultGetTrustStatus(VLM_VerificationResult self, int32_t* result);
VLM_Exception VLM_VerificationResultGetTrustStatusAsString(VLM_VerificationResult self, VLM_UString* result);
// Ask this before VLM_VerificationResultGetTrustVerificationResult, as a result need not carry a
// trust part.
VLM_Exception VLM_VerificationResultHasTrustVerificationResult(VLM_VerificationResult self, VLM_Bool* result);
VLM_Exception VLM_VerificationResultGetTrustVerificationResult(VLM_VerificationResult self,
                                                               VLM_TrustVerificationResult* result);
VLM_Exception VLM_VerificationResultGetUnsupportedFeatures(VLM_VerificationResult self, VLM_TextList* result);
// Each entry gives an object number and a type, which makes this the detail behind a bad
// permissions status.
VLM_Exception VLM_VerificationResultGetDisallowedChanges(VLM_VerificationResult self,
                                                         VLM_DisallowedChangeList* result);
VLM_Exception VLM_VerificationResultGetDigestAlgorithm(VLM_VerificationResult self, int32_t* result);
VLM_Exception VLM_VerificationResultDestroy(VLM_VerificationResult auto_dealloc_obj);

VLM_Exception VLM_EmbeddedTimestampVerificationResultGetVerificationStatus(
    VLM_EmbeddedTimestampVerificationResult self, VLM_Bool* result);
// A timestamp has two digests to check. The CMS digest covers the token's own signed content,
// while the message imprint is the hash of the data that was stamped, carried inside the token.
// One can match while the other fails, so neither status stands in for the other.
VLM_Exception VLM_EmbeddedTimestampVerificationResultGetCMSDigestStatus(
    VLM_EmbeddedTimestampVerificationResult self, int32_t* result);
VLM_Exception VLM_EmbeddedTimestampVerificationResultGetCMSDigestStatusAsString(
    VLM_EmbeddedTimestampVerificationResult self, VLM_UString* result);
VLM_Exception VLM_EmbeddedTimestampVerificationResultGetMessageImprintDigestStatus(
    VLM_EmbeddedTimestampVerificationResult self, int32_t* result);
VLM_Exception VLM_EmbeddedTimestampVerificationResultGetMessageImprintDigestStatusAsString(
    VLM_EmbeddedTimestampVerificationResult self, VLM_UString* result);
VLM_Exception VLM_EmbeddedTimestampVerificationResultGetTrustStatus(
    VLM_EmbeddedTimestampVerificationResult self, int32_t* result);
VLM_Exception VLM_EmbeddedTimestampVerificationResultGetTrustStatusAsString(
    VLM_EmbeddedTimestampVerificationResult self, VLM_UString* result);
VLM_Exception VLM_EmbeddedTimestampVerificationResultHasTrustVerificationResult(
    VLM_EmbeddedTimestampVerificationResult self, VLM_Bool* result);
// Concerns the trust in the timestamp's own signer, not in the signer of the document, though the
// handle type is the same. Its Has call comes first here too.
VLM_Exception VLM_EmbeddedTimestampVerificationResultGetTrustVerificationResult(
    VLM_EmbeddedTimestampVerificationResult self, VLM_TrustVerificationResult* result);
VLM_Exception VLM_EmbeddedTimestampVerificationResultGetUnsupportedFeatures(
    VLM_EmbeddedTimestampVerificationResult self, VLM_TextList* result);
// Kept apart from the message imprint algorithm below, since one token may use a different hash
// for each.
VLM_Exception VLM_EmbeddedTimestampVerificationResultGetCMSSignatureDigestAlgorithm(
    VLM_EmbeddedTimestampVerificationResult self, int32_t* result);
VLM_Exception VLM_EmbeddedTimestampVerificationResultGetMessageImprintDigestAlgorithm(
    VLM_EmbeddedTimestampVerificationResult self, int32_t* result);
VLM_Exception VLM_EmbeddedTimestampVerificationResultDestroy(
    VLM_EmbeddedTimestampVerificationResult auto_dealloc_obj);

VLM_Exception VLM_TrustVerificationResultWasSuccessful(VLM_TrustVerificationResult self, VLM_Bool* result);
VLM_Exception VLM_TrustVerificationResultGetResultString(VLM_TrustVerificationResult self,
                                                         VLM_UString* result);
// Differs from the next function only by the Enum ending, but writes 8 bytes where that one writes
// 4. A pointer to an int32_t, cast to fit, would let this call overwrite the memory beside it.
VLM_Exception VLM_TrustVerificationResultGetTimeOfTrustVerification(VLM_TrustVerificationResult self,
                                                                    int64_t* result);
VLM_Exception VLM_TrustVerificationResultGetTimeOfTrustVerificationEnum(VLM_TrustVerificationResult self,
                                                                        int32_t* result);
VLM_Exception VLM_TrustVerificationResultHasEmbeddedTimestampVerificationResult(
    VLM_TrustVerificationResult self, VLM_Bool* result);
VLM_Exception VLM_TrustVerificationResultGetEmbeddedTimestampVerificationResult(
    VLM_TrustVerificationResult self, VLM_EmbeddedTimestampVerificationResult* result);
VLM_Exception VLM_TrustVerificationResultGetCertPath(VLM_TrustVerificationResult self,
                                                     VLM_X509CertificateList* result);
VLM_Exception VLM_TrustVerificationResultDestroy(VLM_TrustVerificationResult auto_dealloc_obj);

// The number alone, without a generation, of the PDF object that the change touched.
VLM_Exception VLM_DisallowedChangeGetObjNum(VLM_DisallowedChange self, uint32_t* result);
VLM_Exception VLM_DisallowedChangeGetType(VLM_DisallowedChange self, int32_t* result);
VLM_Exception VLM_DisallowedChangeGetTypeAsString(VLM_DisallowedChange self, VLM_UString* result);
VLM_Exception VLM_DisallowedChangeDestroy(VLM_DisallowedChange auto_dealloc_obj);

VLM_END_DECLS
