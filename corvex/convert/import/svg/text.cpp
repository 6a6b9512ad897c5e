/*
 * Draws a text element in two stages. A collector first walks the element and its nested spans,
 * collapses white space and cuts the characters into pieces wherever the style changes or a
 * position is given. The pieces are then grouped into chunks, and each chunk is laid out,
 * measured, shifted by its anchor and painted. A pen position runs through the chunks, so one that
 * gives just a new y continues at the x where the last one ended. Pieces point to styles held by
 * the collector, which must therefore outlive the drawing.
 */
#include <cmath>
#include <numbers>

#include "convert/import/svg/renderer.h"
#include "graphics/systemfonts.h"
#include "graphics/textlayout.h"

namespace corvex::svg {
namespace {

// The first family that can be had wins. Quotes count as separators, so a quoted name with spaces
// arrives whole and bare. A list of unknown names ends at the same default as "serif".
std::string FamilyOf(std::string_view families) {
  for (const std::string_view family : Split(families, ",\"'")) {
    if (family == "sans-serif" || family == "sans" || family == "system-ui") return "Helvetica";
    if (family == "monospace") return "Courier";
    if (family == "serif") break;
    if (StandardFontNamed(family) || FindFont(FontRequest::Named(family))) return std::string(family);
  }
  return "Times-Roman";
}

// How far the baseline lies below the text's position.
double BaselineDrop(const Style& style) {
  // Positive shares move the text down: "middle" at size 20 gives 5.2, and "super" gives -10. A
  // baseline-shift that is a length raises the text instead, hence the minus below. The words
  // "sub" and "super" do not parse as lengths and so are not counted twice.
  const std::string_view line = style.Get("dominant-baseline", style.element["alignment-baseline"]);
  const std::string_view shift = style.element["baseline-shift"];
  double share = line == "middle"                                     ? 0.26
                 : line == "central"                                  ? 0.35
                 : line == "hanging"                                  ? 0.72
                 : line == "text-before-edge" || line == "text-top"   ? 0.9
                 : line == "text-after-edge" || line == "text-bottom" ? -0.21
                                                                      : 0;
  share += shift == "sub" ? 0.25 : shift == "super" ? -0.5 : 0;
  return share * style.font_size - ParseLength(shift, style.font_size, style.font_size).value_or(0);
}

// With a space at its end, which the layout leaves out.
double AdvanceOf(TextSpan span, const TextLine& line) {
  // Measuring with a bar behind the space makes the space count, and the bar's own width is then
  // taken off: 14 for the text with the bar less 4 for the bar gives 10.
  if (!span.text.ends_with(' ')) return line.width;
  span.text += '|';
  const double with_bar = MeasureText(span);
  span.text = "|";
  return with_bar - MeasureText(span);
}

}  // namespace

// Characters of one style, of which only the first has a position of its own.
struct Renderer::TextPiece {
  // Tests for presence, not value: x="0" places a piece too.
  bool IsPlaced() const { return x || y || dx || dy || rotate; }

  const Style* style;
  std::optional<double> x, y, dx, dy, rotate;
  std::string text;
};

// Gathers the characters of a <text>, with its white space collapsed.
class Renderer::TextCollector {
 public:
  TextCollector(const Surface& surface, const Style& style, Warnings& warnings)
      : m_surface(surface), m_warnings(warnings) {
    Collect(style);
    // A pending collapsible space is the last character added, and it is a single byte, so one pop
    // removes it. Without pieces the flag still has its initial value and there is nothing to
    // remove.
    if (m_afterSpace && !pieces.empty()) pieces.back().text.pop_back();
  }

  std::vector<TextPiece> pieces;

 private:
  // An element's lists have a value for each character within it, from the one numbered `first`.
  struct Lists {
    size_t first;
    std::vector<std::string_view> x, y, dx, dy, rotate;
  };

  void Collect(const Style& style) {
    const Element& element = style.element;
    const auto list = [&](const char* name) { return Split(element[name], ", "); };
    m_lists.push_back({m_count, list("x"), list("y"), list("dx"), list("dy"), list("rotate")});
    auto child = element.children.begin();
    for (const XmlNode& node : element.node->children) {
      if (node.IsText()) {
        AddText(style, node.text);
        continue;
      }
      // The node list mixes text with elements while the element list has no text, so this
      // iterator moves on for each node that is not text. It must advance even for parts that are
      // then passed over.
      const Element& part = **child++;
      if (part.name == "textPath") m_warnings.Add("Text on a path was set in a straight line");
      if ((part.name == "tspan" || part.name == "a" || part.name == "textPath") && part["display"] != "none")
        Collect(m_styles.emplace_back(part, &style));
    }
    m_lists.pop_back();
  }

  void AddText(const Style& style, std::string_view text) {
    const bool keeps_spaces =
        style.Get("xml:space") == "preserve" || style.Get("white-space").starts_with("pre");
    for (const char32_t character : DecodeUtf8(text)) {
      const bool is_space = character <= ' ';
      if (is_space && m_afterSpace && !keeps_spaces) continue;
      // The flag outlives the call, so spaces on both sides of a tag collapse into one. Preserved
      // spaces leave it false and are thus neither merged nor trimmed.
      m_afterSpace = is_space && !keeps_spaces;
      const double width = m_surface.viewport.x, height = m_surface.viewport.y;
      const TextPiece next{&style,
                           Value(style, &Lists::x, width),
                           Value(style, &Lists::y, height),
                           Value(style, &Lists::dx, width),
                           Value(style, &Lists::dy, height),
                           Value(style, &Lists::rotate, 1)};
      // With x="10 20 30" the text "abcd" becomes the pieces "a", "b" and "cd", as the fourth
      // character has no value of its own.
      if (pieces.empty() || pieces.back().style != &style || next.IsPlaced()) pieces.push_back(next);
      AppendUtf8(pieces.back().text, is_space ? ' ' : character);
      // Dropped spaces do not get here and so use up no list entries.
      ++m_count;
    }
  }

  // The last angle holds for the remaining characters too.
  std::optional<double> Value(const Style& style, std::vector<std::string_view> Lists::*which,
                              double whole) const {
    // Inner elements come first, and an outer list fills in where an inner one has run out. If the
    // text has x="0 10 20" and holds "a" and then a tspan with x="50" around "bc", then b gets 50
    // and c gets 20.
    for (auto lists = m_lists.rbegin(); lists != m_lists.rend(); ++lists) {
      const std::vector<std::string_view>& values = (*lists).*which;
      const size_t index = m_count - lists->first;
      if (index < values.size() || (which == &Lists::rotate && !values.empty()))
        return ParseLength(values[std::min(index, values.size() - 1)], whole, style.font_size);
    }
    return std::nullopt;
  }

  const Surface& m_surface;
  Warnings& m_warnings;
  // A deque, because pieces and nested styles keep pointers to these elements, which must not move
  // as more are added.
  std::deque<Style> m_styles;
  std::vector<Lists> m_lists;
  size_t m_count = 0;
  bool m_afterSpace = true;
};

const Font& Renderer::FontOf(const Style& style) {
  const std::string_view families = style.Get("font-family"), weight = style.Get("font-weight");
  // A weight that is no number compares as false, so "normal" is not bold, while "bolder" is
  // caught by its first letters.
  const bool bold = weight.starts_with("bold") || ParseLength(weight) >= 600;
  const bool italic = style.Get("font-style", "normal") != "normal";
  // The key joins both flags with the whole family list, so the search for a family is made when a
  // combination first occurs.
  Font& font = m_fonts[Concat(int{bold}, int{italic}, families)];
  if (!font.obj()) font = Font::Named(m_document, FamilyOf(families), bold, italic);
  return font;
}

// Each absolute position starts a chunk, which is anchored as a whole.
Bounds Renderer::DrawText(const Surface& surface, const Style& style) {
  const TextCollector collector(surface, style, m_warnings);
  const std::vector<TextPiece>& pieces = collector.pieces;
  Bounds bounds;
  Point pen;
  for (auto first = pieces.begin(), end = first; first != pieces.end(); first = end) {
    // The search starts one past the first piece, so a chunk has at least one. A piece with just
    // dx, dy or rotate stays in the chunk.
    end = std::find_if(first + 1, pieces.end(), [](const TextPiece& piece) { return piece.x || piece.y; });
    pen = {first->x.value_or(pen.x), first->y.value_or(pen.y)};
    Include(bounds, DrawChunk(surface, {first, end}, pen));
  }
  return bounds;
}

// Works in two passes, since the anchor's shift depends on the width of the whole chunk, known
// after its last piece. The pen is left at the end of the shifted text.
Bounds Renderer::DrawChunk(const Surface& surface, std::span<const TextPiece> pieces, Point& pen) {
  struct Placed {
    const TextPiece& piece;
    TextLine line;
    Point origin;
  };
  std::vector<Placed> placed;
  // The first dx moves the starting point and does not count as width.
  const double start = pen.x + pieces[0].dx.value_or(0);
  for (const TextPiece& piece : pieces) {
    Spend(5 + piece.text.size() / 2);
    const Style& style = *piece.style;
    pen = pen + Point{piece.dx.value_or(0), piece.dy.value_or(0)};
    // Text without size is skipped here, after its offsets have moved the pen.
    if (style.font_size <= 0) continue;
    const TextSpan span{piece.text, FontOf(style), style.font_size,
                        surface.X(style, style.Get("letter-spacing")),
                        surface.X(style, style.Get("word-spacing"))};
    placed.push_back({piece, LayOutText({span}).lines.front(), pen + Point{0, BaselineDrop(style)}});
    pen.x += AdvanceOf(span, placed.back().line);
  }

  const std::string_view anchor = pieces[0].style->Get("text-anchor");
  // From 100 to 140, "middle" gives -20 and the text runs from 80 to 120; "end" gives -40. Any
  // other anchor makes the factor 0.
  const double shift = (start - pen.x) * (anchor == "middle" ? 0.5 : anchor == "end");
  pen.x += shift;
  Bounds bounds;
  for (const Placed& part : placed) {
    const Style& style = *part.piece.style;
    const TextLine& line = part.line;
    // Glyph heights grow upwards and the page's downwards, so the flip comes first, then the turn
    // about the piece's origin.
    const Matrix matrix = Matrix::Scaling(1, -1) *
                          Matrix::Rotation(part.piece.rotate.value_or(0) * std::numbers::pi / 180) *
                          Matrix::Translation(part.origin.x + shift, part.origin.y);
    const Rect box = matrix.Apply(Rect{0, line.descent, line.width, line.ascent});
    const std::string_view decoration = style.Get("text-decoration");
    Paint(surface, style, box, [&](bool fill, bool stroke) {
      if (stroke) surface.out.SetTextRenderMode(TextRenderMode::kStroke);
      surface.out.DrawText(line, Matrix::Translation(-line.origin.x, -line.origin.y) * matrix);
      if (decoration != "underline" && decoration != "line-through") return;
      // Measured upwards from the baseline: at size 20 an underline starts at -3 and a line
      // through at 5, both 1.25 thick.
      const double height = style.font_size * (decoration == "underline" ? -0.15 : 0.25);
      surface.out.Paint(Path().AddRect({0, height}, {line.width, style.font_size / 16}).Transformed(matrix),
                        fill, stroke);
    });
    Include(bounds, box);
  }
  return bounds;
}

}  // namespace corvex::svg
