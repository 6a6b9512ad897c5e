// The content streams of a page, as bytes (ISO 32000-1, 7.8.2).
#pragma once

#include "pdf/page.h"

namespace corvex {

enum class Placement { kUnder, kOver, kReplace, kLast = kReplace };

// Closes the q, BT and BDC that the content leaves open, and takes out each Q that has no q.
Bytes Balanced(Bytes content);

// Adds balanced content to a page, so that neither the old nor the new changes the state in which the other
// starts.
// Returns the new stream.
Obj PlaceContent(const Page& page, ByteView content, Placement placement, Obj::Compression compression);

// A new form XObject in `target` that shows the page's content as the page does: cropped and turned, with the
// origin at its lower left corner.
Obj FormOfPage(const Page& page, Document& target);

}  // namespace corvex
