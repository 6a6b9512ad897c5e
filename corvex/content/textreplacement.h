// Replaces text in a page and its forms. The new text has the old one's font if that has its characters,
// and otherwise the installed font that comes closest.
#pragma once

#include "pdf/page.h"

namespace corvex {

struct TextSubstitution {
  std::string sought, replacement;
};

// Finds each text within a line, however that is split into runs, and moves the rest of the line.
void SubstituteText(const Page& page, const std::vector<TextSubstitution>& substitutions);

// Takes out the glyphs whose middle lies in the region, and wraps `text` there.
void ReplaceTextIn(const Page& page, const Rect& region, const std::string& text);

}  // namespace corvex
