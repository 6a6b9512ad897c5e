/*
 * Copies resources between documents with one Importer per source, kept in an attachment of the
 * target so that later calls find earlier copies. An importer is dropped once its source has a new
 * revision, and all of them are dropped once a copied object is about to change. Layers are a
 * second step: after the copying, those that came along are listed in the target with the state
 * they have in the source.
 */
#include "pdf/resourceimport.h"

#include <list>

#include "pdf/layers.h"
#include "pdf/page.h"
#include "sdf/document.h"
#include "sdf/import.h"

namespace corvex {
namespace {

class ImportedResources final : public Attachment {
 public:
  explicit ImportedResources(Document& target) : m_target(target) {}

  Obj Copy(const Obj& resource) {
    Importer& importer = ImporterFrom(resource.document());
    // The numbers that the import adds are those of the copies: a table of 40 that grows to 43
    // records 40, 41 and 42.
    const int first = m_target.XRefSize();
    Obj copy = importer.Import(resource);
    for (int number = first; number < m_target.XRefSize(); ++number) m_copies.insert(number);
    return copy;
  }

  Importer& ImporterFrom(Document& document) {
    // A font that has gained glyphs shows in the revision only after this.
    document.Settle();
    m_sources.remove_if([&](const Source& source) {
      return m_stale || source.document.expired() ||
             (source.document.lock().get() == &document && source.revision != document.revision());
    });
    m_stale = false;
    for (Source& source : m_sources) {
      if (source.document.lock().get() == &document) return source.importer;
    }
    Importer& importer =
        m_sources.emplace_back(Source{document.Share(), document.revision(), Importer(m_target)}).importer;
    importer.ExcludeIf(BelongsElsewhere);
    return importer;
  }

  void WillChange(int number) override { m_stale = m_stale || m_copies.contains(number); }

 private:
  struct Source {
    // Held weakly, so that this cache does not keep a source open.
    std::weak_ptr<Document> document;
    uint64_t revision;
    Importer importer;
  };

  Document& m_target;
  std::list<Source> m_sources;
  std::set<int> m_copies;
  bool m_stale = false;
};

}  // namespace

Obj ImportResource(Document& target, const Obj& resource) {
  if (!resource.Exists() || &resource.document() == &target) return resource;
  // Only numbers from here on can be new layers; if the copy was made earlier and adds none, the
  // scan ends at once.
  int number = target.XRefSize();
  Obj copy = CopyResourceOnce(target, resource);
  while (number < target.XRefSize() && !HasType(target.Object(number), {"OCG"})) ++number;
  if (number < target.XRefSize()) EnlistImportedLayers(target, resource.document());
  return copy;
}

Obj CopyResourceOnce(Document& target, const Obj& resource) {
  return target.Attached<ImportedResources>().Copy(resource);
}

void EnlistImportedLayers(Document& target, Document& source) {
  const Importer& importer = target.Attached<ImportedResources>().ImporterFrom(source);
  const LayerContext states(source);
  for (const Layer& layer : Layer::All(source)) {
    const Layer copy(importer.Find(layer.obj()));
    // Skips layers that were not copied and those already listed, so a second call lists nothing
    // twice.
    if (!copy.obj() || target.Catalog()["OCProperties"]["OCGs"].IndexOf(copy.obj())) continue;
    copy.Enlist();
    LayerConfig::DefaultOf(target).SetInitialState(copy, states.State(layer));
  }
}

bool BelongsElsewhere(const Obj& obj) {
  if (!obj.IsDict()) return false;
  // Told by its keys, as /Type is optional in annotations. A font or an image has a /Subtype too,
  // but no /Rect.
  const bool is_annotation = obj.Has("Subtype") && obj.Has("Rect");
  const bool is_field = obj.Has("FT") || (obj.Has("T") && obj.Has("Kids"));
  const bool is_structure_element = obj.Has("S") && obj["P"].IsDict() && (obj.Has("K") || obj.Has("Pg"));
  return is_annotation || is_field || is_structure_element || Page(obj).IsValid() ||
         HasType(obj, {"Catalog", "Pages", "StructTreeRoot", "StructElem", "Outlines", "Thread", "Bead"});
}

bool HasType(const Obj& obj, std::initializer_list<std::string_view> types) {
  return std::ranges::count(types, obj["Type"].AsName()) > 0;
}

}  // namespace corvex
