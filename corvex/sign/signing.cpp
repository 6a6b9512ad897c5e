/*
 * Carries one pending signature from its preparation to the file. A Prepare call writes a
 * signature dictionary into the field and records the work in m_waiting; the next save then runs
 * Begin, Apply and End, in that order, since each uses what the one before left in m_waiting.
 * Begin reserves a gap, Apply hashes the written bytes around it and fills it, and End copies the
 * result into the dictionary in memory. A custom signature has no make_contents, so it stays
 * waiting after the save until SaveCustom puts the finished signature into the fixed bytes.
 */
#include "sign/signing.h"

#include "sdf/save.h"
#include "sign/sigdictionary.h"

namespace corvex {
namespace {

constexpr size_t kTimestampRoom = 12 << 10, kMaxRoom = 1 << 20;
// Table 225: the document has signatures, and must only be appended to.
constexpr int kSignatureFlags = 3;

}  // namespace

Signing::Signing(Document& document) : m_document(document) {
  // Registers this object as the storage's seal, which is how a save reaches Begin, Apply and End.
  document.Attached<Storage>().seal = this;
}

int64_t Signing::AddHandler(std::shared_ptr<SigningKey> key) {
  // Ids start at 1 and a removed one is not given out again, so a stale id cannot reach another
  // key.
  m_handlers[++m_lastHandler] = std::move(key);
  return m_lastHandler;
}

SigningKey& Signing::Handler(int64_t id) const {
  const auto found = m_handlers.find(id);
  Require(found != m_handlers.end(), "The document has no signature handler with the id ", id);
  return *found->second;
}

void Signing::RemoveHandler(int64_t id) {
  // Called for its check: erasing an unknown id would otherwise pass silently.
  Handler(id);
  m_handlers.erase(id);
}

const Signing::Wishes* Signing::FindWishes(const SignatureField& field) const {
  const auto found = m_wishes.find(field.field().FullName());
  // Once the field has a dictionary, that is the authority and the wishes are ignored. They stay
  // in the map, so they apply again after Clear.
  return found == m_wishes.end() || field.dictionary() ? nullptr : &found->second;
}

Signing::Wishes& Signing::WishesFor(const SignatureField& field) {
  Require(!field.IsSigned(), "The field is signed already");
  return m_wishes[field.field().FullName()];
}

std::string Signing::GetText(const SignatureField& field, const char* key) const {
  const Wishes* wishes = FindWishes(field);
  return wishes && wishes->texts.contains(key) ? wishes->texts.at(key) : field.dictionary()[key].AsText();
}

void Signing::SetText(const SignatureField& field, const char* key, std::string_view text) {
  // The wish is kept even if a dictionary exists, because preparing the field again builds a new
  // dictionary from the wishes.
  WishesFor(field).texts[key] = text;
  if (field.dictionary()) field.dictionary().Put(key, Text(text));
}

DocumentPermissions Signing::GetPermissions(const SignatureField& field) const {
  const Wishes* wishes = FindWishes(field);
  return wishes && wishes->permissions ? *wishes->permissions : field.permissions();
}

void Signing::SetPermissions(const SignatureField& field, DocumentPermissions permissions) {
  WishesFor(field).permissions = permissions;
  Refresh(field);
}

void Signing::SetTime(const SignatureField& field, const Date& date) {
  SetText(field, "M", date.ToPdf());
}

void Signing::Refresh(const SignatureField& field) {
  // An RFC 3161 timestamp takes neither a seeded SubFilter nor references.
  if (!IsWaiting(field) || field.sub_filter() == SubFilter::kRfc3161) return;
  // A custom signature keeps the SubFilter that its caller chose; one made with a key follows the
  // seed values right up to the save.
  if (m_waiting->follows_seed_values) kSubFilter.Set(field.dictionary(), field.SubFilterToSignWith());
  WriteReferences(field, m_waiting->kind == SignatureKind::kCertification, WishesFor(field).permissions);
}

// Searches the form by dictionary. The result is empty also if m_waiting is set but its field is
// no longer in the form; Begin then seals nothing, and Prepare accepts another field.
std::optional<SignatureField> Signing::WaitingField() const {
  if (!m_waiting) return std::nullopt;
  for (const SignatureField& field : SignatureField::All(m_document)) {
    if (IsWaiting(field)) return field;
  }
  return std::nullopt;
}

Obj Signing::Prepare(const SignatureField& field, Waiting waiting, std::string_view filter,
                     SubFilter sub_filter) {
  // This also rejects a signed field, which has to happen before Clear can drop its dictionary.
  const Wishes wishes = WishesFor(field);
  // The same field may be prepared again, which replaces its earlier preparation.
  Require(IsWaiting(field) || !WaitingField(),
          "Another signature has been prepared; save the document first");
  Require(std::ranges::count(SignatureField::All(m_document), field) > 0,
          "The field is not in the document's form");
  Require(waiting.kind != SignatureKind::kCertification || !HasSignatures(m_document),
          "Only a document's first signature can certify it");
  // Comes after the checks, so a refused call leaves the field as it was.
  Clear(field);
  const bool is_timestamp = sub_filter == SubFilter::kRfc3161;
  const Obj dictionary =
      m_document.NewIndirect(Dict{{"Type", Name(is_timestamp ? "DocTimeStamp" : "Sig")},
                                  {"Filter", Name(filter.empty() ? kSignatureFilter : filter)},
                                  {"SubFilter", kSubFilter.Write(sub_filter)}});
  // Written before the wishes, so that a time given through SetTime replaces the current one.
  if (!is_timestamp) dictionary.Put("M", String(Date::Now().ToPdf()));
  for (const auto& [key, text] : wishes.texts) dictionary.Put(key, Text(text));
  field.obj().Put("V", dictionary);
  const Obj form = FindAcroForm(m_document);
  if (form["SigFlags"].AsInt() != kSignatureFlags) form.Put("SigFlags", kSignatureFlags);
  waiting.dictionary = dictionary;
  m_waiting = std::move(waiting);
  // Needs m_waiting and /V in place: Refresh does nothing for a field that is not waiting.
  Refresh(field);
  return dictionary;
}

void Signing::PrepareWithKey(const SignatureField& field, SignatureKind kind,
                             std::shared_ptr<const SigningKey> key) {
  // Runs during the save, not now. Holding the shared pointer keeps the key alive even if its
  // handler is removed in between, and the digest algorithm is read from the field as it stands
  // then.
  const auto sign = [key](const DigestSource& digests, const SignatureField& signed_field) {
    const DigestAlgorithm algorithm = signed_field.PreferredDigest();
    return key->SignDigest(digests(algorithm), algorithm,
                           signed_field.sub_filter() == SubFilter::kCadesDetached);
  };
  // The room also holds a timestamp that may be embedded later.
  const Waiting waiting{.kind = kind,
                        .room = key->MaxCmsSize() + kTimestampRoom,
                        .make_contents = sign,
                        .follows_seed_values = true};
  // The name is put in after Prepare has written the wishes, so the certificate's name wins over a
  // "Name" set through SetText.
  Prepare(field, waiting, kSignatureFilter, field.SubFilterToSignWith())
      .Put("Name", Text(key->certificate().Name()));
}

void Signing::PrepareTimestamp(const SignatureField& field, const TimestampAuthority& authority,
                               const VerificationOptions& options) {
  // Copies the authority and the options, because the request goes out at the save, when the
  // caller's objects may be gone.
  const auto stamp = [authority, options](const DigestSource& digests, const SignatureField& stamped_field) {
    const TimestampResult result = authority.Stamp(digests, stamped_field.PreferredDigest(), options);
    // A failed request ends the save with an error. End has not run by then, so the signature is
    // still waiting.
    Require(result.is_success, result.text);
    return result.data;
  };
  Prepare(field, {.kind = SignatureKind::kApproval, .room = kTimestampRoom, .make_contents = stamp},
          kSignatureFilter, SubFilter::kRfc3161);
}

void Signing::PrepareCustom(const SignatureField& field, SignatureKind kind, std::string_view filter,
                            SubFilter sub_filter, size_t room) {
  Require(room > 0 && room <= kMaxRoom, "The room for a signature is 1 to ", kMaxRoom, " bytes");
  Prepare(field, {.kind = kind, .room = room}, filter, sub_filter);
}

void Signing::Clear(const SignatureField& field) {
  const Obj dictionary = field.dictionary();
  if (!dictionary) return;
  // Must precede the erasure of /V, since IsWaiting compares the field's dictionary with the
  // waiting one.
  if (IsWaiting(field)) m_waiting.reset();
  const Obj permissions = m_document.Catalog()["Perms"];
  // The catalog refers to a certifying signature too; left there, the entry would outlive the
  // field's signature.
  if (permissions["DocMDP"] == dictionary) permissions.Erase("DocMDP");
  field.obj().Erase("V");
}

// Returns whether this save has a signature, or the room for one, to put into the file.
bool Signing::Begin(SaveOptions& options) {
  // Saving again what has just been signed must not break the signature.
  if (m_sealedRevision == m_document.revision() && !IsFullSaveRequired(m_document)) {
    options.incremental = true;
    return false;
  }
  const std::optional<SignatureField> field = WaitingField();
  if (!field) return false;
  // This may move the field to another object, so the steps after it go by the dictionary in
  // m_waiting.
  EnsureWidget(*field);
  m_waiting->marker = ReserveRoom(m_waiting->dictionary, m_waiting->room);
  // Earlier signatures cover bytes at fixed offsets, which a full rewrite would shift.
  if (HasSignatures(m_document)) options.incremental = true;
  return true;
}

void Signing::Apply(Bytes& file) {
  // With a gap from 1000 to 1202, the two delimiters leave 200 hexadecimal digits, so room() is
  // 100 bytes. The digest takes bytes 0 to 999 and everything from 1202 on.
  const SignedSpan span = m_waiting->span = LocateRoom(file, m_waiting->marker, m_waiting->room);
  const DigestSource digests = [&](DigestAlgorithm algorithm) {
    return Hasher(NameOf(algorithm))
        .Add(ByteView(file).substr(0, span.gap_start))
        .Add(ByteView(file).substr(span.gap_end))
        .Finish();
  };
  const MakeContents& make = m_waiting->make_contents;
  // The digest is computed inside make, before FillRoom writes to the file.
  m_waiting->contents = FillRoom(file, span, make ? make(digests, WaitingField().value()) : Bytes());
}

void Signing::End() {
  const SignedSpan& span = m_waiting->span;
  // For a gap from 1000 to 1202 in a span ending at 5000 this gives [0 1000 1202 3798]: two pairs
  // of offset and length.
  m_waiting->dictionary.Put("ByteRange", Array{0, span.gap_start, span.gap_end, span.end - span.gap_end});
  m_waiting->dictionary.Put("Contents", String(m_waiting->contents));
  // A digest handed out before this save belongs to the earlier bytes. CalculateDigest resets the
  // flag after its own save.
  m_waiting->is_outdated = m_waiting->is_digested;
  if (m_waiting->make_contents) m_waiting.reset();
  // Read after the Put calls, so that they do not count as changes made since sealing.
  m_sealedRevision = m_document.revision();
}

SignedSpan Signing::FixedSpan(const SignatureField& field) {
  Require(field.dictionary(), "The field has no signature dictionary");
  const std::optional<SignedSpan> span = field.Span();
  Require(span, "The signature's byte ranges do not fit the document's file");
  return *span;
}

Bytes Signing::CalculateDigest(const SignatureField& field, DigestAlgorithm algorithm) {
  if (IsWaiting(field)) {
    Require(!m_waiting->make_contents, "The field is signed at the next save; save the document first");
    // Nothing is delivered; the save serves to run the seal and fix the bytes. If nothing has
    // changed since the last sealing, Begin reserves no new room and an earlier digest stays
    // valid.
    SaveThrough(m_document, {.incremental = true}, [](ByteView) {});
    m_waiting->is_digested = true;
    m_waiting->is_outdated = false;
  }
  return field.Digests(FixedSpan(field))(algorithm);
}

void Signing::SaveCustom(const SignatureField& field, ByteView signature,
                         const std::function<void(ByteView)>& deliver) {
  Require(&field.document() == &m_document, "The field belongs to another document");
  Require(!signature.empty(), "The signature is empty");
  // The digest is discarded: the call is made to fix the bytes when none has been asked for yet.
  if (IsWaiting(field) && !m_waiting->is_digested) CalculateDigest(field, DigestAlgorithm::kSha256);
  Require(!IsWaiting(field) || !m_waiting->is_outdated,
          "The document has been changed and saved since the digest was calculated");
  const SignedSpan span = FixedSpan(field);
  // If this signature ends at 5000 and another signed one at 9000, filling the gap would alter
  // bytes that the other covers. The field's own span passes, as its end is equal.
  for (const SignatureField& other : SignatureField::All(m_document)) {
    const std::optional<SignedSpan> covering = other.IsSigned() ? other.Span() : std::nullopt;
    Require(!covering || covering->end <= span.end,
            "A later signature covers this one, which can no longer change");
  }

  Storage& storage = m_document.Attached<Storage>();
  // These are the stored bytes, so changes not yet saved are not delivered.
  Bytes file = storage.file.bytes->Read(0, SIZE_MAX);
  const Bytes contents = FillRoom(file, span, signature);
  // Comes before the document is touched, so an error in delivery leaves its state alone.
  deliver(file);

  // The document is as far from its file as it was before.
  const std::set<int> unsaved = storage.unsaved;
  if (IsWaiting(field)) m_waiting.reset();
  field.dictionary().Put("Contents", String(contents));
  storage.file.bytes = ByteSource::OfBytes(std::move(file));
  // Undoes the mark that putting /Contents may leave, since the new file bytes already hold that
  // value.
  storage.unsaved = unsaved;
  // With other changes pending, the document must not pass for saved, nor its revision for sealed.
  if (!unsaved.empty()) return;
  m_document.MarkSaved();
  m_sealedRevision = m_document.revision();
}

}  // namespace corvex
