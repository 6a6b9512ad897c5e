#pragma once

#include "sign/verification.h"

namespace corvex {

struct TrustQuestion {
  Certificate signer;
  Purpose purpose;
  ValidationData known;
  // When a timestamp says that the signature existed; without it the question is about now.
  std::optional<int64_t> time;
};

// Checks the path from the signer to a trusted certificate and its revocation, and enters what it finds.
void VerifyTrust(const TrustQuestion& question, const VerificationOptions& options,
                 SignerVerification& result);

}  // namespace corvex
