/*
 * Reads a CMS signature through OpenSSL and judges it against a digest. Parse comes first: it sets
 * the structure, a pointer to its one signer and, if found, that signer's certificate, and the
 * other methods read these three. VerifyDigest settles the algorithm, asks the caller's source for
 * the digest and lets CheckSignature tell an altered document from a forged signature. The views
 * handed out point into the OpenSSL structure, which copies of a Cms share, so they last only as
 * long as one of these copies.
 */
#include "sign/cms.h"

#include <openssl/cms.h>
#include <openssl/ess.h>

#include <algorithm>

#include "sign/der.h"

namespace corvex {
namespace {

constexpr char kRevocationArchive[] = "1.2.840.113583.1.1.8";
// Makes OpenSSL's search for an attribute fail unless there is exactly one, with one value.
constexpr int kOnlyOne = -3;

// ISO 32000-1, 12.8.3.3.2: revocation lists under tag 0 and OCSP responses under tag 1.
void ReadRevocationArchive(ByteView archive, ValidationData& data) {
  // The archive's own header comes off first. A part's first byte less 0xA0 is its tag: A0 gives
  // 0, A1 gives 1, and A2 gives 2 and is skipped.
  for (const ByteView part : der::Split(der::ContentOf(archive))) {
    const int tag = static_cast<unsigned char>(part.front()) - der::kContext;
    if (tag != 0 && tag != 1) continue;
    // Two headers come off, the context tag and the sequence within it. Each item keeps its own
    // header.
    for (const ByteView item : der::Split(der::ContentOf(der::ContentOf(part))))
      (tag == 0 ? data.crls : data.ocsp_responses).emplace_back(item);
  }
}

}  // namespace

// The function owns the bytes, so it can outlive the caller's buffer and be asked for more than
// one algorithm.
DigestSource DigestsOf(Bytes bytes) {
  return [bytes = std::move(bytes)](DigestAlgorithm algorithm) { return Digest(algorithm, bytes); };
}

std::optional<Cms> Cms::Parse(ByteView der, const Certificates& known) {
  Cms cms;
  cms.m_cms = FromDer(der, d2i_CMS_ContentInfo, CMS_ContentInfo_free);
  if (!cms.m_cms) return std::nullopt;
  STACK_OF(CMS_SignerInfo)* infos = CMS_get0_SignerInfos(cms.m_cms.get());
  // OpenSSL answers -1 for a CMS structure that is not signed data, so this refuses that as well
  // as none or several signers.
  if (sk_CMS_SignerInfo_num(infos) != 1) return std::nullopt;
  cms.m_info = sk_CMS_SignerInfo_value(infos, 0);
  // Without flags OpenSSL searches the embedded certificates as well as the known ones. The count
  // it answers is not needed, since the signer pointer below stays null if nothing matched.
  CMS_set1_signers_certs(cms.m_cms.get(), StackOf(known).get(), 0);
  X509* signer = nullptr;
  CMS_SignerInfo_get0_algs(cms.m_info, nullptr, &signer, nullptr, nullptr);
  // A certificate whose key cannot be decoded counts as missing, so the checks can rely on
  // m_signer having a usable key.
  if (signer && X509_get0_pubkey(signer)) cms.m_signer.emplace(signer);
  return cms;
}

Certificates Cms::certificates() const {
  Certificates all = TakeList(CMS_get1_certs(m_cms.get()));
  if (!m_signer) return all;
  Certificates ordered = m_signer->PathAmong(all);
  // What is on the path leaves the rest, so it is not listed twice. If the path is S, C and the
  // signature holds C, B, S, the answer is S, C, B.
  std::erase_if(all,
                [&](const Certificate& certificate) { return std::ranges::count(ordered, certificate) > 0; });
  ordered.insert(ordered.end(), all.begin(), all.end());
  return ordered;
}

ValidationData Cms::validation_data() const {
  ValidationData data{certificates()};
  STACK_OF(X509_CRL)* crls = CMS_get1_crls(m_cms.get());
  // The stack and its references belong to this method. Each pop hands one list to Own, a null
  // ends the loop, and the emptied stack is freed after it.
  while (const auto crl = Own(sk_X509_CRL_pop(crls), X509_CRL_free))
    data.crls.push_back(ToDer(crl.get(), i2d_X509_CRL));
  sk_X509_CRL_free(crls);
  const auto id = Own(OBJ_txt2obj(kRevocationArchive, true), ASN1_OBJECT_free);
  if (const void* archive = CMS_signed_get0_data_by_OBJ(m_info, id.get(), kOnlyOne, V_ASN1_SEQUENCE)) {
    try {
      // The data is filled in place, so what was read before an error stays in it.
      ReadRevocationArchive(ViewOf(static_cast<const ASN1_STRING*>(archive)), data);
    } catch (const Error&) {
      // A malformed archive is as good as none.
    }
  }
  return data;
}

Oid Cms::digest_algorithm() const {
  X509_ALGOR* algorithm = nullptr;
  CMS_SignerInfo_get0_algs(m_info, nullptr, nullptr, &algorithm, nullptr);
  return Oid(algorithm->algorithm);
}

ByteView Cms::signature_value() const {
  return ViewOf(CMS_SignerInfo_get0_signature(m_info));
}

std::optional<ByteView> Cms::content() const {
  ASN1_OCTET_STRING** content = CMS_get0_content(m_cms.get());
  // The outer pointer is null for a content type OpenSSL cannot handle, the inner one for a
  // detached signature.
  return content && *content ? std::optional(ViewOf(*content)) : std::nullopt;
}

bool Cms::IsTimestamp() const {
  return OBJ_obj2nid(CMS_get0_eContentType(m_cms.get())) == NID_id_smime_ct_TSTInfo && content();
}

// OpenSSL finds nothing if the attribute is missing, repeated, has several values or is not of
// this ASN.1 type.
ByteView Cms::SignedAttribute(int nid, int type) const {
  return ViewOf(
      static_cast<ASN1_STRING*>(CMS_signed_get0_data_by_OBJ(m_info, OBJ_nid2obj(nid), kOnlyOne, type)));
}

void Cms::VerifyDigest(const DigestSource& digests, const VerificationOptions& options,
                       SignerVerification& result) const {
  // Entered before any choice is made, so the result names the algorithm even if the check is
  // disabled or unsupported.
  result.digest_algorithm = digest_algorithm().AsDigest();
  if (!options.checks_digest) {
    result.digest_status = DigestStatus::kDisabled;
  } else if (result.digest_algorithm == DigestAlgorithm::kUnknown || !m_signer) {
    result.digest_status = DigestStatus::kUnsupported;
    result.unsupported.push_back(m_signer ? "The digest algorithm " + digest_algorithm().ToText()
                                          : "A signature without its signer's certificate");
  } else {
    // Only this branch asks for the digest, so nothing is hashed in vain. Strength is judged after
    // the signature holds, so kWeak never hides kAltered or kForged.
    result.digest_status = CheckSignature(digests(result.digest_algorithm));
    if (result.digest_status == DigestStatus::kVerified)
      result.digest_status = StatusOfStrength(result.digest_algorithm, options);
  }
}

DigestStatus Cms::CheckSignature(ByteView digest) const {
  // A negative count means no signed attributes at all: the value then signs the document's digest
  // directly, and any mismatch is reported as kAltered. A set that is present but empty counts 0
  // and fails below for want of a content type.
  if (CMS_signed_get_attr_count(m_info) < 0) {
    const bool fits = IsSignatureOver(digest, digest_algorithm().AsDigest(), signature_value(), *m_signer);
    return fits ? DigestStatus::kVerified : DigestStatus::kAltered;
  }
  const auto* type = static_cast<const ASN1_OBJECT*>(
      CMS_signed_get0_data_by_OBJ(m_info, OBJ_nid2obj(NID_pkcs9_contentType), kOnlyOne, V_ASN1_OBJECT));
  const bool names_its_type = type && OBJ_cmp(type, CMS_get0_eContentType(m_cms.get())) == 0;
  // This verifies the value over the signed attributes and not over the document. Until it holds,
  // the digest among them proves nothing, so the comparison with the document's digest has to come
  // last.
  if (CMS_SignerInfo_verify(m_info) != 1 || !names_its_type || !NamesItsCertificate())
    return DigestStatus::kForged;
  return SignedAttribute(NID_pkcs9_messageDigest, V_ASN1_OCTET_STRING) == digest ? DigestStatus::kVerified
                                                                                 : DigestStatus::kAltered;
}

// RFC 5035: if the signer names a certificate, no other one with the same key may stand in.
bool Cms::NamesItsCertificate() const {
  const auto first = FromDer(SignedAttribute(NID_id_smime_aa_signingCertificate, V_ASN1_SEQUENCE),
                             d2i_ESS_SIGNING_CERT, ESS_SIGNING_CERT_free);
  const auto second = FromDer(SignedAttribute(NID_id_smime_aa_signingCertificateV2, V_ASN1_SEQUENCE),
                              d2i_ESS_SIGNING_CERT_V2, ESS_SIGNING_CERT_V2_free);
  // The order matters: OpenSSL expects the signer's certificate at the front, which certificates()
  // sees to. With neither attribute present the check passes, because the last argument does not
  // require one.
  const Certificates all = certificates();
  return OSSL_ESS_check_signing_certs(first.get(), second.get(), StackOf(all).get(), false) > 0;
}

Bytes Cms::EmbeddedTimestamp() const {
  // Here -1 takes the first token even if there are more, unlike the strict search in the signed
  // attributes.
  const void* token =
      CMS_unsigned_get0_data_by_OBJ(m_info, OBJ_nid2obj(NID_id_smime_aa_timeStampToken), -1, V_ASN1_SEQUENCE);
  return Bytes(ViewOf(static_cast<const ASN1_STRING*>(token)));
}

Bytes Cms::WithTimestamp(ByteView token) const {
  // Copying a Cms would share the OpenSSL structure, so the way through DER makes a separate one
  // and this object stays unchanged.
  const Cms copy = Parse(ToDer(m_cms.get(), i2d_CMS_ContentInfo)).value();
  // A deletion shifts the later attributes, so each search starts from the beginning until no
  // token is left.
  for (int at; (at = CMS_unsigned_get_attr_by_NID(copy.m_info, NID_id_smime_aa_timeStampToken, -1)) >= 0;)
    X509_ATTRIBUTE_free(CMS_unsigned_delete_attr(copy.m_info, at));
  Require(CMS_unsigned_add1_attr_by_NID(copy.m_info, NID_id_smime_aa_timeStampToken, V_ASN1_SEQUENCE,
                                        token.data(), static_cast<int>(token.size())),
          "The timestamp cannot be added to the signature");
  return ToDer(copy.m_cms.get(), i2d_CMS_ContentInfo);
}

bool IsSignatureOver(ByteView digest, DigestAlgorithm algorithm, ByteView value, const Certificate& signer) {
  const auto context = Own(EVP_PKEY_CTX_new(X509_get0_pubkey(signer.get()), nullptr), EVP_PKEY_CTX_free);
  // The digest method makes RSA also check the algorithm named within the padding. Errors can be
  // negative, so only 1 counts as success.
  return context && EVP_PKEY_verify_init(context.get()) == 1 &&
         EVP_PKEY_CTX_set_signature_md(context.get(), MethodOf(algorithm)) == 1 &&
         EVP_PKEY_verify(context.get(), AsUnsigned(value), value.size(), AsUnsigned(digest), digest.size()) ==
             1;
}

DigestStatus StatusOfStrength(DigestAlgorithm algorithm, const VerificationOptions& options) {
  // Finding a collision takes about half the digest's bits: SHA-256 gives 32 * 8 / 2 = 128, SHA-1
  // gives 20 * 8 / 2 = 80.
  const int bits = EVP_MD_get_size(MethodOf(algorithm)) * 8 / 2;
  return options.AcceptsDigest(bits) ? DigestStatus::kVerified : DigestStatus::kWeak;
}

}  // namespace corvex
