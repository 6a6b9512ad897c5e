// Tells whether an annotation has changed since its appearance was drawn, set or first seen. Only the
// entries that decide its looks count, so a new author or flag never costs another program's artwork.
#pragma once

#include "annots/annot.h"

namespace corvex {

// Notes how the annotation looks now, unless that is known already. Every Annot does this when it is made.
void WatchAppearance(const Annot& annot);
// For after /AP has been brought in line with the other entries by other means than Annot::SetAppearance.
void MarkAppearanceCurrent(const Annot& annot);
bool IsAppearanceStale(const Annot& annot);

}  // namespace corvex
