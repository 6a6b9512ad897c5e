#pragma once

#include <set>

#include "edit/glyphredaction.h"
#include "pdf/page.h"

namespace corvex {

// What a page has lost.
struct Losses {
  // Around the marks that were taken out.
  std::vector<Rect> boxes;
  // The marked content that had some of them: the number of its page or form, and its identifier.
  std::set<std::pair<int, int>> identifiers;
  // By the number of an XObject, the copy that took its place; missing for one that went altogether.
  std::map<int, Obj> successors;
  // The numbers of the content streams that it had.
  std::set<int> contents;
};

// Takes out of the page's content whatever lies in the area, seen or not. Resources may be shared, so those
// that have to change are replaced by copies.
Losses RedactContent(const Page& page, const Area& area, GlyphRedactor& glyphs);

}  // namespace corvex
