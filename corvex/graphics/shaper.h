// The steps from characters to glyphs that shaped text and the text layout share.
#pragma once

#include <span>

#include "graphics/shapedtext.h"

namespace corvex {

class FontProgram;

// Characters that are shaped in one go.
struct TextItem {
  bool IsRightToLeft() const { return level % 2; }

  size_t begin = 0, end = 0;
  int level = 0;  // Of the Unicode bidirectional algorithm.
  uint32_t script = 0;
};

struct ItemizedText {
  // In logical order.
  std::vector<TextItem> items;
  bool right_to_left = false;
};

// Splits a paragraph where its direction or script changes. Unless it is said to run from right to left,
// its first letter decides.
ItemizedText Itemize(std::u32string_view paragraph, bool right_to_left = false);
// Puts the items of one line in order from left to right.
void Reorder(std::vector<TextItem>& items);

// Whether it takes up no room and needs no glyph: a control, a joiner, a variation selector.
bool IsInvisible(char32_t character);
bool IsMark(char32_t character);
// Whether its script cannot be read unless it is shaped.
bool NeedsShaping(char32_t character);

// From left to right. The characters around the item decide how its ends join.
std::vector<ShapedGlyph> Shape(const Font& font, std::u32string_view text, const TextItem& item,
                               bool ligatures = true);
// Gives the glyphs that show a cluster of `text`, shaped elsewhere, the characters that they stand for: by
// the /ToUnicode map where that spells the text in order, otherwise by an /ActualText.
void SpellCluster(std::span<ShapedGlyph> glyphs, std::u32string_view text, const FontProgram& program);
// Puts the glyphs into the font's subset and /ToUnicode map.
void KeepGlyphs(const Font& font, std::span<const ShapedGlyph> glyphs);
// Appends runs that show the glyphs from `start.origin` on, in its font and size. Returns their width.
double AppendRuns(std::vector<GlyphRun>& runs, const GlyphRun& start, std::span<const ShapedGlyph> glyphs);

}  // namespace corvex
