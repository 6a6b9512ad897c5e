/*
 * Fills a command table with the entries through which a caller sets up signature verification,
 * reads its outcome and releases the objects involved. Each entry ties a C function, given as the
 * template argument, to a command string and to the names of that function's arguments. The result
 * objects form a chain: a verification result leads to a trust result, which may hold an embedded
 * timestamp result, which may in turn hold a trust result of its own. Registration verifies
 * nothing; it only adds entries to the table it is given.
 */
#include "corvex/verification.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

// The functions are template arguments, so a name that the engine header does not declare stops
// the build. The command strings and argument names are plain text, whose spelling the compiler
// cannot check.
void RegisterVerificationCommands(CommandTable& table) {
  // Has neither a dotted prefix nor an object argument, because it makes the object that the rest
  // of this group acts on.
  table.Add<VLM_VerificationOptionsCreate>("verificationOptionsCreate", "in_level");
  // Certificates can be added one at a time, from a buffer or a file path, or many at once. Only
  // the two single forms take trust flags.
  table.Add<VLM_VerificationOptionsAddTrustedCertificate>("VerificationOptions.addTrustedCertificate", "self",
                                                          "in_certificate_buf", "in_trust_flags");
  // Differs from the entry above in the type of its first input, a path instead of bytes. The
  // suffix keeps the two command strings distinct.
  table.Add<VLM_VerificationOptionsAddTrustedCertificateUString>(
      "VerificationOptions.addTrustedCertificateUString", "self", "in_filepath", "in_trust_flags");
  // Expects the bytes of a whole P7C file, a container that can hold several certificates, in
  // binary DER form.
  table.Add<VLM_VerificationOptionsAddTrustedCertificates>(
      "VerificationOptions.addTrustedCertificates", "self", "in_P7C_binary_DER_certificates_file_data_buf");
  // The trust list is FDF certificate exchange data, so its buffer is not interchangeable with the
  // P7C bytes of the entry above.
  table.Add<VLM_VerificationOptionsLoadTrustList>("VerificationOptions.loadTrustList", "self",
                                                  "in_fdf_cert_exchange_data");
  // This switch and the two after it each govern one kind of check and take a single on or off
  // value, so a caller can change one without restating the others.
  table.Add<VLM_VerificationOptionsEnableModificationVerification>(
      "VerificationOptions.enableModificationVerification", "self", "in_on_or_off");
  table.Add<VLM_VerificationOptionsEnableDigestVerification>("VerificationOptions.enableDigestVerification",
                                                             "self", "in_on_or_off");
  table.Add<VLM_VerificationOptionsEnableTrustVerification>("VerificationOptions.enableTrustVerification",
                                                            "self", "in_on_or_off");
  table.Add<VLM_VerificationOptionsSetRevocationProxyPrefix>("VerificationOptions.setRevocationProxyPrefix",
                                                             "self", "in_str");
  // A certificate's revocation can be looked up in a published list (CRL) or by asking a responder
  // about that one certificate (OCSP). Each way has its own switch, and the third entry is the one
  // that names neither.
  table.Add<VLM_VerificationOptionsEnableOnlineCRLRevocationChecking>(
      "VerificationOptions.enableOnlineCRLRevocationChecking", "self", "in_on_or_off");
  table.Add<VLM_VerificationOptionsEnableOnlineOCSPRevocationChecking>(
      "VerificationOptions.enableOnlineOCSPRevocationChecking", "self", "in_on_or_off");
  table.Add<VLM_VerificationOptionsEnableOnlineRevocationChecking>(
      "VerificationOptions.enableOnlineRevocationChecking", "self", "in_on_or_off");
  // The destroy entries in this function call their object "auto_dealloc_obj", where the other
  // methods say "self".
  table.Add<VLM_VerificationOptionsDestroy>("VerificationOptions.destroy", "auto_dealloc_obj");

  // Unlike the options, the result groups below have a destroy entry but no create entry.
  table.Add<VLM_VerificationResultGetDigitalSignatureField>("VerificationResult.getDigitalSignatureField",
                                                            "self");
  table.Add<VLM_VerificationResultGetVerificationStatus>("VerificationResult.getVerificationStatus", "self");
  // The document, digest, permissions and trust statuses each come as a value and in an AsString
  // form. The overall status above has only the value.
  table.Add<VLM_VerificationResultGetDocumentStatus>("VerificationResult.getDocumentStatus", "self");
  table.Add<VLM_VerificationResultGetDocumentStatusAsString>("VerificationResult.getDocumentStatusAsString",
                                                             "self");
  table.Add<VLM_VerificationResultGetDigestStatus>("VerificationResult.getDigestStatus", "self");
  table.Add<VLM_VerificationResultGetDigestStatusAsString>("VerificationResult.getDigestStatusAsString",
                                                           "self");
  table.Add<VLM_VerificationResultGetPermissionsStatus>("VerificationResult.getPermissionsStatus", "self");
  table.Add<VLM_VerificationResultGetPermissionsStatusAsString>(
      "VerificationResult.getPermissionsStatusAsString", "self");
  table.Add<VLM_VerificationResultGetTrustStatus>("VerificationResult.getTrustStatus", "self");
  table.Add<VLM_VerificationResultGetTrustStatusAsString>("VerificationResult.getTrustStatusAsString",
                                                          "self");
  // A trust result can be absent, so this is the question to ask before the "get" entry below. The
  // timestamp and trust groups repeat the same pairing.
  table.Add<VLM_VerificationResultHasTrustVerificationResult>("VerificationResult.hasTrustVerificationResult",
                                                              "self");
  table.Add<VLM_VerificationResultGetTrustVerificationResult>("VerificationResult.getTrustVerificationResult",
                                                              "self");
  table.Add<VLM_VerificationResultGetUnsupportedFeatures>("VerificationResult.getUnsupportedFeatures",
                                                          "self");
  // The changes found here are read one by one with the DisallowedChange commands at the end of
  // this function.
  table.Add<VLM_VerificationResultGetDisallowedChanges>("VerificationResult.getDisallowedChanges", "self");
  table.Add<VLM_VerificationResultGetDigestAlgorithm>("VerificationResult.getDigestAlgorithm", "self");
  table.Add<VLM_VerificationResultDestroy>("VerificationResult.destroy", "auto_dealloc_obj");

  table.Add<VLM_EmbeddedTimestampVerificationResultGetVerificationStatus>(
      "EmbeddedTimestampVerificationResult.getVerificationStatus", "self");
  // A timestamp token is itself a signed CMS message, so two digests matter: this one concerns the
  // token's own signed content, while the message imprint concerns the data that was timestamped.
  // One can be good while the other is not.
  table.Add<VLM_EmbeddedTimestampVerificationResultGetCMSDigestStatus>(
      "EmbeddedTimestampVerificationResult.getCMSDigestStatus", "self");
  table.Add<VLM_EmbeddedTimestampVerificationResultGetCMSDigestStatusAsString>(
      "EmbeddedTimestampVerificationResult.getCMSDigestStatusAsString", "self");
  table.Add<VLM_EmbeddedTimestampVerificationResultGetMessageImprintDigestStatus>(
      "EmbeddedTimestampVerificationResult.getMessageImprintDigestStatus", "self");
  table.Add<VLM_EmbeddedTimestampVerificationResultGetMessageImprintDigestStatusAsString>(
      "EmbeddedTimestampVerificationResult.getMessageImprintDigestStatusAsString", "self");
  table.Add<VLM_EmbeddedTimestampVerificationResultGetTrustStatus>(
      "EmbeddedTimestampVerificationResult.getTrustStatus", "self");
  table.Add<VLM_EmbeddedTimestampVerificationResultGetTrustStatusAsString>(
      "EmbeddedTimestampVerificationResult.getTrustStatusAsString", "self");
  // Closes the loop between the two kinds of result, since a timestamp has a signer whose trust is
  // judged as well. A caller that walks the chain stops where a "has" command answers no.
  table.Add<VLM_EmbeddedTimestampVerificationResultHasTrustVerificationResult>(
      "EmbeddedTimestampVerificationResult.hasTrustVerificationResult", "self");
  table.Add<VLM_EmbeddedTimestampVerificationResultGetTrustVerificationResult>(
      "EmbeddedTimestampVerificationResult.getTrustVerificationResult", "self");
  table.Add<VLM_EmbeddedTimestampVerificationResultGetUnsupportedFeatures>(
      "EmbeddedTimestampVerificationResult.getUnsupportedFeatures", "self");
  // The token's signature and its message imprint may use different digest algorithms, so neither
  // answer stands in for the other.
  table.Add<VLM_EmbeddedTimestampVerificationResultGetCMSSignatureDigestAlgorithm>(
      "EmbeddedTimestampVerificationResult.getCMSSignatureDigestAlgorithm", "self");
  table.Add<VLM_EmbeddedTimestampVerificationResultGetMessageImprintDigestAlgorithm>(
      "EmbeddedTimestampVerificationResult.getMessageImprintDigestAlgorithm", "self");
  table.Add<VLM_EmbeddedTimestampVerificationResultDestroy>("EmbeddedTimestampVerificationResult.destroy",
                                                            "auto_dealloc_obj");

  // Here the outcome is a yes or no with a separate text, not a status value with an AsString
  // twin.
  table.Add<VLM_TrustVerificationResultWasSuccessful>("TrustVerificationResult.wasSuccessful", "self");
  table.Add<VLM_TrustVerificationResultGetResultString>("TrustVerificationResult.getResultString", "self");
  table.Add<VLM_TrustVerificationResultGetTimeOfTrustVerification>(
      "TrustVerificationResult.getTimeOfTrustVerification", "self");
  table.Add<VLM_TrustVerificationResultGetTimeOfTrustVerificationEnum>(
      "TrustVerificationResult.getTimeOfTrustVerificationEnum", "self");
  table.Add<VLM_TrustVerificationResultHasEmbeddedTimestampVerificationResult>(
      "TrustVerificationResult.hasEmbeddedTimestampVerificationResult", "self");
  table.Add<VLM_TrustVerificationResultGetEmbeddedTimestampVerificationResult>(
      "TrustVerificationResult.getEmbeddedTimestampVerificationResult", "self");
  table.Add<VLM_TrustVerificationResultGetCertPath>("TrustVerificationResult.getCertPath", "self");
  table.Add<VLM_TrustVerificationResultDestroy>("TrustVerificationResult.destroy", "auto_dealloc_obj");

  // Gives the object number alone; no entry in this group supplies a generation number.
  table.Add<VLM_DisallowedChangeGetObjNum>("DisallowedChange.getObjNum", "self");
  table.Add<VLM_DisallowedChangeGetType>("DisallowedChange.getType", "self");
  table.Add<VLM_DisallowedChangeGetTypeAsString>("DisallowedChange.getTypeAsString", "self");
  table.Add<VLM_DisallowedChangeDestroy>("DisallowedChange.destroy", "auto_dealloc_obj");
}

}  // namespace velmora
