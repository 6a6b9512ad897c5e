#pragma once

#include "annots/annot.h"
#include "content/contentwriter.h"

namespace corvex {

// Draws, in the space of the page, what takes the place of the content that a redaction annotation marks:
// its /RO, or else its interior colour and overlay text (ISO 32000-1, 12.5.6.23).
void DrawRedactionOverlay(ContentWriter& content, const Annot& redaction);

}  // namespace corvex
