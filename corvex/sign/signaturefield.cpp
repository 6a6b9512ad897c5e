/*
 * Reads and sets up signature fields: their contents, byte ranges, permissions, locks and seed
 * values. Span checks the byte ranges against the file itself, and Digests then hashes what they
 * cover, while Contents supplies the bytes that ReadCms, Signer and certificates parse. Wishes and
 * locks live in the field and can be changed only until it is signed. Permissions are combined by
 * Stricter, first within one field and then over the signed fields of the document.
 */
#include "sign/signaturefield.h"

#include "annots/annot.h"
#include "base/mupdf.h"
#include "sdf/storedfile.h"
#include "sign/timestamp.h"

namespace corvex {
namespace {

constexpr EnumEntry<LockAction, 3> kLockAction{"Action", {"All", "Include", "Exclude"}};
// The bits of a seed value dictionary's /Ff.
constexpr int kSubFilterFlag = 2, kDigestMethodFlag = 7;
// 8 MiB. Span refuses a larger gap before reading it into memory.
constexpr size_t kMaxGap = 8 << 20;

ByteSourcePtr FileOf(Document& document) {
  return document.Attached<Storage>().file.bytes;
}

// Nothing unless the text is one hexadecimal string and nothing else.
std::optional<Bytes> ReadHexString(ByteView text) {
  if (text.size() < 2 || text.front() != '<' || text.back() != '>') return std::nullopt;
  Bytes bytes;
  bool is_high = true;
  for (const unsigned char digit : text.substr(1, text.size() - 2)) {
    // White space is allowed between the digits of a hexadecimal string.
    if (std::isspace(digit)) continue;
    const int value = OPENSSL_hexchar2int(digit);
    if (value < 0) return std::nullopt;
    // The first digit of a pair starts a byte and the second completes it. An odd last digit
    // counts as if 0 followed, so <ABC> gives AB C0.
    is_high ? bytes.push_back(static_cast<char>(value << 4)) : void(bytes.back() |= static_cast<char>(value));
    is_high = !is_high;
  }
  return bytes;
}

std::optional<Bytes> ReadGap(Document& document, const SignedSpan& span) {
  return ReadHexString(FileOf(document)->Read(span.gap_start, span.gap_end - span.gap_start));
}

DocumentPermissions PermissionsIn(const Obj& parameters, DocumentPermissions fallback) {
  const int value = parameters["P"].AsInt();
  // A missing /P or one outside 1 to 3, such as 0 or 4, gives the fallback.
  return value >= 1 && value <= 3 ? static_cast<DocumentPermissions>(value) : fallback;
}

}  // namespace

SignatureField::SignatureField(const Field& field) : ObjView(field.obj()) {
  // Other methods rely on this check, which every way of making a SignatureField from a Field
  // passes through.
  field.RequireType(FieldType::kSignature);
}

std::vector<SignatureField> SignatureField::All(Document& document) {
  std::vector<SignatureField> fields;
  for (const Field& field : Field::All(document)) {
    if (field.type() == FieldType::kSignature) fields.emplace_back(field);
  }
  return fields;
}

Obj SignatureField::dictionary() const {
  const Obj value = field().GetValue();
  return value.IsDict() ? value : Obj();
}

bool SignatureField::IsSigned() const {
  // Room that is reserved but not filled consists of zeros, and so does not count as a signature.
  return Contents().find_first_not_of('\0') != Bytes::npos;
}

void SignatureField::RequireUnsigned() const {
  Require(!IsSigned(), "The field is signed already");
}

bool SignatureField::IsVisible() const {
  return std::ranges::any_of(field().Widgets(), [](const Obj& widget) {
    const Annot annot(widget);
    return !widget["Rect"].AsRect().IsEmpty() && !annot.HasFlag(AnnotFlag::kHidden) &&
           !annot.HasFlag(AnnotFlag::kNoView);
  });
}

SubFilter SignatureField::sub_filter() const {
  // Once there is a signature dictionary, it decides. Before that, the first of the seed value's
  // wishes is given.
  return dictionary() ? kSubFilter.Get(dictionary()) : kSubFilter.Read(obj()["SV"]["SubFilter"].At(0));
}

Date SignatureField::SigningTime() const {
  // A document timestamp carries its time inside the token. If none can be read, the 0 leads to
  // the dictionary's /M.
  const int64_t stamped = sub_filter() == SubFilter::kRfc3161 ? TimeOfTimestamp(Contents()) : 0;
  return stamped ? Date::FromUnixTime(stamped) : Date::Parse(dictionary()["M"].AsText());
}

Obj SignatureField::Transform(std::string_view method) const {
  for (const Obj& reference : dictionary()["Reference"].Items()) {
    if (reference["TransformMethod"].IsName(method)) return reference;
  }
  return {};
}

DocumentPermissions SignatureField::permissions() const {
  using enum DocumentPermissions;
  const Obj certification = Transform("DocMDP");
  // Combines three sources: the certification, the field's own lock and the copy of the lock in
  // the signature. A certification without a valid /P counts as kFillAndSign, but a lock without
  // one restricts nothing.
  return Stricter(
      PermissionsIn(certification["TransformParams"], certification ? kFillAndSign : kUnrestricted),
      Stricter(PermissionsIn(obj()["Lock"], kUnrestricted),
               PermissionsIn(Transform("FieldMDP")["TransformParams"], kUnrestricted)));
}

std::vector<std::string> SignatureField::LockedFields() const {
  // A field without a lock may still have a copy of it in its signature.
  const Obj lock = obj()["Lock"] ? obj()["Lock"] : Transform("FieldMDP")["TransformParams"];
  std::vector<std::string> names;
  // Names listed for inclusion come first, and stay even if the document has no such field.
  if (kLockAction.Get(lock) == LockAction::kInclude) names = TextsOf(lock["Fields"]);
  for (const Field& other : Field::All(document())) {
    const std::string name = other.FullName();
    // Adds fields that the lock reaches without naming them. The field itself is left out, and the
    // count keeps a listed name from appearing twice.
    if (other.obj() != obj() && field().Locks(name) && std::ranges::count(names, name) == 0)
      names.push_back(name);
  }
  return names;
}

void SignatureField::SetLock(LockAction action, const std::vector<std::string>& names) const {
  RequireUnsigned();
  Array fields;
  for (const std::string& name : names) fields.items.emplace_back(Text(name));
  // Replaces the whole lock but carries over the old /P, which is read before the new dictionary
  // takes its place.
  obj().Put("Lock",
            document().NewIndirect(Dict{{"Type", Name("SigFieldLock")},
                                        {"Action", kLockAction.Write(action)},
                                        {"Fields", action == LockAction::kAll ? Value(Obj()) : Value(fields)},
                                        {"P", obj()["Lock"]["P"]}}));
}

void SignatureField::Seed(const char* key, const Name& name, int flag, bool is_mandatory) const {
  RequireUnsigned();
  // An existing seed value dictionary is kept, with its other wishes.
  if (!obj()["SV"].IsDict()) obj().Put("SV", document().NewIndirect(Dict{{"Type", Name("SV")}}));
  obj()["SV"].Put(key, Array{name});
  // Set in both cases, so that a wish made optional clears the flag of an earlier mandatory one.
  FlagEntry{"SV/Ff", flag}.Set(obj(), is_mandatory);
}

void SignatureField::UseSubFilter(SubFilter sub_filter, bool is_mandatory) const {
  Seed("SubFilter", kSubFilter.Write(sub_filter), kSubFilterFlag, is_mandatory);
}

void SignatureField::PreferDigest(DigestAlgorithm algorithm, bool is_mandatory) const {
  Seed("DigestMethod", Name(NameOf(algorithm)), kDigestMethodFlag, is_mandatory);
}

SubFilter SignatureField::SubFilterToSignWith() const {
  const std::vector<Obj> wanted = obj()["SV"]["SubFilter"].Items();
  for (const Obj& name : wanted) {
    const SubFilter sub_filter = kSubFilter.Read(name);
    // The first wish that can be met wins, in the order of the field's list.
    if (sub_filter == SubFilter::kPkcs7Detached || sub_filter == SubFilter::kCadesDetached) return sub_filter;
  }
  // Reached when no wish can be met. That is an error only if the flag makes the list mandatory;
  // otherwise the default is used.
  Require(wanted.empty() || !FlagEntry{"SV/Ff", kSubFilterFlag}.Get(obj()),
          "The field demands a sub-filter other than adbe.pkcs7.detached and ETSI.CAdES.detached, which "
          "alone can be made");
  return SubFilter::kPkcs7Detached;
}

DigestAlgorithm SignatureField::PreferredDigest() const {
  const std::vector<Obj> wanted = obj()["SV"]["DigestMethod"].Items();
  for (const Obj& name : wanted) {
    const DigestAlgorithm algorithm = DigestAlgorithmNamed(name.AsText());
    if (algorithm != DigestAlgorithm::kUnknown) return algorithm;
  }
  // The same rule as for sub-filters: optional wishes that cannot be met give way to SHA-256.
  Require(wanted.empty() || !FlagEntry{"SV/Ff", kDigestMethodFlag}.Get(obj()),
          "The field demands a digest algorithm that is not supported");
  return DigestAlgorithm::kSha256;
}

std::vector<ByteRange> SignatureField::ByteRanges() const {
  const std::vector<Obj> numbers = dictionary()["ByteRange"].Items();
  std::vector<ByteRange> ranges;
  // A number left over without a partner is ignored. A negative or unreadable one can become a
  // huge size_t, which the checks in Span reject.
  for (size_t i = 0; i + 1 < numbers.size(); i += 2)
    ranges.push_back(
        {static_cast<size_t>(numbers[i].AsInt64(-1)), static_cast<size_t>(numbers[i + 1].AsInt64(-1))});
  return ranges;
}

std::optional<SignedSpan> SignatureField::Span() const {
  const ByteSourcePtr file = FileOf(document());
  // Four numbers make sure that both pairs taken below exist.
  if (!file || dictionary()["ByteRange"].size() != 4) return std::nullopt;
  const std::vector<ByteRange> ranges = ByteRanges();
  const auto [start, gap_start] = ranges[0];
  const auto [gap_end, rest] = ranges[1];
  // The rest is compared with what is left of the file, because adding it to gap_end first could
  // overflow. With a gap from 1000 to 1010 in 1500 bytes, a rest of 490 passes and 491 fails. A
  // smaller rest is accepted too, as later revisions may follow the signed part.
  if (start != 0 || gap_start >= gap_end || gap_end - gap_start > kMaxGap || gap_end > file->size() ||
      rest > file->size() - gap_end)
    return std::nullopt;
  const SignedSpan span{gap_start, gap_end, gap_end + rest};
  // Fails unless the gap starts and ends exactly at the brackets of the hexadecimal string, so
  // nothing else can hide in the unsigned part.
  const std::optional<Bytes> gap = ReadGap(document(), span);
  // In an encrypted file MuPDF decrypts the contents of some signature dictionaries, which spoils them.
  const bool fits = gap && (MuCryptOf(document().raw()) || *gap == dictionary()["Contents"].AsBytes());
  return fits ? std::optional(span) : std::nullopt;
}

DigestSource SignatureField::Digests(const SignedSpan& span) const {
  // Captures the file and the span instead of the field, so the function does not depend on this
  // object's lifetime.
  return [file = FileOf(document()), span](DigestAlgorithm algorithm) {
    Hasher hasher(NameOf(algorithm));
    const auto add = [&](ByteView piece) { hasher.Add(piece); };
    file->ForEachPiece(0, span.gap_start, add);
    // Continues behind the gap up to the end of the signed span, which may lie before the end of
    // the file.
    file->ForEachPiece(span.gap_end, span.end - span.gap_end, add);
    return hasher.Finish();
  };
}

Bytes SignatureField::Contents() const {
  // An encrypted file is read directly, to avoid the spoilt copy. Span compares with the
  // dictionary's entry and not with this method, which would call it again without end.
  const std::optional<SignedSpan> span = MuCryptOf(document().raw()) ? Span() : std::nullopt;
  return span ? *ReadGap(document(), *span) : dictionary()["Contents"].AsBytes();
}

Cms SignatureField::ReadCms() const {
  Require(IsSigned(), "The field is not signed");
  const std::optional<Cms> cms = Cms::Parse(Contents());
  Require(cms, "The field holds no CMS signature");
  return *cms;
}

Certificates SignatureField::certificates() const {
  const Obj entry = dictionary()["Cert"];
  if (!entry) {
    // Without /Cert the certificates come from the CMS structure. Contents that are not CMS give
    // an empty list, whereas ReadCms raises an error.
    const std::optional<Cms> cms = Cms::Parse(Contents());
    return cms ? cms->certificates() : Certificates();
  }
  Certificates all;
  // /Cert is either one string or an array of them.
  for (const Obj& item : entry.IsArray() ? entry.Items() : std::vector{entry})
    std::ranges::copy(Certificate::ReadAll(item.AsBytes()), std::back_inserter(all));
  return all;
}

Certificate SignatureField::Signer() const {
  const std::optional<Certificate> signer = ReadCms().signer();
  Require(signer, "The signature lacks its signer's certificate");
  return *signer;
}

SignatureField Marshal<SignatureField>::From(const VLM_DigitalSignatureField& record) {
  // Goes through the constructor, so a handle to a field of another type meets the same check.
  return SignatureField(Field(FromFlat<Obj>(record.mp_field_dict_obj)));
}

void Marshal<SignatureField>::To(VLM_DigitalSignatureField& out, const SignatureField& field) {
  ToFlat(out.mp_field_dict_obj, field.obj());
}

DocumentPermissions Stricter(DocumentPermissions a, DocumentPermissions b) {
  // A lower number is stricter, except that kUnrestricted is the lowest and yet the weakest. So 1
  // and 3 give 1, but kUnrestricted and 3 give 3.
  return std::min(a, b) == DocumentPermissions::kUnrestricted ? std::max(a, b) : std::min(a, b);
}

DocumentPermissions PermissionsOf(Document& document) {
  DocumentPermissions permissions = DocumentPermissions::kUnrestricted;
  for (const SignatureField& field : SignatureField::All(document)) {
    // A lock in an unsigned field is a plan for later and does not restrict the document yet.
    if (field.IsSigned()) permissions = Stricter(permissions, field.permissions());
  }
  return permissions;
}

bool HasSignatures(Document& document) {
  return std::ranges::any_of(SignatureField::All(document), &SignatureField::IsSigned);
}

}  // namespace corvex
