#include "sdf/document.h"

#include <charconv>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "base/mupdf.h"
#include "base/settings.h"
#include "sdf/accesslock.h"
#include "sdf/objhandles.h"
#include "sdf/repair.h"

namespace corvex {
namespace {

// Whether the header of object `number`, or of any object where it is negative, starts at `offset`.
bool ObjectStartsAt(fz_stream* file, int64_t offset, int number) {
  fz_context* context = MuContext();
  char head[48];
  size_t length = 0;
  auto read = [&] {
    fz_seek(context, file, offset, SEEK_SET);
    length = fz_read(context, file, reinterpret_cast<unsigned char*>(head), sizeof head);
  };
  MuBatch(context, read);
  std::string_view text(head, length);
  text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
  int found = -1;
  std::from_chars(text.begin(), text.end(), found);
  return (found == number || (number < 0 && found > 0)) && text.find("obj") != text.npos;
}

// MuPDF's store keeps the decoded pixels of an image that is gone until something makes it look for such,
// and emptying the store of a document does not. Dropping the last outside reference to any key does.
void ReapStore() {
  fz_key_storable key{.storable = {.refs = 2}, .store_key_refs = 1};
  fz_drop_key_storable(MuContext(), &key);
}

struct Registry {
  std::mutex mutex;
  std::unordered_map<const pdf_document*, Document*> documents;
};

// These three outlive the exit handlers, which may run while another thread opens or saves.
Registry& Documents() {
  static Registry* const registry = new Registry;
  return *registry;
}

std::vector<void (*)(Document&)>& SavePreparations() {
  static auto* const preparations = new std::vector<void (*)(Document&)>;
  return *preparations;
}

std::vector<void (*)(Document&, Substitutes&)>& SaveSubstitutions() {
  static auto* const substitutions = new std::vector<void (*)(Document&, Substitutes&)>;
  return *substitutions;
}

}  // namespace

SavePreparation::SavePreparation(void (*prepare)(Document&)) {
  SavePreparations().push_back(prepare);
}

SaveSubstitution::SaveSubstitution(void (*substitute)(Document&, Substitutes&)) {
  SaveSubstitutions().push_back(substitute);
}

Document::Document(pdf_document* raw)
    : m_raw(raw), m_access(std::make_unique<AccessLock>()), m_handles(std::make_unique<ObjHandles>()) {
  Registry& registry = Documents();
  const std::scoped_lock lock(registry.mutex);
  registry.documents.emplace(raw, this);
}

Document::~Document() {
  {
    Registry& registry = Documents();
    const std::scoped_lock lock(registry.mutex);
    registry.documents.erase(m_raw);
  }
  pdf_drop_document(MuContext(), m_raw);
  ReapStore();
}

Document* Document::Of(const pdf_document* raw) {
  Registry& registry = Documents();
  const std::scoped_lock lock(registry.mutex);
  const auto found = registry.documents.find(raw);
  return found == registry.documents.end() ? nullptr : found->second;
}

DocumentPtr Document::Adopt(pdf_document* raw) {
  // Two counts of one object: `block` for its memory, the result for its being open.
  auto block = std::make_shared<std::unique_ptr<Document>>(new Document(raw));
  Document* document = block->get();
  document->m_memory = std::shared_ptr<Document>(block, document);
  document->m_repaired = MuRepairAttempted(raw);
  if (document->m_repaired) DropTrailerPlaceholders(raw);
  return DocumentPtr(document, [block](Document* last) mutable {
    last->Close();
    block.reset();
  });
}

DocumentPtr Document::Create() {
  return Adopt(Mu(pdf_create_document));
}

// MuPDF rebuilds its table when it first meets a misplaced object, and forgets every edit as it does. Its
// scan takes the last object of each number in the file, but where the table's row leads to an object of the
// right number, that one is meant, as other readers take it: a damaged header of another object that repeats
// the number must not replace it, nor the objects of an object stream that it replaces. And where the row
// leads to the header of another number, and the scan finds the row's own number nowhere, it is the header
// that is damaged: the object there is the one the row names.
void Document::RepairNowOrNever() {
  std::vector<std::pair<int, MuXrefRow>> sound, packed, misplaced;
  for (int number = 1; number < XRefSize() && !MuRepairAttempted(m_raw); ++number) {
    const MuXrefRow row = MuXrefRowOf(m_raw, number);
    if (row.kind == MuXrefRow::Kind::kInStream)
      packed.emplace_back(number, row);
    else if (row.kind != MuXrefRow::Kind::kInFile)
      continue;
    else if (row.object || ObjectStartsAt(MuFileOf(m_raw), row.offset, number))
      sound.emplace_back(number, row);
    else
      misplaced.emplace_back(number, row);
  }
  if (!misplaced.empty() && !MuRepairAttempted(m_raw)) {
    Object(misplaced.front().first).type();
    const auto is_held = [&](int number) {
      const MuXrefRow::Kind now = MuXrefRowOf(m_raw, number).kind;
      return now == MuXrefRow::Kind::kInFile || now == MuXrefRow::Kind::kInStream;
    };
    std::unordered_set<int64_t> restored;
    for (const auto& [number, row] : sound) {
      const MuXrefRow now = MuXrefRowOf(m_raw, number);
      if (now.kind == MuXrefRow::Kind::kInFile && now.offset == row.offset) continue;
      MuRestoreRow(m_raw, number, row);
      restored.insert(number);
    }
    // Those of a restored stream, unless the scan found them elsewhere.
    for (const auto& [number, row] : packed)
      if (restored.contains(row.offset) && !is_held(number)) MuRestoreRow(m_raw, number, row);
    for (const auto& [number, row] : misplaced) {
      if (is_held(number) || !ObjectStartsAt(MuFileOf(m_raw), row.offset, -1)) continue;
      try {
        MuAdoptObjectAt(m_raw, number, row.offset, row.generation);
      } catch (const Error&) {
        // It cannot be read there either, and stays lost.
      }
    }
  }
  m_repaired = MuExchangeRepairAttempted(m_raw, true);
  if (m_repaired) DropTrailerPlaceholders(m_raw);
}

void Document::RequireReadable() const {
  Require(!m_needsPassword, "The document is encrypted and its password has not been given");
}

void Document::Hold() const {
  Call::Hold(m_mutex);
}

void Document::OnDestroy() {
  Require(!m_pinned, "The document belongs to a viewer's document id; delete that instead");
  m_handles->Clear();
}

void Document::OnDestroying(bool destroying) {
  // A viewer's document id refuses the destruction without waiting.
  if (!m_pinned) __atomic_store_n(&m_destroying, destroying, __ATOMIC_RELAXED);
}

void Document::Close() {
  const auto lock = Lock();
  m_closed = true;
  Revoke();
  while (!m_attachments.empty()) {
    const auto last = std::move(m_attachments.back());
    m_attachments.pop_back();
  }
  m_handles->Clear();
}

DocumentPtr Document::Share() {
  const auto self = std::static_pointer_cast<Document>(weak_from_this().lock());
  Require(self, "The document has been closed");
  return self;
}

pdf_document* Document::Synced() {
  RequireReadable();
  Settle();
  if (const uint64_t now = revision(); std::exchange(m_syncedRevision, now) != now) {
    Mu(pdf_empty_store, m_raw);
    ReapStore();
    MuDropLayers(m_raw);
  }
  return m_raw;
}

Obj Document::Trailer() {
  RequireReadable();
  Obj trailer(*this, nullptr);
  trailer.m_inTrailer = true;
  return trailer;
}

int Document::XRefSize() const {
  return Mu(pdf_xref_len, m_raw);
}

Obj Document::Object(int number) {
  RequireReadable();
  if (number <= 0 || number >= XRefSize()) return {};
  const MuXrefRow row = MuXrefRowOf(m_raw, number);
  // MuPDF lists an object that was made null as free, but references to it still carry its generation.
  const bool is_plain = row.kind == MuXrefRow::Kind::kInFile ||
                        (row.kind == MuXrefRow::Kind::kFree && m_changed.contains(number));
  const int generation = is_plain ? row.generation : 0;
  return Obj(*this, MuObj(Mu(pdf_new_indirect, m_raw, number, generation)).get());
}

std::vector<int> Document::NumbersInFileOrder() const {
  struct Place {
    int64_t offset, index;
    int number;
    auto operator<=>(const Place&) const = default;
  };
  const auto offset_of = [&](int number) -> int64_t {
    const MuXrefRow row = MuXrefRowOf(m_raw, number);
    return row.kind == MuXrefRow::Kind::kInFile && row.offset > 0 ? row.offset : INT64_MAX;
  };
  std::vector<Place> places;
  for (int number = 1; number < XRefSize(); ++number) {
    const MuXrefRow row = MuXrefRowOf(m_raw, number);
    if (row.kind == MuXrefRow::Kind::kNone || row.kind == MuXrefRow::Kind::kFree) continue;
    const bool is_held = row.kind == MuXrefRow::Kind::kInStream && row.offset > 0 && row.offset < XRefSize();
    places.push_back(is_held ? Place{offset_of(static_cast<int>(row.offset)), row.generation, number}
                             : Place{offset_of(number), 0, number});
  }
  std::ranges::sort(places);
  std::vector<int> numbers;
  for (const Place& place : places) numbers.push_back(place.number);
  return numbers;
}

Obj Document::NewIndirect(const Value& value) {
  const MuObj content(value.Build(*this));
  WillChange(XRefSize());
  return Obj(*this, MuObj(MuAddObject(m_raw, content.get())).get());
}

Obj Document::NewStream(ByteView data, const Dict& dict, Obj::Compression compression) {
  const Obj stream = NewIndirect(dict);
  stream.SetStreamData(data, compression);
  return stream;
}

Obj Document::NewDirect(const Value& value) {
  const MuObj built(value.Build(*this));
  if (!pdf_is_indirect(MuContext(), built.get())) Mu(pdf_dirty_obj, built.get());
  return Obj(*this, built.get());
}

void Document::Replace(int number, const Value& value) {
  const Obj old = Object(number);
  Require(old.Exists(), "There is no object number ", number);
  const MuObj content(value.Build(*this));
  const bool keeps_stream = old.IsStream() && pdf_is_dict(MuContext(), content.get());
  const Bytes data = keeps_stream ? old.RawStreamData() : Bytes();
  WillChange(number);
  m_handles->EndWithin(old.Resolved());
  Mu(pdf_delete_object, m_raw, number);
  Mu(pdf_update_object, m_raw, number, content.get());
  MuSetGeneration(m_raw, number, old.generation());
  if (keeps_stream) old.SetRawStreamData(data);
}

void Document::WillChange(int number) {
  RequireReadable();
  Require(!m_closed, "The document has been closed");
  Call::Changing(*m_mutex);
  for (size_t i = 0; i < m_attachments.size(); ++i) m_attachments[i].second->WillChange(number);
  ++m_revision;
  // New objects, the most changed, come last.
  m_changed.emplace_hint(m_changed.end(), number);
}

uint64_t Document::revision() const {
  return m_revision + settings::drawing_revision;
}

void Document::Settle() {
  for (size_t i = 0; i < m_attachments.size(); ++i) m_attachments[i].second->Settle();
}

void Document::PrepareToSave() {
  RequireReadable();
  for (const auto prepare : SavePreparations()) prepare(*this);
  // By index, since one attachment's work may attach another.
  for (size_t i = 0; i < m_attachments.size(); ++i) m_attachments[i].second->BeforeSave();
  Settle();
}

Substitutes Document::SaveSubstitutes() {
  Substitutes substitutes;
  for (const auto substitute : SaveSubstitutions()) substitute(*this, substitutes);
  return substitutes;
}

Attachment* Document::FindAttachment(const std::type_info& type) const {
  for (const auto& [attached_type, attachment] : m_attachments) {
    if (*attached_type == type) return attachment.get();
  }
  return nullptr;
}

Attachment& Document::Attach(const std::type_info& type, std::unique_ptr<Attachment> attachment) {
  Require(!m_closed, "The document has been closed");
  return *m_attachments.emplace_back(&type, std::move(attachment)).second;
}

}  // namespace corvex
