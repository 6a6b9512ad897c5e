// Object identifiers, and the digest algorithms that they may name.
#pragma once

#include "sign/openssl.h"

namespace corvex {

enum class DigestAlgorithm { kSha256, kSha1, kSha384, kSha512, kRipemd160, kUnknown, kLast = kRipemd160 };

// As both OpenSSL and ISO 32000 spell it.
const char* NameOf(DigestAlgorithm algorithm);
DigestAlgorithm DigestAlgorithmNamed(std::string_view name);
const EVP_MD* MethodOf(DigestAlgorithm algorithm);
Bytes Digest(DigestAlgorithm algorithm, ByteView bytes);

class Oid {
 public:
  explicit Oid(const ASN1_OBJECT* object) : m_object(Own(OBJ_dup(object), ASN1_OBJECT_free)) {}
  static Oid FromComponents(const std::vector<uint32_t>& components);
  static Oid FromDigest(DigestAlgorithm algorithm);

  bool operator==(const Oid& other) const { return OBJ_cmp(get(), other.get()) == 0; }
  const ASN1_OBJECT* get() const { return m_object.get(); }
  int nid() const { return OBJ_obj2nid(get()); }
  std::vector<uint32_t> Components() const;
  // Its name, or its numbers with dots between them.
  std::string ToText(bool numbers_only = false) const;
  DigestAlgorithm AsDigest() const { return DigestAlgorithmNamed(OBJ_nid2sn(nid())); }

 private:
  std::shared_ptr<ASN1_OBJECT> m_object;
};

}  // namespace corvex
