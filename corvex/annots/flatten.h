#pragma once

#include "annots/annot.h"

namespace corvex {

// Paints the annotations' current appearances over the page's content and removes the annotations.
// A missing or stale appearance is drawn first; a hidden annotation leaves nothing behind.
void FlattenAnnots(const Page& page, const std::vector<Annot>& annots);
// Links stay, and so do annotations that have nothing to show but a function, such as a movie.
void FlattenAllAnnots(Document& document, bool widgets_only);

}  // namespace corvex
