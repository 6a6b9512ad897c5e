/*
 * Builds a detached CMS signature from DER parts, with OpenSSL encoding the names, numbers and
 * identifiers. SignedAttributes makes the bytes to sign, and AssembleCms wraps the same bytes
 * together with the signature value and the certificates. A caller whose signer is elsewhere signs
 * between these two calls; SigningKey::SignDigest takes the same path with its own key. The
 * attributes must reach AssembleCms unchanged, or the value no longer fits them.
 */
#include "sign/cmsbuilder.h"

#include <openssl/pkcs12.h>
#include <openssl/provider.h>

#include <algorithm>

#include "sign/der.h"

namespace corvex {
namespace {

using namespace der;

// The value must already be one complete DER element; a set of one needs no sorting.
Bytes Attribute(int nid, ByteView value) {
  return Sequence(Identifier(nid), Element(kSet, value));
}

Bytes SerialNumberOf(const Certificate& certificate) {
  return ToDer(X509_get0_serialNumber(certificate.get()), i2d_ASN1_INTEGER);
}

Bytes IssuerOf(const Certificate& certificate) {
  return ToDer(X509_get_issuer_name(certificate.get()), i2d_X509_NAME);
}

// Empty parameters leave the field out altogether, which differs from an explicit NULL element.
Bytes AlgorithmIdentifier(const Oid& algorithm, ByteView parameters = {}) {
  return Sequence(ToDer(algorithm.get(), i2d_ASN1_OBJECT), parameters);
}

// RFC 4055. PSS is taken to use one digest throughout, and a salt of its size.
Bytes SignatureParameters(const Oid& signature_algorithm, const Oid& digest_algorithm) {
  int key_type = signature_algorithm.nid();
  if (key_type == NID_rsassaPss) {
    const Bytes digest = AlgorithmIdentifier(digest_algorithm, Element(kNull, {}));
    // With SHA-256 this says: digest SHA-256, mask function MGF1 with SHA-256, salt of 32 bytes.
    return Sequence(
        Element(kContext, digest), Element(kContext + 1, Sequence(Identifier(NID_mgf1), digest)),
        Element(kContext + 2, SmallInteger(EVP_MD_get_size(MethodOf(digest_algorithm.AsDigest())))));
  }
  // Reduces a combined algorithm to its key type, such as sha256WithRSAEncryption to
  // rsaEncryption. Plain rsaEncryption is no combination, so the lookup fails and leaves it as it
  // is. RSA then gets an explicit NULL, while ECDSA must have no parameters.
  OBJ_find_sigid_algs(key_type, nullptr, &key_type);
  return key_type == NID_rsaEncryption ? Element(kNull, {}) : Bytes();
}

Bytes SigningTimeAttribute() {
  return Attribute(NID_pkcs9_signingTime,
                   ToDer(Own(X509_gmtime_adj(nullptr, 0), ASN1_TIME_free).get(), i2d_ASN1_TIME));
}

// Many key files still hide their certificates with RC2, which OpenSSL keeps in a module.
bool LoadLegacyCiphers() {
  // Tried once, at first need, and the outcome is kept. The last argument keeps the default
  // provider available as a fallback, which loading another one would otherwise switch off.
  static OSSL_PROVIDER* const provider = OSSL_PROVIDER_try_load(nullptr, "legacy", true);
  return provider;
}

}  // namespace

Bytes SigningCertificateAttribute(const Certificate& signer, DigestAlgorithm algorithm) {
  // The first version has only SHA-1; the second does not name its default.
  const bool is_first = algorithm == DigestAlgorithm::kSha1;
  const Bytes name = is_first || algorithm == DigestAlgorithm::kSha256
                         ? ""
                         : AlgorithmIdentifier(Oid::FromDigest(algorithm));
  // Context tag 4 marks a directory name among the general names, which form a sequence of their
  // own.
  const Bytes issuer_serial =
      Sequence(Sequence(Element(kContext + 4, IssuerOf(signer))), SerialNumberOf(signer));
  const Bytes id = Sequence(name, Element(kOctets, Digest(algorithm, signer.Der())), issuer_serial);
  // The inner sequence is the list of certificate identifiers, here with one entry; the outer one
  // is the attribute's value.
  return Attribute(is_first ? NID_id_smime_aa_signingCertificate : NID_id_smime_aa_signingCertificateV2,
                   Sequence(Sequence(id)));
}

Bytes SignedAttributes(ByteView digest, ByteView further) {
  Require(!digest.empty(), "The digest is empty");
  std::vector<Bytes> attributes{Attribute(NID_pkcs9_contentType, Identifier(NID_pkcs7_data)),
                                Attribute(NID_pkcs9_messageDigest, Element(kOctets, digest))};
  // An attribute starts with 0x30 and a set with 0x31, so the first byte tells the two forms
  // apart. If `further` is empty, only the two attributes above remain.
  for (const ByteView attribute : Split(further.starts_with(kSet) ? ContentOf(further) : further)) {
    Require(FromDer(attribute, d2i_X509_ATTRIBUTE, X509_ATTRIBUTE_free),
            "The custom attributes are no CMS attributes");
    attributes.emplace_back(attribute);
  }
  // The result keeps the tag 0x31, since the signature is made over the set in this form.
  return SetOf(std::move(attributes));
}

Bytes AssembleCms(const Certificate& signer, const Certificates& chain, const Oid& digest_algorithm,
                  const Oid& signature_algorithm, ByteView signature_value, ByteView signed_attributes) {
  Require(signed_attributes.starts_with(kSet), "The signed attributes are not a set");
  Require(!signature_value.empty(), "The signature value is empty");
  std::vector<Bytes> certificates{signer.Der()};
  for (const Certificate& certificate : chain) certificates.push_back(certificate.Der());
  // Inside the signer info the attributes stand under 0xA0 in place of 0x31. Their content is not
  // touched, so a verifier can put the set tag back and get the signed bytes. Version 1 goes with
  // naming the signer by issuer and serial number.
  const Bytes signer_info = Sequence(
      SmallInteger(1), Sequence(IssuerOf(signer), SerialNumberOf(signer)),
      AlgorithmIdentifier(digest_algorithm), Element(kContext, ContentOf(signed_attributes)),
      AlgorithmIdentifier(signature_algorithm, SignatureParameters(signature_algorithm, digest_algorithm)),
      Element(kOctets, signature_value));
  // The content sequence holds only its type, which makes the signature detached. SetOf drops
  // equal certificates, so the signer's may be in the chain too, as it is when SignDigest calls.
  const Bytes signed_data =
      Sequence(SmallInteger(1), SetOf({AlgorithmIdentifier(digest_algorithm)}),
               Sequence(Identifier(NID_pkcs7_data)), SetOf(certificates, kContext), SetOf({signer_info}));
  return Sequence(Identifier(NID_pkcs7_signed), Element(kContext, signed_data));
}

SigningKey::SigningKey(ByteView pkcs12, const std::string& password) {
  const auto file = FromDer(pkcs12, d2i_PKCS12, PKCS12_free);
  Require(file, "The data is not a PKCS #12 key file");
  EVP_PKEY* key = nullptr;
  X509* own = nullptr;
  STACK_OF(X509)* others = nullptr;
  RequireNoNul(password, "The key file's password");
  const auto parse = [&] { return PKCS12_parse(file.get(), password.c_str(), &key, &own, &others); };
  // The second try runs only if the first fails and the legacy ciphers load. A wrong password
  // takes this way too and fails twice.
  const bool is_open = parse() || (LoadLegacyCiphers() && parse());
  // The key and certificates get their owners before the checks below, so that an exception frees
  // them.
  m_key = Own(key, EVP_PKEY_free);
  m_certificates = TakeList(others);
  const auto certificate = Own(own, X509_free);
  Require(is_open, "The key file cannot be opened; its password may be wrong");
  Require(key && certificate, "The key file lacks a private key or its certificate");
  // SignatureAlgorithm treats whatever is not RSA as an elliptic curve key, so other types must
  // stop here.
  Require(EVP_PKEY_is_a(key, "RSA") || EVP_PKEY_is_a(key, "EC"), "Only RSA and ECDSA keys can sign");
  // The key's own certificate must be in front, where certificate() looks for it.
  m_certificates.emplace(m_certificates.begin(), own);
}

size_t SigningKey::MaxCmsSize() const {
  // The issuer's name counts twice, for the signer info and the signing-certificate attribute;
  // 1024 bytes are for the rest. A 256-byte RSA signature, a 100-byte name and two certificates of
  // 1000 bytes give 1024 + 256 + 200 + 2000 = 3480.
  size_t size = 1024 + EVP_PKEY_get_size(m_key.get()) + 2 * IssuerOf(certificate()).size();
  for (const Certificate& certificate : m_certificates) size += certificate.Der().size();
  return size;
}

Oid SigningKey::SignatureAlgorithm(DigestAlgorithm algorithm) const {
  int nid = NID_rsaEncryption;
  // RSA keeps the plain key algorithm, as the signer info names the digest separately. For ECDSA
  // the lookup replaces it with the combined one, such as ecdsa-with-SHA256.
  Require(EVP_PKEY_is_a(m_key.get(), "RSA") ||
              OBJ_find_sigid_by_algs(&nid, Oid::FromDigest(algorithm).nid(), EVP_PKEY_EC),
          "ECDSA cannot sign with ", NameOf(algorithm));
  return Oid(OBJ_nid2obj(nid));
}

Bytes SigningKey::SignDigest(ByteView digest, DigestAlgorithm algorithm, bool pades) const {
  Require(std::ssize(digest) == EVP_MD_get_size(MethodOf(algorithm)), "The digest does not have the size of ",
          NameOf(algorithm));
  const Oid signature_algorithm = SignatureAlgorithm(algorithm);
  const Bytes attributes = SignedAttributes(
      digest, pades ? SigningCertificateAttribute(certificate(), algorithm) : SigningTimeAttribute());
  const auto context = Own(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  Bytes value(EVP_PKEY_get_size(m_key.get()), '\0');
  size_t size = value.size();
  // OpenSSL hashes the attributes itself; the document's digest is signed only as one of them.
  Require(EVP_DigestSignInit(context.get(), nullptr, MethodOf(algorithm), nullptr, m_key.get()) == 1 &&
              EVP_DigestSign(context.get(), Writable(value), &size, AsUnsigned(attributes),
                             attributes.size()) == 1,
          "The key cannot sign with ", NameOf(algorithm));
  // An ECDSA value is DER and often shorter than the key's maximum, so the unused end is cut off.
  value.resize(size);
  return AssembleCms(certificate(), m_certificates, Oid::FromDigest(algorithm), signature_algorithm, value,
                     attributes);
}

}  // namespace corvex
