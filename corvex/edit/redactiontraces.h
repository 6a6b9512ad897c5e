// What repeats redacted content outside of content streams.
#pragma once

#include "edit/contentredaction.h"

namespace corvex {

// Removes and empties the annotations in the area, with their pop-ups and replies. A field that is left
// without widgets loses its value. Returns the numbers of the annotations.
std::set<int> RedactAnnots(const Page& page, const Area& area);

// Takes the replacement texts off the structure elements (ISO 32000-1, 14.7) that held lost content or one of
// the annotations, and off those around them. References to XObjects follow the copies. `losses` are by the
// object number of their page.
void RedactStructure(Document& document, const std::map<int, Losses>& losses, const std::set<int>& annots);

}  // namespace corvex
