#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/geometry.h"

namespace corvex {

// `count` items from `first`.
struct Span {
  uint32_t end() const { return first + count; }

  uint32_t first = 0, count = 0;
};

struct ExtractedStyle {
  bool operator==(const ExtractedStyle&) const = default;

  std::string font_name;  // Without the tag of a subset.
  double size = 0;        // As seen on the page.
  std::array<uint8_t, 3> rgb{};
  bool bold = false, italic = false, serif = false, monospaced = false;
  bool visible = true;
};

// Quads run counter-clockwise from the corner at the start of the descender line, in page coordinates.
struct ExtractedGlyph {
  Quad quad;
  Point origin;  // On the baseline.
  Span chars;
  uint32_t style = 0;
};

struct ExtractedWord {
  Quad quad;
  Span glyphs, chars;
  uint32_t line = 0;
};

struct ExtractedLine {
  Quad quad;
  Span words, chars;
  Point direction;  // Of the baseline, of length 1.
  // Both count from 0 in reading order. A flow is a run of paragraphs down one column.
  int paragraph = 0, flow = 0;
};

// The text of one page in reading order. `chars` are positions in `text`, which is UTF-16 so that they are
// also the indices of the JavaScript string. Words are set apart by a space and lines by a line feed.
struct PageText {
  std::string Utf8(Span chars) const;
  std::span<const ExtractedWord> WordsOf(const ExtractedLine& line) const {
    return std::span(words).subspan(line.words.first, line.words.count);
  }
  std::span<const ExtractedGlyph> GlyphsOf(const ExtractedWord& word) const {
    return std::span(glyphs).subspan(word.glyphs.first, word.glyphs.count);
  }
  const ExtractedStyle& StyleOf(const ExtractedWord& word) const {
    return styles[glyphs[word.glyphs.first].style];
  }
  bool EndsWithHyphen(const ExtractedLine& line) const;

  // With `dehyphenate`, a word that is broken at the end of a line is joined again.
  std::string AsText(bool dehyphenate) const;
  // One quad for each line that the characters touch.
  std::vector<Quad> QuadsOf(Span chars) const;
  // The characters whose centres lie in one of the areas.
  std::string TextWithin(const std::vector<Quad>& areas) const;

  std::u16string text;
  std::vector<ExtractedStyle> styles;
  std::vector<ExtractedGlyph> glyphs;
  std::vector<ExtractedWord> words;
  std::vector<ExtractedLine> lines;
};

// The smallest quad along `direction` around the glyphs.
Quad Enclose(std::span<const ExtractedGlyph> glyphs, Point direction);

}  // namespace corvex
