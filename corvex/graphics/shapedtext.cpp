/*
 * Lays out one line of text in a single font: it is decoded, itemized, shaped and recorded with
 * the font. Items must be reordered before they are shaped, because their glyphs are simply
 * appended from left to right.
 */
#include "graphics/shapedtext.h"

#include "base/error.h"
#include "graphics/fontmodel.h"
#include "graphics/shaper.h"

namespace corvex {

ShapedText::ShapedText(Font font, std::string text) : m_font(std::move(font)), m_text(std::move(text)) {
  const std::u32string characters = DecodeUtf8(m_text);
  std::vector<TextItem> items = Itemize(characters).items;
  Reorder(items);
  for (const TextItem& item : items)
    std::ranges::move(Shape(m_font, characters, item), std::back_inserter(m_glyphs));
  KeepGlyphs(m_font, m_glyphs);

  double pen = 0;
  // Stores the pen before moving it: advances 500 and 600 give starts 0 and 500.
  for (const ShapedGlyph& glyph : m_glyphs) m_pens.push_back(std::exchange(pen, pen + glyph.advance));
  if (!m_font.model().ShapingProgram()) m_failure = Failure::kUnsupportedFont;
  // Comes last, so missing glyphs outrank an unsupported font.
  if (std::ranges::any_of(m_glyphs, &ShapedGlyph::is_missing)) m_failure = Failure::kMissingGlyphs;
}

Point ShapedText::PositionOf(size_t index) const {
  CheckedIndex(index, m_glyphs.size(), "Glyph");
  return Point{m_pens[index], 0} + m_glyphs[index].offset;
}

std::vector<GlyphRun> ShapedText::Runs(double size) const {
  std::vector<GlyphRun> runs;
  AppendRuns(runs, {.font = m_font, .size = size}, m_glyphs);
  return runs;
}

}  // namespace corvex
