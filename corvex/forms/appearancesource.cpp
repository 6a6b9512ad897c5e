#include "forms/appearancesource.h"

#include <climits>

#include "annots/appearance.h"
#include "forms/xmlobjects.h"
#include "sdf/document.h"
#include "sdf/import.h"

namespace corvex {
namespace {

Obj FormOfPage(Document& target, Importer& importer, const Page& page) {
  return target.NewStream(page.ContentData(), Dict{{"Type", Name("XObject")},
                                                   {"Subtype", Name("Form")},
                                                   {"BBox", page.CropBox()},
                                                   {"Matrix", page.DefaultMatrix()},
                                                   {"Resources", importer.Import(page.Resources())},
                                                   {"Group", importer.Import(page.obj()["Group"])}});
}

// As a reader would show it: a kind that the annotation lacks looks like the normal one (12.5.5).
Obj FormOfAnnotation(const Annot& annot, const AppearanceReference& reference) {
  for (const AppearanceKind kind : {reference.kind, AppearanceKind::kNormal}) {
    if (Obj stored = annot.Appearance(kind, reference.state)) return stored;
  }
  const auto page = reference.state ? std::nullopt : annot.FindPage();
  const auto drawn = page ? AppearanceToDraw(annot, *page) : std::nullopt;
  return drawn ? drawn->form : Obj();
}

}  // namespace

Obj ImportAppearance(Document& target, Document& source, const AppearanceReference& reference) {
  const Obj obj = source.Object(static_cast<int>(std::min<uint32_t>(reference.number, INT_MAX)));
  if (!obj || obj.generation() != reference.generation.value_or(obj.generation())) return {};
  Importer importer(target);
  importer.ExcludeIf([](const Obj& other) { return other["Type"].IsName("Page"); });
  importer.ShareIf([&](const Obj& other) { return &other.document() == &target; });
  if (obj["Type"].IsName("Page")) return FormOfPage(target, importer, Page(obj));
  const Obj form = obj.IsDict() && obj["Rect"] ? FormOfAnnotation(Annot(obj), reference) : obj;
  return form.IsStream() && form["BBox"] ? importer.Import(form) : Obj();
}

std::string AppearanceText(Document& source, const AppearanceReference& reference) {
  const DocumentPtr scratch = Document::Create();
  const Obj form = ImportAppearance(*scratch, source, reference);
  Require(form, "Object ", reference.number, " is no page, and has no such appearance");
  return EncodeAppearance(scratch->NewDirect(Dict{{"N", form}}));
}

}  // namespace corvex
