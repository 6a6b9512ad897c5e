/*
 * Maps digest algorithms to their names and OpenSSL methods, and object identifiers to numbers and
 * text. The enumerator doubles as an index into one table of names, and hashing, method lookup and
 * identifiers by digest go through NameOf, which refuses an unknown algorithm.
 */
#include "sign/oid.h"

#include <algorithm>
#include <charconv>

namespace corvex {
namespace {

// Must keep the order of DigestAlgorithm, whose values are the indices here.
constexpr const char* kDigestNames[] = {"SHA256", "SHA1", "SHA384", "SHA512", "RIPEMD160"};

}  // namespace

const char* NameOf(DigestAlgorithm algorithm) {
  Require(algorithm != DigestAlgorithm::kUnknown, "The digest algorithm is not supported");
  return kDigestNames[static_cast<int>(algorithm)];
}

DigestAlgorithm DigestAlgorithmNamed(std::string_view name) {
  // A name that is not in the table gives the index one past its end, 5, which is kUnknown. The
  // case of letters counts.
  return static_cast<DigestAlgorithm>(std::ranges::find(kDigestNames, name) - kDigestNames);
}

const EVP_MD* MethodOf(DigestAlgorithm algorithm) {
  return EVP_get_digestbyname(NameOf(algorithm));
}

Bytes Digest(DigestAlgorithm algorithm, ByteView bytes) {
  return Hash(NameOf(algorithm), bytes);
}

Oid Oid::FromComponents(const std::vector<uint32_t>& components) {
  std::string text;
  for (const uint32_t component : components) text += Concat(text.empty() ? "" : ".", component);
  const bool has_fit_size = components.size() >= 2 && components.size() <= 128;
  const auto object = Own(has_fit_size ? OBJ_txt2obj(text.c_str(), true) : nullptr, ASN1_OBJECT_free);
  Require(object, "The numbers are no object identifier");
  return Oid(object.get());
}

Oid Oid::FromDigest(DigestAlgorithm algorithm) {
  return Oid(OBJ_nid2obj(EVP_MD_get_type(MethodOf(algorithm))));
}

std::vector<uint32_t> Oid::Components() const {
  const std::string text = ToText(true);
  std::vector<uint32_t> components;
  // Each round parses up to a dot and then steps over it: "1.2.840" gives 1, 2 and 840.
  for (const char *next = text.data(), *end = next + text.size(); next < end; ++next) {
    const auto [stop, error] = std::from_chars(next, end, components.emplace_back());
    Require(error == std::errc(), "A component of ", text, " does not fit 32 bits");
    next = stop;
  }
  return components;
}

std::string Oid::ToText(bool numbers_only) const {
  // The first call only measures. The second also writes a terminating zero, hence the size plus
  // one.
  std::string text(std::max(OBJ_obj2txt(nullptr, 0, get(), numbers_only), 0), '\0');
  OBJ_obj2txt(text.data(), static_cast<int>(text.size() + 1), get(), numbers_only);
  return text;
}

}  // namespace corvex
