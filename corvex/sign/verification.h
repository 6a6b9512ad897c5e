// What a verification is asked to do, and what it finds.
#pragma once

#include <optional>

#include "sign/certificate.h"

namespace corvex {

enum class SecurityLevel { kCompatible, kStrict, kLast = kStrict };
// The bits of the trust flags.
enum class Purpose { kApproval = 1, kCertification = 2, kTimestamp = 4 };

struct VerificationOptions {
  struct Anchor {
    Certificate certificate;
    int purposes;
  };

  // Flags that are not a combination of purposes trust for all of them.
  void Trust(const Certificates& certificates, int flags = 0);
  Certificates TrustedFor(Purpose purpose) const;
  // In the bits of security that OpenSSL ascribes to them.
  bool AcceptsDigest(int bits) const { return bits >= (level == SecurityLevel::kStrict ? 112 : 60); }
  bool AcceptsKey(int bits) const { return bits >= (level == SecurityLevel::kStrict ? 112 : 80); }

  SecurityLevel level = SecurityLevel::kCompatible;
  std::vector<Anchor> anchors;
  bool checks_modifications = true, checks_digest = true, checks_trust = true;
  bool fetches_crls = true, asks_ocsp = true;
  std::string proxy_prefix;
};

enum class DocumentStatus { kNoError, kUnsigned, kBadByteRanges, kCorruptContents, kCorruptFile };
enum class DigestStatus { kVerified, kAltered, kForged, kWeak, kUnsupported, kDisabled, kNotChecked };
enum class TrustStatus {
  kVerified,
  kUntrusted,
  kRevoked,
  kExpired,
  kRevocationUnknown,
  kDisabled,
  kNotChecked
};
enum class PermissionsStatus { kUnmodified, kAllowedChanges, kDisallowedChanges, kDisabled, kNotChecked };
enum class TimeSource { kCurrent, kTimestamp };
enum class ChangeType {
  kFormFilled,
  kSigned,
  kAnnotation,
  kLockedField,
  kFormStructure,
  kPage,
  kPageTree,
  kOther
};

const char* TextOf(DocumentStatus status);
const char* TextOf(DigestStatus status);
const char* TextOf(TrustStatus status);
const char* TextOf(PermissionsStatus status);
const char* TextOf(ChangeType type);

struct DisallowedChange {
  bool operator==(const DisallowedChange&) const = default;

  int object_number;
  ChangeType type;
};

// What it takes to judge a certificate without the network.
struct ValidationData {
  void Add(const ValidationData& other);

  Certificates certificates;
  std::vector<Bytes> crls, ocsp_responses;
};

struct TimestampVerification;

struct TrustVerification {
  bool IsVerified() const { return status == TrustStatus::kVerified; }

  TrustStatus status = TrustStatus::kUntrusted;
  std::string text;
  int64_t time = 0;
  TimeSource time_source = TimeSource::kCurrent;
  // From the signer up.
  Certificates path;
  // What the verdict rests on, and whether that covers each certificate that can be revoked.
  ValidationData evidence;
  bool has_all_evidence = true;
  std::shared_ptr<const TimestampVerification> timestamp;
};

// What the verifications of signatures and of timestamps share.
struct SignerVerification {
  DigestStatus digest_status = DigestStatus::kNotChecked;
  DigestAlgorithm digest_algorithm = DigestAlgorithm::kUnknown;
  TrustStatus trust_status = TrustStatus::kNotChecked;
  std::optional<TrustVerification> trust;
  std::vector<std::string> unsupported;
};

struct TimestampVerification : SignerVerification {
  bool IsVerified() const;
  // The text of the first check that was made and failed; empty if none did.
  std::string Failure() const;

  DigestStatus imprint_status = DigestStatus::kNotChecked;
  DigestAlgorithm imprint_algorithm = DigestAlgorithm::kUnknown;
  int64_t time = 0;
};

}  // namespace corvex
