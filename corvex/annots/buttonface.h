// Draws the appearance characteristics, /MK, of widgets and screen annotations (ISO 32000-1, table 189).
#pragma once

#include "annots/annot.h"
#include "annots/defaultappearance.h"
#include "content/contentwriter.h"

namespace corvex {

// Paints the background and the border in any of its styles, and returns the room within.
Rect DrawFrame(ContentWriter& content, const Annot& annot, const Rect& box);

// The frame with the icon and the caption of one kind of appearance. Each falls back on the normal one's.
void DrawButtonFace(ContentWriter& content, const Annot& annot, const Rect& box, AppearanceKind kind,
                    const DefaultAppearance& style);
// Whether the kind has an icon or a caption of its own.
bool HasOwnFace(const Annot& annot, AppearanceKind kind);

// Draws and stores all the appearances of a screen annotation.
void DrawScreen(const Annot& screen);

}  // namespace corvex
