/*
 * Supplies the operations that go with the verification types: storing and selecting trust
 * anchors, wording the statuses, merging validation data and summing up a timestamp. An anchor is
 * stored with a mask of purposes, and a later question about one purpose picks the anchors whose
 * mask has its bit. The texts are found by using the enumerator's value as an index, so the tables
 * here and the enums in the header must keep the same order.
 */
#include "sign/verification.h"

#include <algorithm>

namespace corvex {
namespace {

// The sum of the purpose bits, 1 + 2 + 4. A new bit has to be added here too, or Trust would take
// masks that hold it for out of range.
constexpr int kAllPurposes = 7;

// Drops duplicates within the added items as well, because each one is looked for in the list as
// it has grown so far.
template <class T>
void AddMissing(std::vector<T>& list, const std::vector<T>& more) {
  for (const T& item : more) {
    if (std::ranges::find(list, item) == list.end()) list.push_back(item);
  }
}

}  // namespace

// Flags of 3 are stored as 3, approval and certification, while 0, -1 and 8 are all stored as 7.
// Repeated calls append.
void VerificationOptions::Trust(const Certificates& certificates, int flags) {
  for (const Certificate& certificate : certificates)
    anchors.push_back({certificate, flags > 0 && flags <= kAllPurposes ? flags : kAllPurposes});
}

Certificates VerificationOptions::TrustedFor(Purpose purpose) const {
  Certificates trusted;
  for (const Anchor& anchor : anchors) {
    // An anchor with purposes 5 matches kApproval (1) and kTimestamp (4), but not kCertification
    // (2).
    if (anchor.purposes & static_cast<int>(purpose)) trusted.push_back(anchor.certificate);
  }
  return trusted;
}

const char* TextOf(DocumentStatus status) {
  // kBadByteRanges has the value 2 and so takes the third text. The index is not checked, so a new
  // enumerator needs its text at the same place.
  constexpr const char* kTexts[] = {
      "No error", "The field is not signed", "The byte ranges do not fit the file",
      "The signature's contents cannot be read", "The signed revision cannot be read"};
  return kTexts[static_cast<int>(status)];
}

const char* TextOf(DigestStatus status) {
  constexpr const char* kTexts[] = {"The digest is verified",
                                    "The signed bytes have been altered",
                                    "The signature value is not the signer's",
                                    "The digest algorithm is too weak",
                                    "The signature's format is not supported",
                                    "Digest verification is disabled",
                                    "The digest was not checked"};
  return kTexts[static_cast<int>(status)];
}

const char* TextOf(TrustStatus status) {
  constexpr const char* kTexts[] = {"The signer is trusted",
                                    "The signer is not trusted",
                                    "A certificate has been revoked",
                                    "A certificate has expired or is not yet valid",
                                    "Whether a certificate has been revoked is unknown",
                                    "Trust verification is disabled",
                                    "Trust was not checked"};
  return kTexts[static_cast<int>(status)];
}

const char* TextOf(PermissionsStatus status) {
  constexpr const char* kTexts[] = {"The document is unmodified", "The document has only allowed changes",
                                    "The document has disallowed changes",
                                    "Modification verification is disabled",
                                    "Modifications were not checked"};
  return kTexts[static_cast<int>(status)];
}

const char* TextOf(ChangeType type) {
  constexpr const char* kTexts[] = {"A form field was filled",
                                    "A signature was added",
                                    "An annotation was added, changed or removed",
                                    "A locked field was changed",
                                    "A form field was added, redefined or removed",
                                    "A page was changed",
                                    "Pages were added, moved or removed",
                                    "Another part of the document was changed"};
  return kTexts[static_cast<int>(type)];
}

void ValidationData::Add(const ValidationData& other) {
  AddMissing(certificates, other.certificates);
  AddMissing(crls, other.crls);
  AddMissing(ocsp_responses, other.ocsp_responses);
}

bool TimestampVerification::IsVerified() const {
  // A check that was disabled or never made also yields false here.
  return digest_status == DigestStatus::kVerified && imprint_status == DigestStatus::kVerified &&
         trust_status == TrustStatus::kVerified;
}

std::string TimestampVerification::Failure() const {
  for (const DigestStatus status : {digest_status, imprint_status}) {
    // A disabled check is passed over, so that the trust check below still has its say.
    if (status != DigestStatus::kVerified && status != DigestStatus::kDisabled) return TextOf(status);
  }
  if (trust_status == TrustStatus::kVerified || trust_status == TrustStatus::kDisabled) return {};
  return trust ? trust->text : TextOf(trust_status);
}

}  // namespace corvex
