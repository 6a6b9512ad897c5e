// Annotations that show an icon for a note, a file or a sound.
#pragma once

#include "annots/entries.h"
#include "pdf/filespec.h"

namespace corvex {

// The side of the square that an icon takes when nothing else is said.
constexpr double kIconSize = 20;

// An icon hangs from its anchor, the upper left corner, which is what stays in place when the page is zoomed.
Annot CreateIconAt(Document& document, AnnotType type, Point anchor);
Point AnchorOf(const Annot& annot);
void MoveToAnchor(const Annot& annot, Point anchor);

Annot CreateAttachment(Document& document, const Rect& rect, const FileSpec& file, AttachmentIcon icon);

// Uncompressed samples, interleaved and with their high byte first (ISO 32000-1, 13.3).
struct SoundFormat {
  int bits, rate, channels;
};
Annot CreateSound(Document& document, const Rect& rect, ByteView samples, const SoundFormat& format);

}  // namespace corvex
