#pragma once

#include "annots/annot.h"

namespace corvex {

// Paints the annotations' current appearances over the page's content and removes the annotations.
// A missing or stale appearance is drawn first; a hidden annotation leaves nothing behind.
void FlattenAnnots(const Page& page, const std::vector<Annot>& annots);
// Links, movies, screens, 3D and rich media stay, because a picture cannot do what they do.
void FlattenAllAnnots(Document& document, bool widgets_only);

}  // namespace corvex
