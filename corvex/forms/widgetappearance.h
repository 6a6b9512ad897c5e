// Draws widgets (ISO 32000-1, 12.7.3.3). Others reach this through annots/appearance.h.
#pragma once

#include "annots/annot.h"

namespace corvex {

class Image;

// Stores all the appearances that its type of field has. The picture of a signature is left as it is.
void DrawWidget(const Annot& widget);
void DrawWidgetImage(const Annot& widget, const Image& image);

}  // namespace corvex
