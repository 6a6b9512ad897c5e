// Certificates and revocation data that are kept in documents.
#pragma once

#include "sign/verify.h"

namespace corvex {

// The document security store (ISO 32000-2, 12.8.4.3).
ValidationData ReadSecurityStore(Document& document);
// Adds what the verification of the field rested on. False, with nothing added, if that would not suffice
// offline.
bool EnableOfflineVerification(const SignatureField& field, const SignatureVerification& verification);

// Those under /Cert and /Certs anywhere in an FDF file that exchanges certificates; none is an error.
Certificates ReadTrustList(Document& fdf);

}  // namespace corvex
