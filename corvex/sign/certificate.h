// X.509 certificates (RFC 5280) and their parts.
#pragma once

#include "sign/oid.h"

namespace corvex {

struct NameAttribute {
  Oid type;
  std::string value;
};

struct DistinguishedName {
  explicit DistinguishedName(const X509_NAME* name);

  std::vector<std::string> ValuesOf(const Oid& type) const;
  bool Has(const Oid& type) const { return !ValuesOf(type).empty(); }

  std::vector<NameAttribute> attributes;
};

struct Extension {
  Oid id;
  bool is_critical;
  // The DER within its octet string.
  Bytes value;
  std::string text;
};

class Certificate;
using Certificates = std::vector<Certificate>;

class Certificate {
 public:
  // Takes a reference of its own.
  explicit Certificate(X509* certificate);
  // Those of a certificate or a PKCS #7 bundle, in DER or PEM; none if it is neither.
  static Certificates ReadAll(ByteView bytes);
  // The same, but none is an error.
  static Certificates ReadSome(ByteView bytes);
  static Certificate Read(ByteView bytes) { return ReadSome(bytes).front(); }

  bool operator==(const Certificate& other) const { return X509_cmp(get(), other.get()) == 0; }
  X509* get() const { return m_certificate.get(); }
  Bytes Der() const { return ToDer(get(), i2d_X509); }

  DistinguishedName Issuer() const { return DistinguishedName(X509_get_issuer_name(get())); }
  DistinguishedName Subject() const { return DistinguishedName(X509_get_subject_name(get())); }
  // The subject's common name, or else all of its name.
  std::string Name() const;
  int64_t NotBefore() const { return UnixTimeOf(X509_get0_notBefore(get())); }
  int64_t NotAfter() const { return UnixTimeOf(X509_get0_notAfter(get())); }
  // As it is stored: 2 for version 3.
  int64_t RawVersion() const { return X509_get_version(get()); }
  ByteView SerialNumber() const { return ViewOf(X509_get0_serialNumber(get())); }
  std::vector<Extension> Extensions() const;
  // "AB:CD:…"
  std::string Fingerprint(DigestAlgorithm algorithm) const;
  std::string ToText() const;

  // This one, its issuer among `candidates`, and so on. It goes by names and checks nothing.
  Certificates PathAmong(const Certificates& candidates) const;

 private:
  std::shared_ptr<X509> m_certificate;
};

// The list must outlive the stack.
std::shared_ptr<STACK_OF(X509)> StackOf(const Certificates& certificates);
Certificates ListOf(const STACK_OF(X509) * stack);
// The same for a stack that is the caller's to free.
Certificates TakeList(STACK_OF(X509) * stack);

}  // namespace corvex
