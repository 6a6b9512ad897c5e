#pragma once

#include <functional>

#include "sign/verification.h"

struct CMS_ContentInfo_st;
struct CMS_SignerInfo_st;

namespace corvex {

// The digest of what was signed, by whichever algorithm the signature turns out to use.
using DigestSource = std::function<Bytes(DigestAlgorithm)>;
DigestSource DigestsOf(Bytes bytes);

// A CMS signature with one signer (RFC 5652).
class Cms {
 public:
  // Nothing if the bytes do not begin with one. The signer's certificate may also be among the `known`.
  static std::optional<Cms> Parse(ByteView der, const Certificates& known = {});

  // Nothing if its certificate is missing.
  const std::optional<Certificate>& signer() const { return m_signer; }
  // The signer's comes first.
  Certificates certificates() const;
  // The certificates, and the revocation data that the signer put in.
  ValidationData validation_data() const;
  Oid digest_algorithm() const;
  ByteView signature_value() const;
  // What it holds of what was signed; nothing for a detached signature.
  std::optional<ByteView> content() const;
  bool IsTimestamp() const;

  // Checks the digest and the signature value, and enters what it finds.
  void VerifyDigest(const DigestSource& digests, const VerificationOptions& options,
                    SignerVerification& result) const;

  // The token over the signature value (RFC 3161, appendix A); empty if there is none.
  Bytes EmbeddedTimestamp() const;
  // The whole signature anew, with this token in place of any other.
  Bytes WithTimestamp(ByteView token) const;

 private:
  DigestStatus CheckSignature(ByteView digest) const;
  bool NamesItsCertificate() const;
  ByteView SignedAttribute(int nid, int type) const;

  std::shared_ptr<CMS_ContentInfo_st> m_cms;
  CMS_SignerInfo_st* m_info = nullptr;
  std::optional<Certificate> m_signer;
};

// Whether `value` is the certificate's signature directly over the digest.
bool IsSignatureOver(ByteView digest, DigestAlgorithm algorithm, ByteView value, const Certificate& signer);
// kVerified, unless the options find the algorithm too weak.
DigestStatus StatusOfStrength(DigestAlgorithm algorithm, const VerificationOptions& options);

}  // namespace corvex
