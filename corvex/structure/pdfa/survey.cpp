/*
 * Walks a document once, in the constructor, and files what it finds under roles for the rules to
 * read. Nearly everything goes through Add, which drops repeats by a key of role, identity and,
 * for some roles, context. The byte scan, the catalog, the containers and the pages come first,
 * and the scan of contents last, when the output intent is already known. Packets are the
 * exception: they are read when first asked for and then kept.
 */
#include "structure/pdfa/survey.h"

#include "base/error.h"
#include "graphics/fontprogram.h"
#include "pdf/pagetree.h"
#include "sdf/walk.h"
#include "structure/pdfa/contentscan.h"
#include "structure/pdfa/profiles.h"
#include "structure/pdfa/syntax.h"

namespace corvex::pdfa {

Bytes Content::Data() const {
  return holder.IsStream() ? holder.StreamData() : Page(holder).ContentData();
}

Survey::Survey(Document& document, ByteView file, Level level, int depth)
    : m_document(document), m_file(file), m_level(level), m_depth(depth) {
  Add(Role::kTrailer, document.Trailer());
  ScanFile(*this);
  AddCatalog(document.Catalog());
  VisitContainers(document.Trailer(), [&](const Obj& container) { return AddContainer(container), true; });
  for (const Page& page : PagesOf(document).All()) {
    Add(Role::kPage, page.obj());
    AddActions(page.obj());
    for (const Obj& annotation : page.Annots().Items()) {
      // An annotation that two pages list is kept with the first page, and its actions are
      // followed once.
      if (annotation.IsDict() && Add(Role::kAnnotation, annotation, page.obj())) AddActions(annotation);
    }
  }
  ScanContents(*this);
}

void Survey::AddCatalog(const Obj& catalog) {
  Add(Role::kCatalog, catalog);
  AddActions(catalog);
  for (const Obj& intent : catalog["OutputIntents"].Items()) {
    Add(Role::kOutputIntent, intent);
    // An intent whose profile cannot be read leaves the count at 0, so the next one gets its
    // chance.
    if (intent["S"].IsName("GTS_PDFA1") && !m_intentComponents)
      m_intentComponents = ProfileHeader(intent["DestOutputProfile"]).components;
  }
  if (catalog["AcroForm"].IsDict()) Add(Role::kForm, catalog["AcroForm"]);
  for (const Obj& field : Descendants(catalog["AcroForm"]["Fields"], "Kids")) Add(Role::kField, field);
  VisitContainers(catalog["Outlines"], [&](const Obj& item) {
    if (item["Title"]) AddActions(item);
    return item["First"] || item["Title"];
  });
  for (const char* key : {"D", "Configs"}) {
    for (const Obj& each : OneOrMany(catalog["OCProperties"][key])) Add(Role::kLayerConfiguration, each);
  }
  // Structure elements are listed for tagged levels alone, so anything meant for every level has
  // to stand above this line.
  if (!kTaggedLevels.Has(m_level)) return;
  for (const Obj& element : Descendants(catalog["StructTreeRoot"]["K"], "K")) {
    if (element["S"]) Add(Role::kStructureElement, element);
  }
}

void Survey::AddContainer(const Obj& container) {
  // Goes past Add and m_known, so a container is listed once per visit.
  m_subjects[Role::kContainer].push_back({container, {}, *this});
  if (container.IsArray()) return;
  if (container.IsStream()) Add(Role::kStream, container);
  if (container["Metadata"].IsStream()) Add(Role::kMetadata, container["Metadata"], container);
  if (container["EF"]) Add(Role::kFileSpec, container);
  for (const Obj& file_spec : OneOrMany(container["AF"])) m_associated.insert(file_spec.Identity());
}

void Survey::AddActions(const Obj& holder) {
  std::vector<std::pair<Obj, Obj>> pending{{holder["A"], holder}, {holder["OpenAction"], holder}};
  for (const auto& [trigger, action] : holder["AA"].Entries()) pending.emplace_back(action, holder["AA"]);
  while (!pending.empty()) {
    // Copied, because pop_back destroys the entry.
    const auto [action, container] = pending.back();
    pending.pop_back();
    // Add also ends cycles. If A leads to B and B back to A, the places (A, holder), (B, A) and
    // (A, B) are listed, and the second (B, A) is refused.
    if (!action.IsDict() || !Add(Role::kAction, action, container)) continue;
    const Obj next = action["Next"];
    for (const Obj& each : OneOrMany(next)) pending.emplace_back(each, next.IsArray() ? next : action);
  }
}

bool Survey::Add(Role role, const Obj& obj, const Obj& context) {
  // These are mended where they stand, so each place counts.
  const bool is_per_context =
      role == Role::kAction || (role >= Role::kDeviceGray && role <= Role::kDeviceCmyk);
  if (!m_known.emplace(role, obj.Identity(), is_per_context ? context.Identity() : 0).second) return false;
  m_subjects[role].push_back({obj, context, *this});
  return true;
}

FontFacts& Survey::AddFont(const Obj& font, const Obj& page) {
  // The reference stays valid while other fonts are added, since a map does not move its elements.
  FontFacts& facts = m_fonts[font.Identity()];
  if (Add(Role::kFont, font, page)) {
    facts.shown.font = Font(font);
    facts.program = FontProgram::EmbeddedIn(facts.shown.font);
  }
  return facts;
}

// Adding to the same role while walking this list may invalidate its iterators.
const std::vector<Subject>& Survey::All(Role role) const {
  static const std::vector<Subject> kNone;
  const auto found = m_subjects.find(role);
  return found == m_subjects.end() ? kNone : found->second;
}

const XmpPacket* Survey::PacketOf(const Obj& metadata) const {
  if (!metadata.IsStream()) return nullptr;
  const auto [place, is_new] = m_packets.try_emplace(metadata.Identity());
  // A failed reading is kept too, so it is not tried again. The answer stays that of the first
  // reading, even if the stream changes later.
  if (is_new) place->second = XmpPacket::Read(metadata);
  return place->second ? &*place->second : nullptr;
}

Obj Survey::SeparationNamed(const std::string& name) const {
  const auto found = m_separations.find(name);
  return found == m_separations.end() ? Obj() : found->second;
}

Bytes DataOrNothing(const Obj& stream) {
  try {
    // A failure and a stream of no bytes look the same to the caller.
    return stream.StreamData();
  } catch (const Error&) {
    return {};
  }
}

bool IsListed(std::string_view word, std::string_view words) {
  if (word.empty() || word.find(' ') != word.npos) return false;
  for (size_t at = words.find(word); at != words.npos; at = words.find(word, at + 1)) {
    const size_t end = at + word.size();
    // A match must be a whole word: "Japan" is found inside "GB1 CNS1 Japan1 Korea1", but the 1
    // behind it rules it out.
    if ((at == 0 || words[at - 1] == ' ') && (end == words.size() || words[end] == ' ')) return true;
  }
  return false;
}

}  // namespace corvex::pdfa
