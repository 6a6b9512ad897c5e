/*
 * Exposes signature verification as flat functions on handles: first the options that steer a
 * check, then the results that come out of it. The results nest: a SignatureVerification may hold
 * a TrustVerification, which may hold a TimestampVerification, which may hold a TrustVerification
 * again, and each level is reached with a Has and a Get function. Statuses come out twice, as a
 * number through Read and as text through ReadAsText, both from the same member. Trusted
 * certificates pass through the small helpers in the unnamed namespace, which turn bytes, files
 * and FDF data into what VerificationOptions::Trust takes.
 */
#include "base/files.h"
#include "corvex/verification.h"
#include "forms/fdf.h"
#include "sign/securitystore.h"
#include "sign/serve.h"

using namespace corvex;

namespace {

// Text counterpart of Read. The member is a template argument, so each use is a plain function of
// the owner that Serve can call, and TextOf works on the member's own type rather than on the
// int32_t that the numeric getter gives out.
template <class Owner, auto kMember>
const char* ReadAsText(const Owner& owner) {
  return TextOf(owner.*kMember);
}

// ReadSome takes a single certificate or a PKCS #7 bundle, in DER or PEM, and fails if it finds
// none, so Trust is not called with an empty list. The flags apply to the whole list at once: a
// bundle of three certificates gives one Trust call with all three and the same flags.
void TrustBytes(VerificationOptions& options, ByteView bytes, int flags) {
  options.Trust(Certificate::ReadSome(bytes), flags);
}

// The file's content goes the same way as bytes from memory, so the same formats and the same
// error for data without certificates apply. The file is read during this call, so a later change
// to it has no effect on the options.
void TrustFile(VerificationOptions& options, const std::string& path, int flags) {
  TrustBytes(options, ReadFile(path), flags);
}

void TrustList(VerificationOptions& options, const FdfDocument& fdf) {
  options.Trust(ReadTrustList(fdf.document()));
}

// Turns the member into a std::optional that holds a copy of the timestamp verification, or
// nothing if the trust check has none. Testing before dereferencing is what makes the missing case
// an empty answer.
std::optional<TimestampVerification> TimestampOf(const TrustVerification& trust) {
  return trust.timestamp ? std::optional(*trust.timestamp) : std::nullopt;
}

}  // namespace

VLM_Exception VLM_VerificationOptionsCreate(int32_t in_level, VLM_VerificationOptions* result) {
  // Serve turns in_level into the SecurityLevel that the lambda takes. The level is all that the
  // new options get; the Enable functions below change single checks afterwards.
  return Serve(
      result, [](SecurityLevel level) { return VerificationOptions{level}; }, in_level);
}

VLM_Exception VLM_VerificationOptionsAddTrustedCertificate(VLM_VerificationOptions self,
                                                           VLM_Bytes in_certificate_buf,
                                                           uint16_t in_trust_flags) {
  // The flags widen from uint16_t to int on the way to TrustBytes, so no bit is lost. A buffer
  // that holds a bundle adds all of its certificates with these flags, despite the singular name.
  return Serve(TrustBytes, self, in_certificate_buf, in_trust_flags);
}

VLM_Exception VLM_VerificationOptionsAddTrustedCertificateUString(VLM_VerificationOptions self,
                                                                  VLM_UString in_filepath,
                                                                  uint16_t in_trust_flags) {
  return Serve(TrustFile, self, in_filepath, in_trust_flags);
}

VLM_Exception VLM_VerificationOptionsAddTrustedCertificates(
    VLM_VerificationOptions self, VLM_Bytes in_P7C_binary_DER_certificates_file_data_buf) {
  // Same helper as for one certificate, but with the flags fixed at 0, so callers who need flags
  // have to use VLM_VerificationOptionsAddTrustedCertificate. PEM and a lone certificate are read
  // too, although the parameter name speaks of DER and P7C.
  return Serve(TrustBytes, self, in_P7C_binary_DER_certificates_file_data_buf, 0);
}

VLM_Exception VLM_VerificationOptionsLoadTrustList(VLM_VerificationOptions self,
                                                   VLM_FDFDoc in_fdf_cert_exchange_data) {
  return Serve(TrustList, self, in_fdf_cert_exchange_data);
}

VLM_Exception VLM_VerificationOptionsEnableModificationVerification(VLM_VerificationOptions self,
                                                                    VLM_Bool in_on_or_off) {
  // This switch and the next two write one member each and leave the other checks as they are, so
  // they can be called in any order.
  return Serve(Write<&VerificationOptions::checks_modifications>, self, in_on_or_off);
}

VLM_Exception VLM_VerificationOptionsEnableDigestVerification(VLM_VerificationOptions self,
                                                              VLM_Bool in_on_or_off) {
  return Serve(Write<&VerificationOptions::checks_digest>, self, in_on_or_off);
}

VLM_Exception VLM_VerificationOptionsEnableTrustVerification(VLM_VerificationOptions self,
                                                             VLM_Bool in_on_or_off) {
  return Serve(Write<&VerificationOptions::checks_trust>, self, in_on_or_off);
}

VLM_Exception VLM_VerificationOptionsSetRevocationProxyPrefix(VLM_VerificationOptions self,
                                                              VLM_UString in_str) {
  return Serve(Write<&VerificationOptions::proxy_prefix>, self, in_str);
}

VLM_Exception VLM_VerificationOptionsEnableOnlineCRLRevocationChecking(VLM_VerificationOptions self,
                                                                       VLM_Bool in_on_or_off) {
  return Serve(Write<&VerificationOptions::fetches_crls>, self, in_on_or_off);
}

VLM_Exception VLM_VerificationOptionsEnableOnlineOCSPRevocationChecking(VLM_VerificationOptions self,
                                                                        VLM_Bool in_on_or_off) {
  return Serve(Write<&VerificationOptions::asks_ocsp>, self, in_on_or_off);
}

VLM_Exception VLM_VerificationOptionsEnableOnlineRevocationChecking(VLM_VerificationOptions self,
                                                                    VLM_Bool in_on_or_off) {
  // Sets both members from one value and so overrides earlier calls for either of them. To use
  // OCSP alone, call this with true and then switch CRLs off: fetches_crls goes true and then
  // false, while asks_ocsp stays true.
  return Serve([](VerificationOptions& options, bool on) { options.fetches_crls = options.asks_ocsp = on; },
               self, in_on_or_off);
}

VLM_Exception VLM_VerificationOptionsDestroy(VLM_VerificationOptions auto_dealloc_obj) {
  return ServeDestroy<VerificationOptions>(auto_dealloc_obj);
}

VLM_Exception VLM_VerificationResultGetDigitalSignatureField(VLM_VerificationResult self,
                                                             VLM_DigitalSignatureField* result) {
  return Serve(result, Read<SignatureVerification, &SignatureVerification::field>, self);
}

VLM_Exception VLM_VerificationResultGetVerificationStatus(VLM_VerificationResult self, VLM_Bool* result) {
  // The overall answer comes from IsVerified, not from a status member; the getters that follow
  // give the separate statuses for document, digest, permissions and trust.
  return Serve(result, &SignatureVerification::IsVerified, self);
}

VLM_Exception VLM_VerificationResultGetDocumentStatus(VLM_VerificationResult self, int32_t* result) {
  // This number and the text of VLM_VerificationResultGetDocumentStatusAsString come from the same
  // member, so they agree. The digest, permissions and trust pairs below are built in the same
  // way; a pair that named two members would give a text that belongs to another status.
  return Serve(result, Read<SignatureVerification, &SignatureVerification::document_status>, self);
}

VLM_Exception VLM_VerificationResultGetDocumentStatusAsString(VLM_VerificationResult self,
                                                              VLM_UString* result) {
  return Serve(result, ReadAsText<SignatureVerification, &SignatureVerification::document_status>, self);
}

VLM_Exception VLM_VerificationResultGetDigestStatus(VLM_VerificationResult self, int32_t* result) {
  return Serve(result, Read<SignatureVerification, &SignatureVerification::digest_status>, self);
}

VLM_Exception VLM_VerificationResultGetDigestStatusAsString(VLM_VerificationResult self,
                                                            VLM_UString* result) {
  return Serve(result, ReadAsText<SignatureVerification, &SignatureVerification::digest_status>, self);
}

VLM_Exception VLM_VerificationResultGetPermissionsStatus(VLM_VerificationResult self, int32_t* result) {
  return Serve(result, Read<SignatureVerification, &SignatureVerification::permissions_status>, self);
}

VLM_Exception VLM_VerificationResultGetPermissionsStatusAsString(VLM_VerificationResult self,
                                                                 VLM_UString* result) {
  return Serve(result, ReadAsText<SignatureVerification, &SignatureVerification::permissions_status>, self);
}

VLM_Exception VLM_VerificationResultGetTrustStatus(VLM_VerificationResult self, int32_t* result) {
  return Serve(result, Read<SignatureVerification, &SignatureVerification::trust_status>, self);
}

VLM_Exception VLM_VerificationResultGetTrustStatusAsString(VLM_VerificationResult self, VLM_UString* result) {
  return Serve(result, ReadAsText<SignatureVerification, &SignatureVerification::trust_status>, self);
}

VLM_Exception VLM_VerificationResultHasTrustVerificationResult(VLM_VerificationResult self,
                                                               VLM_Bool* result) {
  // The trust part is optional: Has tells whether it is there, and the getter after this one reads
  // the same member. Callers should ask here before they fetch it.
  return Serve(result, Has<SignatureVerification, &SignatureVerification::trust>, self);
}

VLM_Exception VLM_VerificationResultGetTrustVerificationResult(VLM_VerificationResult self,
                                                               VLM_TrustVerificationResult* result) {
  return Serve(result, Read<SignatureVerification, &SignatureVerification::trust>, self);
}

VLM_Exception VLM_VerificationResultGetUnsupportedFeatures(VLM_VerificationResult self,
                                                           VLM_TextList* result) {
  return Serve(result, Read<SignatureVerification, &SignatureVerification::unsupported>, self);
}

VLM_Exception VLM_VerificationResultGetDisallowedChanges(VLM_VerificationResult self,
                                                         VLM_DisallowedChangeList* result) {
  return Serve(result, Read<SignatureVerification, &SignatureVerification::changes>, self);
}

VLM_Exception VLM_VerificationResultGetDigestAlgorithm(VLM_VerificationResult self, int32_t* result) {
  return Serve(result, Read<SignatureVerification, &SignatureVerification::digest_algorithm>, self);
}

VLM_Exception VLM_VerificationResultDestroy(VLM_VerificationResult auto_dealloc_obj) {
  return ServeDestroy<SignatureVerification>(auto_dealloc_obj);
}

VLM_Exception VLM_EmbeddedTimestampVerificationResultGetVerificationStatus(
    VLM_EmbeddedTimestampVerificationResult self, VLM_Bool* result) {
  // Beside this overall answer a timestamp has two digest statuses: digest_status for its CMS
  // signature and imprint_status for the message imprint, the hash of the data that was stamped
  // (RFC 3161).
  return Serve(result, &TimestampVerification::IsVerified, self);
}

VLM_Exception VLM_EmbeddedTimestampVerificationResultGetCMSDigestStatus(
    VLM_EmbeddedTimestampVerificationResult self, int32_t* result) {
  return Serve(result, Read<TimestampVerification, &TimestampVerification::digest_status>, self);
}

VLM_Exception VLM_EmbeddedTimestampVerificationResultGetCMSDigestStatusAsString(
    VLM_EmbeddedTimestampVerificationResult self, VLM_UString* result) {
  return Serve(result, ReadAsText<TimestampVerification, &TimestampVerification::digest_status>, self);
}

VLM_Exception VLM_EmbeddedTimestampVerificationResultGetMessageImprintDigestStatus(
    VLM_EmbeddedTimestampVerificationResult self, int32_t* result) {
  return Serve(result, Read<TimestampVerification, &TimestampVerification::imprint_status>, self);
}

VLM_Exception VLM_EmbeddedTimestampVerificationResultGetMessageImprintDigestStatusAsString(
    VLM_EmbeddedTimestampVerificationResult self, VLM_UString* result) {
  return Serve(result, ReadAsText<TimestampVerification, &TimestampVerification::imprint_status>, self);
}

VLM_Exception VLM_EmbeddedTimestampVerificationResultGetTrustStatus(
    VLM_EmbeddedTimestampVerificationResult self, int32_t* result) {
  return Serve(result, Read<TimestampVerification, &TimestampVerification::trust_status>, self);
}

VLM_Exception VLM_EmbeddedTimestampVerificationResultGetTrustStatusAsString(
    VLM_EmbeddedTimestampVerificationResult self, VLM_UString* result) {
  return Serve(result, ReadAsText<TimestampVerification, &TimestampVerification::trust_status>, self);
}

VLM_Exception VLM_EmbeddedTimestampVerificationResultHasTrustVerificationResult(
    VLM_EmbeddedTimestampVerificationResult self, VLM_Bool* result) {
  // A timestamp can carry a trust result of its own, of the same type as the signature's, so the
  // same TrustVerification getters serve both.
  return Serve(result, Has<TimestampVerification, &TimestampVerification::trust>, self);
}

VLM_Exception VLM_EmbeddedTimestampVerificationResultGetTrustVerificationResult(
    VLM_EmbeddedTimestampVerificationResult self, VLM_TrustVerificationResult* result) {
  return Serve(result, Read<TimestampVerification, &TimestampVerification::trust>, self);
}

VLM_Exception VLM_EmbeddedTimestampVerificationResultGetUnsupportedFeatures(
    VLM_EmbeddedTimestampVerificationResult self, VLM_TextList* result) {
  return Serve(result, Read<TimestampVerification, &TimestampVerification::unsupported>, self);
}

VLM_Exception VLM_EmbeddedTimestampVerificationResultGetCMSSignatureDigestAlgorithm(
    VLM_EmbeddedTimestampVerificationResult self, int32_t* result) {
  // digest_algorithm belongs to the CMS signature and imprint_algorithm, read by the next getter,
  // to the message imprint; the two are separate members and may differ.
  return Serve(result, Read<TimestampVerification, &TimestampVerification::digest_algorithm>, self);
}

VLM_Exception VLM_EmbeddedTimestampVerificationResultGetMessageImprintDigestAlgorithm(
    VLM_EmbeddedTimestampVerificationResult self, int32_t* result) {
  return Serve(result, Read<TimestampVerification, &TimestampVerification::imprint_algorithm>, self);
}

VLM_Exception VLM_EmbeddedTimestampVerificationResultDestroy(
    VLM_EmbeddedTimestampVerificationResult auto_dealloc_obj) {
  return ServeDestroy<TimestampVerification>(auto_dealloc_obj);
}

VLM_Exception VLM_TrustVerificationResultWasSuccessful(VLM_TrustVerificationResult self, VLM_Bool* result) {
  return Serve(result, &TrustVerification::IsVerified, self);
}

VLM_Exception VLM_TrustVerificationResultGetResultString(VLM_TrustVerificationResult self,
                                                         VLM_UString* result) {
  return Serve(result, Read<TrustVerification, &TrustVerification::text>, self);
}

VLM_Exception VLM_TrustVerificationResultGetTimeOfTrustVerification(VLM_TrustVerificationResult self,
                                                                    int64_t* result) {
  return Serve(result, Read<TrustVerification, &TrustVerification::time>, self);
}

VLM_Exception VLM_TrustVerificationResultGetTimeOfTrustVerificationEnum(VLM_TrustVerificationResult self,
                                                                        int32_t* result) {
  return Serve(result, Read<TrustVerification, &TrustVerification::time_source>, self);
}

VLM_Exception VLM_TrustVerificationResultHasEmbeddedTimestampVerificationResult(
    VLM_TrustVerificationResult self, VLM_Bool* result) {
  // Has tests the same timestamp member that TimestampOf reads, so a true answer means that the
  // next getter has something to copy.
  return Serve(result, Has<TrustVerification, &TrustVerification::timestamp>, self);
}

VLM_Exception VLM_TrustVerificationResultGetEmbeddedTimestampVerificationResult(
    VLM_TrustVerificationResult self, VLM_EmbeddedTimestampVerificationResult* result) {
  // Goes through TimestampOf instead of Read, so result is filled from a copy and a missing
  // timestamp arrives at Serve as an empty std::optional.
  return Serve(result, TimestampOf, self);
}

VLM_Exception VLM_TrustVerificationResultGetCertPath(VLM_TrustVerificationResult self,
                                                     VLM_X509CertificateList* result) {
  return Serve(result, Read<TrustVerification, &TrustVerification::path>, self);
}

VLM_Exception VLM_TrustVerificationResultDestroy(VLM_TrustVerificationResult auto_dealloc_obj) {
  return ServeDestroy<TrustVerification>(auto_dealloc_obj);
}

VLM_Exception VLM_DisallowedChangeGetObjNum(VLM_DisallowedChange self, uint32_t* result) {
  // For an annotation that is a direct object, the review in changes.cpp gives the number of its
  // page, since such an object has none of its own.
  return Serve(result, Read<DisallowedChange, &DisallowedChange::object_number>, self);
}

VLM_Exception VLM_DisallowedChangeGetType(VLM_DisallowedChange self, int32_t* result) {
  return Serve(result, Read<DisallowedChange, &DisallowedChange::type>, self);
}

VLM_Exception VLM_DisallowedChangeGetTypeAsString(VLM_DisallowedChange self, VLM_UString* result) {
  return Serve(result, ReadAsText<DisallowedChange, &DisallowedChange::type>, self);
}

VLM_Exception VLM_DisallowedChangeDestroy(VLM_DisallowedChange auto_dealloc_obj) {
  return ServeDestroy<DisallowedChange>(auto_dealloc_obj);
}
