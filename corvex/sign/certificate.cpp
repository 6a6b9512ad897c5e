/*
 * Wraps OpenSSL's X.509 objects in value types that manage their references. Bytes become
 * certificates through ReadAll, names and extensions are copied out into plain structs, and
 * PathAmong orders loose certificates into a chain. StackOf, ListOf and TakeList pass lists to and
 * from OpenSSL and differ in who owns what.
 */
#include "sign/certificate.h"

#include <algorithm>

namespace corvex {
namespace {

std::string Utf8Of(const ASN1_STRING* string) {
  unsigned char* utf8 = nullptr;
  const int size = ASN1_STRING_to_UTF8(&utf8, string);
  // A negative size means that the conversion failed and utf8 is still null, so the raw bytes are
  // used. The text is copied before OPENSSL_free releases the buffer.
  const std::string text(size < 0 ? ViewOf(string) : AsView(utf8, size));
  OPENSSL_free(utf8);
  return EncodeUtf8(DecodeUtf8(text));
}

}  // namespace

DistinguishedName::DistinguishedName(const X509_NAME* name) {
  for (int i = 0; i < X509_NAME_entry_count(name); ++i) {
    const X509_NAME_ENTRY* entry = X509_NAME_get_entry(name, i);
    attributes.push_back({Oid(X509_NAME_ENTRY_get_object(entry)), Utf8Of(X509_NAME_ENTRY_get_data(entry))});
  }
}

std::vector<std::string> DistinguishedName::ValuesOf(const Oid& type) const {
  std::vector<std::string> values;
  for (const NameAttribute& attribute : attributes) {
    if (attribute.type == type) values.push_back(attribute.value);
  }
  return values;
}

Certificate::Certificate(X509* certificate) : m_certificate(Own(certificate, X509_free)) {
  // Own will free one reference at the end, so this adds one and leaves the caller's untouched.
  // The pointer must not be null.
  X509_up_ref(certificate);
}

Certificates Certificate::ReadAll(ByteView bytes) {
  Certificates all;
  for (const Bytes& der : WithoutPem(bytes)) {
    // Each block is tried as a certificate first, then as a signed PKCS #7 bundle; a block that is
    // neither is skipped.
    if (const auto single = FromDer(der, d2i_X509, X509_free)) {
      all.emplace_back(single.get());
    } else if (const auto bundle = FromDer(der, d2i_PKCS7, PKCS7_free);
               bundle && PKCS7_type_is_signed(bundle.get()) && bundle->d.sign) {
      std::ranges::copy(ListOf(bundle->d.sign->cert), std::back_inserter(all));
    }
  }
  return all;
}

Certificates Certificate::ReadSome(ByteView bytes) {
  Certificates all = ReadAll(bytes);
  Require(!all.empty(), "The data holds no certificate");
  return all;
}

std::string Certificate::Name() const {
  const std::vector<std::string> names = Subject().ValuesOf(Oid(OBJ_nid2obj(NID_commonName)));
  // Of several common names the last counts: CN=A, CN=B gives "B".
  if (!names.empty()) return names.back();
  return Printed(
      [&](BIO* out) { X509_NAME_print_ex(out, X509_get_subject_name(get()), 0, XN_FLAG_RFC2253); });
}

std::vector<Extension> Certificate::Extensions() const {
  std::vector<Extension> extensions;
  for (int i = 0; i < X509_get_ext_count(get()); ++i) {
    X509_EXTENSION* extension = X509_get_ext(get(), i);
    const Oid id(X509_EXTENSION_get_object(extension));
    const std::string value =
        Printed([&](BIO* out) { X509V3_EXT_print(out, extension, X509V3_EXT_DUMP_UNKNOWN, 0); });
    extensions.push_back({id, X509_EXTENSION_get_critical(extension) != 0,
                          Bytes(ViewOf(X509_EXTENSION_get_data(extension))),
                          Concat(id.ToText(), ": ", Trimmed(value))});
  }
  return extensions;
}

std::string Certificate::Fingerprint(DigestAlgorithm algorithm) const {
  const Bytes digest = Digest(algorithm, Der());
  // Every byte takes two digits and a colon, with the terminator in place of the last colon: 32
  // bytes need 96 characters.
  char text[3 * EVP_MAX_MD_SIZE];
  OPENSSL_buf2hexstr_ex(text, sizeof text, nullptr, AsUnsigned(digest), digest.size(), ':');
  return text;
}

std::string Certificate::ToText() const {
  return Printed([&](BIO* out) { X509_print_ex(out, get(), XN_FLAG_ONELINE & ~ASN1_STRFLGS_ESC_MSB, 0); });
}

Certificates Certificate::PathAmong(const Certificates& candidates) const {
  constexpr size_t kMaxLength = 32;
  Certificates path{*this};
  const auto is_next = [&](const Certificate& candidate) {
    // path.back() is the latest link, so each round looks for its issuer. The count keeps a
    // certificate from coming twice, which ends the path at a self-signed root and breaks loops.
    return X509_check_issued(candidate.get(), path.back().get()) == X509_V_OK &&
           std::ranges::count(path, candidate) == 0;
  };
  while (path.size() < kMaxLength) {
    const auto issuer = std::ranges::find_if(candidates, is_next);
    if (issuer == candidates.end()) break;
    path.push_back(*issuer);
  }
  return path;
}

std::shared_ptr<STACK_OF(X509)> StackOf(const Certificates& certificates) {
  // Frees the stack but not the certificates, which are pushed without references of their own.
  const std::shared_ptr<STACK_OF(X509)> stack(sk_X509_new_null(),
                                              [](STACK_OF(X509) * done) { sk_X509_free(done); });
  for (const Certificate& certificate : certificates) sk_X509_push(stack.get(), certificate.get());
  return stack;
}

Certificates ListOf(const STACK_OF(X509) * stack) {
  Certificates list;
  // A null stack has size -1 in OpenSSL and gives an empty list.
  for (int i = 0; i < sk_X509_num(stack); ++i) list.emplace_back(sk_X509_value(stack, i));
  return list;
}

Certificates TakeList(STACK_OF(X509) * stack) {
  // ListOf takes its references first; freeing the stack before it would leave dangling pointers.
  Certificates list = ListOf(stack);
  sk_X509_pop_free(stack, X509_free);
  return list;
}

}  // namespace corvex
