/*
 * Copies field values and annotations out of a PDF document into a new FDF document. ExtractFdf
 * settles the page numbers first, then rebuilds the field tree from full names and copies the
 * annotations page by page. The copy must not drag the source along, so pages become indices,
 * dictionaries that belong to the document's structure are kept out of the import, and replies
 * name their target. Merging uses the same naming, filtering and exporting code, so a change to
 * any of these also changes which annotations it pairs and what it takes for a difference.
 */
#include "forms/fdfextract.h"

#include <unordered_map>
#include <unordered_set>

#include "annots/annot.h"
#include "pdf/pageset.h"
#include "pdf/pagetree.h"

namespace corvex {
namespace {

// P gives way to a Page index, while Export writes IRT, Popup and a pop-up's Parent anew. OC and
// StructParent refer to layers and structure of the source document, which mean nothing in the
// target.
constexpr std::string_view kKeysLeftBehind[] = {"IRT", "OC", "P", "Parent", "Popup", "StructParent"};

// What an action or the like may point to, and would bring the whole document along.
bool IsPartOfDocument(const Obj& obj) {
  const std::string type = obj["Type"].AsName();
  // Type is optional in fields and annotations, so their shape has to tell: FT or a T with
  // relatives marks a field, and Subtype with Rect marks an annotation.
  return type == "Page" || type == "Pages" || type == "Catalog" || type == "StructElem" || obj["FT"] ||
         (obj["T"] && (obj["Kids"] || obj["Parent"])) || (obj.IsDict() && obj["Subtype"] && obj["Rect"]);
}

// Builds the tree of an FDF document's fields from their full names.
class FieldExporter {
 public:
  explicit FieldExporter(const FdfDocument& target) : m_roots(target.dict().EnsureArray("Fields")) {}

  void Export(const Field& field) {
    const std::string name = field.FullName();
    if (name.empty() || field.type() == FieldType::kPushButton || field.type() == FieldType::kSignature)
      return;
    const Obj node = NodeOf(name);
    // Several fields can share a full name and thus a node. The first one with a value wins.
    if (node["V"]) return;
    Array values;
    // States of buttons are written as names and other values as text. A single value stands
    // alone, several form an array, and none leaves V out.
    for (const std::string& value : field.Values())
      values.items.push_back(field.HasStates() ? Value(Name(value)) : Value(Text(value)));
    if (!values.items.empty()) node.Put("V", values.items.size() == 1 ? values.items[0] : Value(values));
    if (const Obj rich = field.obj()["RV"]) node.Put("RV", Text(rich.AsText()));
  }

 private:
  Obj NodeOf(const std::string& name) {
    Obj node;
    // Each round handles one part of the name. For "a.b" the first finds or creates "a" among the
    // roots, and the second looks up "a.b" and adds a kid whose T is "b". From part kMaxParts on,
    // the rest stays in one T with its dots, which bounds the depth of the tree.
    for (size_t start = 0, dot = 0, depth = 0; dot != name.npos; start = dot + 1) {
      dot = ++depth < kMaxParts ? name.find('.', start) : name.npos;
      Obj& known = m_nodes[name.substr(0, dot)];
      if (!known)
        known = (node ? node.EnsureArray("Kids") : m_roots)
                    .PushBack(Dict{{"T", Text(name.substr(start, dot - start))}});
      node = known;
    }
    return node;
  }

  static constexpr size_t kMaxParts = 32;

  Obj m_roots;
  std::unordered_map<std::string, Obj> m_nodes;
};

void ExtractFields(Document& document, const FdfDocument& fdf, const std::vector<int>* page_numbers) {
  // Identities of all annotations on the chosen pages. Without a choice of pages the set stays
  // empty and every field is exported, even one that has no widget.
  std::unordered_set<uintptr_t> on_pages;
  for (const int number : page_numbers ? *page_numbers : std::vector<int>()) {
    for (const Obj& annot : PagesOf(document).Get(number).Annots().Items()) on_pages.insert(annot.Identity());
  }
  const auto is_on_pages = [&](const Obj& widget) { return on_pages.contains(widget.Identity()); };
  FieldExporter exporter(fdf);
  for (const Field& field : Field::All(document)) {
    if (!page_numbers || std::ranges::any_of(field.Widgets(), is_on_pages)) exporter.Export(field);
  }
}

}  // namespace

FdfDocument ExtractFdf(Document& document, FdfContent content, const PageSet* pages) {
  PageTree& tree = PagesOf(document);
  // The lower bound of 1 keeps the range valid for a document without pages, and PagesWithin then
  // limits it to the pages there are.
  const std::vector<int> numbers =
      (pages ? *pages : PageSet::Of(1, std::max(tree.Count(), 1))).PagesWithin(tree.Count());
  const FdfDocument fdf;
  if (content != FdfContent::kAnnotations) ExtractFields(document, fdf, pages ? &numbers : nullptr);
  if (content != FdfContent::kFields) {
    AnnotationExporter exporter(document, fdf);
    for (const int number : numbers) {
      // Page numbers count from 1 but FDF indices from 0, so page 3 is exported with index 2.
      for (const Obj& annot : ExchangedAnnotations(tree.Get(number))) exporter.Export(annot, number - 1);
    }
  }
  return fdf;
}

std::string NameOfAnnotation(const Obj& annot) {
  if (std::string name = annot["NM"].AsText(); !name.empty()) return name;
  // The rectangle is part of a made-up name, so an annotation without NM gets another name once it
  // moves.
  const Rect r = annot["Rect"].AsRect();
  // FNV-1a. The place keeps the name from meeting an unrelated annotation of another document.
  uint32_t hash = 2166136261;
  for (const unsigned char byte : Concat(annot["Subtype"].AsName(), r.x1, ' ', r.y1, ' ', r.x2, ' ', r.y2))
    hash = (hash ^ byte) * 16777619;
  return Concat("annot-", annot.number(), '-', hash);
}

std::vector<Obj> ExchangedAnnotations(const Page& page) {
  std::vector<Obj> annots = page.Annots().Items();
  std::unordered_set<uintptr_t> seen;
  std::erase_if(annots, [&](const Obj& annot) {
    const AnnotType type = kAnnotSubtype.Get(annot);
    // A page may list the same annotation twice, and only the first mention counts.
    return !annot.IsDict() || type == AnnotType::kWidget || type == AnnotType::kUnknown ||
           !seen.insert(annot.Identity()).second;
  });
  DropOwnedPopups(annots);
  return annots;
}

AnnotationExporter::AnnotationExporter(Document& source, FdfDocument target)
    : m_target(std::move(target)), m_importer(m_target.document()) {
  for (int index = 0; const Page& page : PagesOf(source).All()) {
    // Only an indirect page can be the target of a reference. The index advances for the others
    // too, so that it stays the page's position.
    if (page.obj().IsIndirect()) m_importer.Map(page.obj(), m_target.document().NewDirect(index));
    ++index;
  }
  m_importer.ExcludeIf(IsPartOfDocument);
}

Obj AnnotationExporter::Export(const Obj& annot, int page_index) {
  const Obj copy = Copy(annot, page_index);
  // The name is written even if it was made up, because a reply's IRT below refers to its target
  // by the same function's result.
  copy.Put("NM", Text(NameOfAnnotation(annot)));
  if (annot["IRT"].IsDict()) copy.Put("IRT", Text(NameOfAnnotation(annot["IRT"])));
  if (annot["Popup"]["Subtype"].IsName("Popup"))
    copy.Put("Popup", Copy(annot["Popup"], page_index)).Put("Parent", copy);
  return copy;
}

Obj AnnotationExporter::Copy(const Obj& annot, int page_index) {
  const Obj copy = m_target.AddAnnotation(Dict{});
  for (const auto& [key, value] : annot.Entries()) {
    if (!std::ranges::count(kKeysLeftBehind, key)) copy.Put(key, m_importer.Import(value));
  }
  // Comes after the loop so that the rectangle as AsRect reads it replaces the imported entry.
  copy.Put("Rect", annot["Rect"].AsRect());
  copy.Put("Page", page_index);
  return copy;
}

}  // namespace corvex
