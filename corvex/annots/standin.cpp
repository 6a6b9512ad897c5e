// Appearances for annotations that have none, drawn without touching their document.
#include <unordered_map>

#include "annots/appearance.h"
#include "base/log.h"
#include "content/visiblebox.h"
#include "sdf/document.h"
#include "sdf/import.h"

namespace corvex {
namespace {

// What ties an annotation to the rest of its document, or is large and never drawn.
constexpr std::string_view kUndrawnKeys[] = {"A",  "AA", "AP", "Dest",   "FS",    "IRT",  "Kids",
                                             "OC", "P",  "PA", "Parent", "Popup", "Sound"};
// Entries that a widget may inherit from its field. The copy has no /Parent, so they have to be
// written into the copy itself.
constexpr const char* kFieldKeys[] = {"DA",     "DR",  "DS", "FT", "Ff", "I",
                                      "MaxLen", "Opt", "Q",  "RV", "TI", "V"};

// Copies of the annotations in a scratch document, which is given up when the original changes.
class StandIns final : public Attachment {
 public:
  explicit StandIns(Document& document) : m_document(document) {}

  // Returns the copy for this annotation, made and drawn on first request and kept for as long as
  // the document's revision stays the same.
  Annot Of(const Annot& annot) {
    m_document.Settle();
    const uint64_t revision = m_document.revision();
    // Stores the new revision and compares the old one in a single step. The test for a missing
    // scratch covers the first call, when the revision may equal the initial 0. Replacing the
    // scratch drops all copies at once, and with them the identities they were filed under.
    if (std::exchange(m_revision, revision) != revision || !m_scratch)
      m_scratch = std::make_unique<Scratch>();
    // An annotation not seen before gets an empty entry, which the next line tells from a finished
    // copy. The reference stays valid if the map grows.
    Annot& copy = m_scratch->copies[annot.obj().Identity()];
    if (copy.obj().Exists()) return copy;
    copy = Copy(annot.obj());
    RefreshAppearance(copy, {.non_standard_rotation = true});
    return copy;
  }

 private:
  struct Scratch {
    Scratch() {
      // Without this, a reference back to a page or the catalog could draw much of the original
      // document into the scratch.
      importer.ExcludeIf(
          [](const Obj& obj) { return obj["Type"].IsName("Page") || obj["Type"].IsName("Catalog"); });
    }

    // Declared before the importer, which refers to it, so that it is built first and destroyed
    // last.
    DocumentPtr document = Document::Create();
    Importer importer{*document};
    std::unordered_map<uintptr_t, Annot> copies;
  };

  Annot Copy(const Obj& source) {
    Importer& importer = m_scratch->importer;
    const Obj copy = m_scratch->document->NewIndirect(Dict{});
    for (const auto& [key, value] : source.Entries()) {
      if (std::ranges::count(kUndrawnKeys, key) == 0) copy.Put(key, importer.Import(value));
    }
    if (source["Parent"]) {
      for (const char* key : kFieldKeys) copy.Put(key, importer.Import(source.Inherited(key)));
    }
    const Obj catalog = m_scratch->document->Catalog();
    // Text fields and free text look up fonts and defaults in the form of their own document, as
    // FindFont does, so the scratch catalog needs them.
    if (copy["DA"] || copy["FT"]) CopyFormDefaults(catalog);
    return Annot(copy);
  }

  void CopyFormDefaults(const Obj& catalog) {
    // Once per scratch is enough, since all its copies come from the same document.
    if (catalog["AcroForm"]) return;
    const Obj form = catalog.EnsureDict("AcroForm");
    for (const char* key : {"DA", "DR", "Q"})
      form.Put(key, m_scratch->importer.Import(m_document.Catalog()["AcroForm"][key]));
  }

  Document& m_document;
  std::unique_ptr<Scratch> m_scratch;
  uint64_t m_revision = 0;
};

// The annotation itself, unless it has no appearance to trust and one can be drawn.
Annot AnnotToDraw(const Annot& annot) {
  if ((annot.obj()["AP"]["N"] && !IsLeftToReaders(annot)) || annot.IsReply() || !CanDrawAppearance(annot))
    return annot;
  try {
    return annot.document().Attached<StandIns>().Of(annot);
  } catch (const Error& error) {
    Log(LogLevel::kWarning, error.what());
    return annot;
  }
}

}  // namespace

std::optional<PlacedAppearance> AppearanceToDraw(const Annot& annot, const Page& page) {
  return StoredAppearance(AnnotToDraw(annot), page);
}

Rect VisibleBoxOf(const Annot& annot) {
  const Annot drawn = AnnotToDraw(annot);
  const Obj form = drawn.Appearance();
  const Rect painted = form ? VisibleFormBox(form) : Rect{};
  // An appearance that is missing or paints nothing has no box of its own, so the annotation's
  // rectangle serves.
  if (painted.IsEmpty()) return annot.rect();
  const Matrix own = form["Matrix"].AsMatrix();
  // Takes the painted box from form space to the page: own matrix first, then the fit into the
  // rectangle. With an identity matrix, a /BBox of 100 by 50 and a rectangle of 200 by 100 at the
  // origin, 10 10 20 20 becomes 20 20 40 40.
  return (own * Matrix::Mapping(own.Apply(form["BBox"].AsRect()), drawn.rect())).Apply(painted);
}

}  // namespace corvex
