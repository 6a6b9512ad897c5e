/*
 * Turns annotations into plain page content. FlattenAnnots paints the visible ones, in the order
 * given, into a single content writer, places the result over the page once, and only then removes
 * the annotations, because painting still reads their dictionaries. FlattenAllAnnots chooses the
 * annotations of each page and hands them over.
 */
#include "annots/flatten.h"

#include "annots/appearance.h"
#include "content/contentwriter.h"
#include "pdf/pagetree.h"

namespace corvex {
namespace {

// This governs painting only. An annotation that fails here is still removed with the rest.
bool IsShown(const Annot& annot) {
  return !annot.HasFlag(AnnotFlag::kHidden) && !annot.HasFlag(AnnotFlag::kNoView) &&
         annot.type() != AnnotType::kPopup && !annot.IsReply();
}

// Readers forgive an appearance what they do not forgive a form in a page's content.
void CompleteForm(const Obj& form) {
  if (!form["Subtype"].IsName("Form")) form.Put("Subtype", Name("Form"));
  const Obj defaults = form.document().Catalog()["AcroForm"]["DR"];
  // A form without resources would not find its fonts, so it borrows the defaults of the
  // interactive form.
  if (!form["Resources"] && defaults.IsDict()) form.Put("Resources", defaults);
}

void Paint(ContentWriter& content, const Annot& annot, const Page& page) {
  // Annotations left to readers are redrawn every time, the others only when their appearance is
  // stale.
  IsLeftToReaders(annot) ? RefreshAppearance(annot)
                         : RefreshAppearanceIfStale(annot, {.non_standard_rotation = true});
  const auto placed = StoredAppearance(annot, page);
  // With no appearance nothing is painted, yet the annotation is still removed.
  if (!placed) return;
  CompleteForm(placed->form);
  const Obj layer = annot.obj()["OC"];
  // The marked content keeps the picture tied to its layer once the annotation is gone. Begin and
  // end test the same condition and so stay paired.
  if (layer.IsDict()) content.BeginMarkedContent("OC", layer);
  content.DrawXObject(placed->form, placed->matrix);
  if (layer.IsDict()) content.EndMarkedContent();
}

bool IsMoreThanItsLooks(AnnotType type) {
  using enum AnnotType;
  return type == kLink || type == kMovie || type == kScreen || type == k3D || type == kRichMedia;
}

}  // namespace

void FlattenAnnots(const Page& page, const std::vector<Annot>& annots) {
  ContentWriter content(page.document());
  for (const Annot& annot : annots) {
    // Compares the addresses, so the same file opened twice counts as two documents. Each
    // annotation is checked before the page's content is replaced.
    Require(&annot.document() == &page.document(),
            "The annotation and the page belong to different documents");
    if (IsShown(annot)) Paint(content, annot, page);
  }
  content.PlaceOnPage(page.obj(), Placement::kOver);
  RemoveAnnots(page, annots);
  const auto detach = TheWidgetHooks().detach;
  for (const Annot& annot : annots) {
    // /P may name a page other than the one passed in, so the annotation is taken off that page as
    // well.
    if (const Obj home = annot.obj()["P"]; home.IsDict()) RemoveAnnot(Page(home), annot);
    if (detach && annot.type() == AnnotType::kWidget) detach(annot);
  }
}

void FlattenAllAnnots(Document& document, bool widgets_only) {
  for (const Page& page : PagesOf(document).All()) {
    std::vector<Annot> annots = AnnotsOf(page);
    std::erase_if(annots, [&](const Annot& annot) {
      // The predicate picks what to leave alone. Without widgets_only, widgets are flattened along
      // with the others.
      return widgets_only ? annot.type() != AnnotType::kWidget : IsMoreThanItsLooks(annot.type());
    });
    FlattenAnnots(page, annots);
  }
}

}  // namespace corvex
