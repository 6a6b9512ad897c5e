/*
 * Answers questions about a page's finished text: ranges of characters as UTF-8 or as quads, the
 * whole text, and the text within given areas. Glyphs, lines and characters run in the same order,
 * which the binary searches and the tests for skipped separators depend on.
 */
#include "text/pagetext.h"

#include "base/strings.h"
#include "text/unicode.h"

namespace corvex {
namespace {

// For a convex quad whose corners run either way round.
bool Covers(const Quad& quad, Point point) {
  bool left = false, right = false;
  for (size_t i = 0; i < 4; ++i) {
    const Point edge = quad.corners[(i + 1) % 4] - quad.corners[i], to = point - quad.corners[i];
    const double side = edge.x * to.y - edge.y * to.x;
    left |= side > 0;
    right |= side < 0;
  }
  // True if the point lies on the same side of all edges; one on an edge counts as inside, and a
  // quad without area covers nothing.
  return left != right;
}

}  // namespace

std::string PageText::Utf8(Span chars) const {
  return Utf16ToUtf8(std::u16string_view(text).substr(chars.first, chars.count));
}

bool PageText::EndsWithHyphen(const ExtractedLine& line) const {
  // The line must have at least one character.
  return IsHyphen(text[line.chars.end() - 1]);
}

std::string PageText::AsText(bool dehyphenate) const {
  std::string all;
  for (size_t i = 0; i < lines.size(); ++i) {
    Span chars = lines[i].chars;
    const bool is_last = i + 1 == lines.size();
    // "exam-" before "ple" gives "example", while a capital on the next line keeps both hyphen and
    // break. The count test protects the look at the character before the hyphen.
    const bool joins = dehyphenate && !is_last && EndsWithHyphen(lines[i]) && chars.count > 1 &&
                       IsLetter(text[chars.end() - 2]) && IsLowerCase(text[lines[i + 1].chars.first]);
    chars.count -= joins;
    all += Utf8(chars);
    if (!joins && !is_last) all += '\n';
  }
  return all;
}

std::vector<Quad> PageText::QuadsOf(Span chars) const {
  const auto starts_before = [](uint32_t position) {
    return [position](const ExtractedGlyph& glyph) { return glyph.chars.first < position; };
  };
  // Finds the first glyph that ends after the range starts, so a glyph that is only partly in the
  // range counts whole.
  auto at = std::ranges::partition_point(glyphs,
                                         [&](const auto& glyph) { return glyph.chars.end() <= chars.first; });
  const auto end = std::partition_point(at, glyphs.end(), starts_before(chars.end()));
  std::vector<Quad> quads;
  while (chars.count > 0 && at != end) {
    const auto line =
        std::ranges::partition_point(lines, [&](const auto& l) { return l.chars.end() <= at->chars.first; });
    // Each round takes the glyphs up to the end of one line, which gives one quad for each line.
    const auto stop = std::partition_point(at, end, starts_before(line->chars.end()));
    quads.push_back(Enclose({at, stop}, line->direction));
    at = stop;
  }
  return quads;
}

std::string PageText::TextWithin(const std::vector<Quad>& areas) const {
  std::string found;
  uint32_t end = 0;
  for (const ExtractedGlyph& glyph : glyphs) {
    const Point center = (glyph.quad.corners[0] + glyph.quad.corners[2]) * 0.5;
    if (std::ranges::none_of(areas, [&](const Quad& area) { return Covers(area, center); })) continue;
    // A jump in position means that something was left out: a line break within it becomes a line
    // break, and anything else a space.
    if (!found.empty() && glyph.chars.first != end)
      found += text.find(u'\n', end) < glyph.chars.first ? '\n' : ' ';
    found += Utf8(glyph.chars);
    end = glyph.chars.end();
  }
  return found;
}

Quad Enclose(std::span<const ExtractedGlyph> glyphs, Point direction) {
  // Turns the line onto the x axis, where a plain box fits tightly, and the inverse turns the box
  // back. `direction` must have length 1, and there must be at least one glyph.
  const Matrix to_line{direction.x, -direction.y, direction.y, direction.x, 0, 0};
  Rect box = to_line.Apply(glyphs.front().quad).Bounds();
  for (const ExtractedGlyph& glyph : glyphs.subspan(1)) box = box.United(to_line.Apply(glyph.quad).Bounds());
  return to_line.Inverse().Apply(Quad::Of(box));
}

}  // namespace corvex
