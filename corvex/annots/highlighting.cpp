/*
 * Turns highlights into annotations in two passes: the first checks every page and quad list, the
 * second creates, fills, attaches and draws.
 */
#include "annots/highlighting.h"

#include "annots/appearance.h"
#include "pdf/pagetree.h"

namespace corvex {

void SetMarkedQuads(const Annot& annot, const std::vector<Quad>& quads) {
  Rect bounds = quads.front().Bounds();
  // With corners counter-clockwise from the lower left, the order 3, 2, 0, 1 gives upper left,
  // upper right, lower left, lower right.
  std::vector<double> points;
  for (const Quad& quad : quads) {
    bounds = bounds.United(quad.Bounds());
    // Readers expect the upper edge first, and both edges from left to right.
    for (const int corner : {3, 2, 0, 1})
      points.insert(points.end(), {quad.corners[corner].x, quad.corners[corner].y});
  }
  annot.SetRect(bounds);
  annot.obj().Put("QuadPoints", points);
}

void AnnotateHighlights(Document& document, const std::vector<Highlight>& highlights) {
  PageTree& pages = PagesOf(document);
  for (const Highlight& highlight : highlights) {
    // Fetched only so that a missing page fails before anything has been added.
    pages.Get(highlight.page);
    Require(!highlight.quads.empty(), "A highlight on page ", highlight.page, " covers nothing");
  }
  for (const Highlight& highlight : highlights) {
    const Annot annot = Annot::Create(document, AnnotType::kHighlight, {});
    SetMarkedQuads(annot, highlight.quads);
    annot.obj().Put("C", Array{1, 1, 0});
    AppendAnnot(pages.Get(highlight.page), annot);
    // Comes last, when the quads and the colour to draw are in place.
    RefreshAppearance(annot);
  }
}

}  // namespace corvex
