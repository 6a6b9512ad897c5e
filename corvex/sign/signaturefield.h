// Signature fields and their signature dictionaries (ISO 32000-2, 12.7.5.5 and 12.8).
#pragma once

#include "forms/field.h"
#include "sdf/entry.h"
#include "sign/cms.h"

namespace corvex {

enum class SubFilter {
  kPkcs7Detached,
  kX509RsaSha1,
  kPkcs7Sha1,
  kCadesDetached,
  kRfc3161,
  kUnknown,
  kAbsent,
  kLast = kRfc3161
};
// Table 257. The codes are the values of /P.
enum class DocumentPermissions { kUnrestricted, kNoChanges, kFillAndSign, kAnnotate, kLast = kAnnotate };
enum class LockAction { kAll, kInclude, kExclude, kLast = kExclude };

inline constexpr EnumEntry<SubFilter, 5> kSubFilter{
    "SubFilter",
    {"adbe.pkcs7.detached", "adbe.x509.rsa_sha1", "adbe.pkcs7.sha1", "ETSI.CAdES.detached", "ETSI.RFC3161"},
    SubFilter::kAbsent,
    SubFilter::kUnknown};

struct ByteRange {
  size_t offset, size;
};

// Where a signature stands in a file: it covers the bytes before `end`, except for its own hexadecimal
// string.
struct SignedSpan {
  // The most bytes that the string can hold.
  size_t room() const { return (gap_end - gap_start - 2) / 2; }

  size_t gap_start, gap_end, end;
};

class SignatureField : public ObjView {
 public:
  explicit SignatureField(const Field& field);
  static std::vector<SignatureField> All(Document& document);

  Field field() const { return Field(obj()); }
  // Missing until a signature has been prepared.
  Obj dictionary() const;
  // Whether its contents are more than the room for a signature.
  bool IsSigned() const;
  bool IsCertification() const { return Transform("DocMDP").Exists(); }
  bool IsVisible() const;
  SubFilter sub_filter() const;
  Date SigningTime() const;

  // What it permits by certifying or by its lock.
  DocumentPermissions permissions() const;
  std::vector<std::string> LockedFields() const;
  void SetLock(LockAction action, const std::vector<std::string>& names) const;

  // The seed values (table 237), which signing follows.
  void UseSubFilter(SubFilter sub_filter, bool is_mandatory) const;
  void PreferDigest(DigestAlgorithm algorithm, bool is_mandatory) const;
  SubFilter SubFilterToSignWith() const;
  DigestAlgorithm PreferredDigest() const;

  std::vector<ByteRange> ByteRanges() const;
  // In the file as it was opened or last saved; nothing if the ranges do not fit that.
  std::optional<SignedSpan> Span() const;
  DigestSource Digests(const SignedSpan& span) const;
  Bytes Contents() const;
  // An error if it holds none.
  Cms ReadCms() const;
  // Those of /Cert, or else those of its CMS signature; the signer's first.
  Certificates certificates() const;
  Certificate Signer() const;

 private:
  Obj Transform(std::string_view method) const;
  void Seed(const char* key, const Name& name, int flag, bool is_mandatory) const;
  void RequireUnsigned() const;
};

CORVEX_MARSHAL_RECORD(SignatureField, VLM_DigitalSignatureField);

DocumentPermissions Stricter(DocumentPermissions a, DocumentPermissions b);
// The strictest of the document's signatures.
DocumentPermissions PermissionsOf(Document& document);
bool HasSignatures(Document& document);

}  // namespace corvex
