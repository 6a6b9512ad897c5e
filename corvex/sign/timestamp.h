// Timestamps (RFC 3161).
#pragma once

#include "sign/cms.h"

namespace corvex {

struct TimestampResult {
  bool is_success = false;
  std::string text;
  std::optional<TimestampVerification> verification;
  // The token, or the signature that it has been put into. Empty after a failure.
  Bytes data;
};

struct TimestampAuthority {
  // A failure to get a token that the options accept is a result, not an error.
  TimestampResult Stamp(const DigestSource& digests, DigestAlgorithm algorithm,
                        const VerificationOptions& options) const;
  TimestampResult Test(const VerificationOptions& options) const;
  TimestampResult StampSignature(const Cms& signature, const VerificationOptions& options) const;

  std::string url, user, password;
  bool uses_nonce = true;
};

TimestampVerification VerifyTimestamp(ByteView token, const DigestSource& digests, ValidationData known,
                                      const VerificationOptions& options);
// What a token claims; 0 if it is none.
int64_t TimeOfTimestamp(ByteView token);

}  // namespace corvex
