#include "annots/highlighting.h"

#include "annots/appearance.h"
#include "pdf/pagetree.h"

namespace corvex {

void AnnotateHighlights(Document& document, const std::vector<Highlight>& highlights) {
  PageTree& pages = PagesOf(document);
  for (const Highlight& highlight : highlights) {
    pages.Get(highlight.page);
    Require(!highlight.quads.empty(), "A highlight on page ", highlight.page, " has no quads");
  }
  for (const Highlight& highlight : highlights) {
    Rect bounds = highlight.quads.front().Bounds();
    std::vector<double> points;
    for (const Quad& quad : highlight.quads) {
      bounds = bounds.United(quad.Bounds());
      // Readers expect the upper edge first, and both edges from left to right.
      for (const int corner : {3, 2, 0, 1})
        points.insert(points.end(), {quad.corners[corner].x, quad.corners[corner].y});
    }
    const Annot annot = Annot::Create(document, AnnotType::kHighlight, bounds);
    annot.obj().Put("QuadPoints", points);
    annot.obj().Put("C", Array{1, 1, 0});
    AppendAnnot(pages.Get(highlight.page), annot);
    RefreshAppearance(annot);
  }
}

}  // namespace corvex
