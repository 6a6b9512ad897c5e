/*
 * Lays a replacement text over glyphs that were already drawn, for text whose spelling is given
 * separately. The text is cut into runs of spaces and of other characters, and each run gets a
 * share of the drawn glyphs in proportion to its length. Stretch then merges that share into one
 * glyph.
 */
#include "text/replacement.h"

#include <cmath>

#include "text/unicode.h"

namespace corvex {
namespace {

// The stretch between two places, which count in glyphs, as far as it stays on one line.
DrawnGlyph Stretch(std::span<const DrawnGlyph> drawn, double from, double to) {
  // The first glyph lends its style, height and baseline to the whole stretch.
  DrawnGlyph glyph = drawn[static_cast<size_t>(from)];
  const Fragment line{{}, glyph.direction};
  double start = INFINITY, end = -INFINITY;
  for (size_t index = from; index < to; ++index) {
    const Point offset = drawn[index].origin - glyph.origin;
    if (std::abs(line.Across(offset)) > glyph.size) break;
    // Only the first and last glyphs can be cut. From 1.5 to 3.25, the stretch starts halfway
    // through glyph 1 and ends a quarter of the way through glyph 3.
    start = std::min(start, line.Along(offset) + drawn[index].advance * std::max(from - index, 0.0));
    end = std::max(end, line.Along(offset) + drawn[index].advance * std::min(to - index, 1.0));
  }
  const Point left = glyph.direction * start, right = glyph.direction * end;
  const Point bottom = glyph.quad.corners[0], top = glyph.quad.corners[3];
  glyph.quad = {{bottom + left, bottom + right, top + right, top + left}};
  glyph.origin = glyph.origin + left;
  glyph.advance = end - start;
  glyph.respelled = true;
  return glyph;
}

bool SpellsAlready(std::span<const DrawnGlyph> drawn, std::u32string text) {
  std::u32string own;
  for (const DrawnGlyph& glyph : drawn) own += glyph.text;
  std::erase_if(own, IsSpace);
  std::erase_if(text, IsSpace);
  // Spaces do not count in the comparison. A text of nothing but spaces never counts as spelled
  // already, so it does replace the glyphs.
  return !text.empty() && own == text;
}

}  // namespace

std::vector<DrawnGlyph> Respelled(std::span<const DrawnGlyph> drawn, std::u32string_view text) {
  if (drawn.empty() || SpellsAlready(drawn, std::u32string(text))) return {drawn.begin(), drawn.end()};
  const auto letters = [&](Direction direction) { return std::ranges::count(text, direction, DirectionOf); };
  const bool leftwards = letters(Direction::kRightToLeft) > letters(Direction::kLeftToRight);
  // Maps a position in the text to one among the glyphs: with 5 characters over 10 glyphs, "ab" of
  // "ab cd" covers 0 to 4. Leftward text is mirrored, so there "ab" would cover 6 to 10. An empty
  // text never gets here, as the loop below does not run, and the result is empty.
  const auto place = [&](size_t position) {
    return static_cast<double>((leftwards ? text.size() - position : position) * drawn.size()) / text.size();
  };
  std::vector<DrawnGlyph> glyphs;
  for (size_t first = 0, end = 0; first < text.size(); first = end) {
    while (end < text.size() && IsSpace(text[end]) == IsSpace(text[first])) ++end;
    glyphs.push_back(Stretch(drawn, place(leftwards ? end : first), place(leftwards ? first : end)));
    glyphs.back().text = text.substr(first, end - first);
  }
  // Mirrored runs were added from the far end, so this puts them back in the order of the drawn
  // glyphs.
  if (leftwards) std::ranges::reverse(glyphs);
  return glyphs;
}

}  // namespace corvex
