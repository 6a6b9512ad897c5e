#pragma once

#include "annots/annot.h"
#include "pdf/highlights.h"

namespace corvex {

// Lays a text markup over these quads of a page's text, of which there must be one at least.
void SetMarkedQuads(const Annot& annot, const std::vector<Quad>& quads);

// Gives each highlight a yellow highlight annotation. If one has no page or no quads, none gets any.
void AnnotateHighlights(Document& document, const std::vector<Highlight>& highlights);

}  // namespace corvex
