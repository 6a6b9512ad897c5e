/*
 * Transparency is taken out in two steps. An annotation that asks for it is first drawn into its
 * page through a copy, and left with an empty appearance. Then the Flattener goes over the whole
 * document, and so meets what was just drawn too.
 */
#include "structure/pdfa/flattening.h"

#include "annots/flatten.h"
#include "edit/flattener.h"
#include "structure/pdfa/contentscan.h"

namespace corvex::pdfa {
namespace {

void MoveLookToPage(const Obj& annotation, const Page& page) {
  Document& document = page.document();
  const Obj copy = document.NewIndirect(annotation.Clone());
  // The copy must not pass for a second widget of the same field, nor share the popup or structure
  // entry of the annotation that stays.
  for (const char* key : {"Parent", "Popup", "StructParent"}) copy.Erase(key);
  page.Annots().PushBack(copy);
  FlattenAnnots(page, {Annot(copy)});
  for (const char* key : {"CA", "ca", "BM"}) annotation.Erase(key);
  // Some viewers draw a highlight themselves unless its appearance has graphics states.
  const Obj nothing = EmptyAppearance(document);
  nothing.Put("Resources", Dict{{"ExtGState", Dict()}});
  annotation.Put("AP", Dict{{"N", nothing}});
}

}  // namespace

void FlattenTransparency(const Survey& survey, int dpi) {
  for (const Subject& each : survey.All(Role::kAnnotation)) {
    if (HasOpacity(each.obj) || MentionsTransparency(each["AP"]))
      MoveLookToPage(each.obj, Page(each.context));
  }
  Flattener flattener;
  flattener.dpi = dpi;
  flattener.Process(survey.document());
}

Obj EmptyAppearance(Document& document) {
  return document.NewStream({}, {{"Type", Name("XObject")}, {"Subtype", Name("Form")}, {"BBox", Rect()}});
}

}  // namespace corvex::pdfa
