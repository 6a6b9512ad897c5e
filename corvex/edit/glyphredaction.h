#pragma once

#include <map>

#include "content/element.h"
#include "edit/area.h"

namespace corvex {

// Takes glyphs out of the text runs of one document.
class GlyphRedactor {
 public:
  // A glyph goes if the area meets its body; merely grazing it, as the box of a neighbouring word or line
  // does, is not enough. Returns the boxes of those that went.
  std::vector<Rect> Redact(Element& run, const Area& area);

  // The glyphs of a Type 3 font are drawings, and may show anything. This takes those that were redacted out
  // of their fonts, unless the document still shows them somewhere. Returns whether there were any.
  bool DropUnusedDrawings(Document& document) const;

 private:
  struct Drawing {
    Obj font, description;
    // In glyph space.
    std::optional<Rect> ink;
    bool redacted = false;
  };

  Drawing* DrawingOf(const Element& run, uint32_t code);

  // By the identities of the font and of the description.
  std::map<std::pair<uintptr_t, uintptr_t>, Drawing> m_drawings;
};

}  // namespace corvex
