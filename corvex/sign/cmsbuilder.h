// Makes CMS signatures (RFC 5652), in one step with a key or in steps around a signer elsewhere.
#pragma once

#include "base/resource.h"
#include "sign/certificate.h"

namespace corvex {

// The signing-certificate attribute that PAdES asks for (RFC 5035).
Bytes SigningCertificateAttribute(const Certificate& signer, DigestAlgorithm algorithm);
// The exact bytes to sign. `further` holds attributes one after another, or a set of them.
Bytes SignedAttributes(ByteView digest, ByteView further);
Bytes AssembleCms(const Certificate& signer, const Certificates& chain, const Oid& digest_algorithm,
                  const Oid& signature_algorithm, ByteView signature_value, ByteView signed_attributes);

// A private key with its certificates. It is what a signature handler is.
class SigningKey final : public Resource {
 public:
  SigningKey(ByteView pkcs12, const std::string& password);

  const Certificate& certificate() const { return m_certificates.front(); }
  // The most that SignDigest answers.
  size_t MaxCmsSize() const;
  // PAdES binds the certificate and leaves the time to the signature dictionary.
  Bytes SignDigest(ByteView digest, DigestAlgorithm algorithm, bool pades) const;

 private:
  Oid SignatureAlgorithm(DigestAlgorithm algorithm) const;

  std::shared_ptr<EVP_PKEY> m_key;
  Certificates m_certificates;
};

}  // namespace corvex
