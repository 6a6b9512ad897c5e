// Whether a certificate has been revoked, by revocation lists (RFC 5280) and OCSP (RFC 6960).
#pragma once

#include "sign/verification.h"

namespace corvex {

struct Revocation {
  // kUnchecked: there was nothing to go by, and nobody to ask or no leave to ask.
  enum class State { kUnchecked, kUnknown, kGood, kRevoked };

  State state = State::kUnchecked;
  // When it was revoked.
  int64_t time = 0;
  // The one list or response that says so.
  ValidationData evidence;
};

// Whether the certificate says where to ask.
bool CanBeRevoked(const Certificate& certificate);

// Goes by the `known` data and, as the options allow, by the addresses in the certificate, which must
// therefore be a trusted one's. Good means that the evidence was still fresh at `time`, or is younger.
Revocation CheckRevocation(const Certificate& certificate, const Certificate& issuer, int64_t time,
                           const ValidationData& known, const VerificationOptions& options);

}  // namespace corvex
