/*
 * Turns spans of styled text into lines of positioned glyph runs. The constructor joins the spans
 * into one text and picks a font for each character; Run then goes through it paragraph by
 * paragraph, finds the breaks, and shapes, widens and places each line. Lines must be added from
 * top to bottom, since each baseline follows from the line before and from the height so far.
 * Horizontal alignment waits until the end, because without a set width it needs the widest line.
 */
#include "graphics/textlayout.h"

#include <cmath>
#include <deque>
#include <map>

#include "base/mupdf.h"
#include "graphics/fontmodel.h"
#include "graphics/shaper.h"

namespace corvex {
namespace {

constexpr double kSpacesPerTab = 4;
// The ascent of a standard font leaves no room for accents.
constexpr double kLeastLineSpacing = 1.15;
// So that text fits a width that was measured from it.
constexpr double kTolerance = 1e-4;

bool EndsLine(char32_t character) {
  return character == '\n' || character == '\r' || character == 0x2028 || character == 0x2029;
}

// The main rules of Unicode's line breaking algorithm (UAX 14).
bool MayBreakBetween(char32_t left, char32_t right) {
  const int before = ucdn_get_resolved_linebreak_class(left),
            after = ucdn_get_resolved_linebreak_class(right);
  const auto is_any = [](int kind, auto... kinds) { return ((kind == kinds) || ...); };
  const auto is_ideographic = [&](int kind) {
    return is_any(kind, UCDN_LINEBREAK_CLASS_ID, UCDN_LINEBREAK_CLASS_H2, UCDN_LINEBREAK_CLASS_H3);
  };
  // This test comes first, so a run of spaces is never broken inside: in "a  b" the only
  // opportunity is before the "b".
  if (is_any(after, UCDN_LINEBREAK_CLASS_SP, UCDN_LINEBREAK_CLASS_CM, UCDN_LINEBREAK_CLASS_CL,
             UCDN_LINEBREAK_CLASS_CP, UCDN_LINEBREAK_CLASS_EX, UCDN_LINEBREAK_CLASS_WJ)) {
    return false;
  }
  if (is_any(before, UCDN_LINEBREAK_CLASS_SP, UCDN_LINEBREAK_CLASS_ZW)) return true;
  if (is_any(before, UCDN_LINEBREAK_CLASS_OP, UCDN_LINEBREAK_CLASS_GL, UCDN_LINEBREAK_CLASS_WJ,
             UCDN_LINEBREAK_CLASS_QU) ||
      is_any(after, UCDN_LINEBREAK_CLASS_GL, UCDN_LINEBREAK_CLASS_NS, UCDN_LINEBREAK_CLASS_IS,
             UCDN_LINEBREAK_CLASS_QU, UCDN_LINEBREAK_CLASS_HY, UCDN_LINEBREAK_CLASS_BA)) {
    return false;
  }
  // Keeps a sign with its number: "-5" stays whole, while "well-known" may break after the hyphen.
  if (before == UCDN_LINEBREAK_CLASS_HY) return after != UCDN_LINEBREAK_CLASS_NU;
  if (is_any(before, UCDN_LINEBREAK_CLASS_BA, UCDN_LINEBREAK_CLASS_B2)) return !IsInvisible(left);
  return is_ideographic(before) || is_ideographic(after);
}

// The fonts of one span: its own, and the fallbacks that its text has needed.
class FontChooser {
 public:
  explicit FontChooser(const Font& own) : m_fonts{own} {}

  const Font& own() const { return m_fonts.front(); }

  const Font& For(char32_t character) {
    const Font*& chosen = m_chosen[character];
    if (!chosen) chosen = &Find(character);
    return *chosen;
  }

 private:
  const Font& Find(char32_t character) {
    if (IsInvisible(character)) return own();
    for (const Font& font : m_fonts) {
      // To encode a character is not enough where its script needs shaping: the font must also
      // have a program to shape with.
      if (font.CanEncode(character) && (font.model().ShapingProgram() || !NeedsShaping(character)))
        return font;
    }
    const std::optional<Font> fallback = own().FallbackFor(character);
    return fallback ? m_fonts.emplace_back(*fallback) : own();
  }

  // A deque, because m_chosen and the layouter's characters keep pointers to these fonts, and
  // emplace_back leaves those valid.
  std::deque<Font> m_fonts;
  std::map<char32_t, const Font*> m_chosen;
};

class Layouter {
 public:
  Layouter(const std::vector<TextSpan>& spans, const LayoutOptions& options)
      : m_spans(spans), m_options(options) {
    for (size_t i = 0; i < spans.size(); ++i) ReadSpan(i);
  }

  TextLayout Run() && {
    if (m_spans.empty()) return {};
    for (size_t begin = 0;;) {
      const size_t end = std::find_if(m_text.begin() + begin, m_text.end(), EndsLine) - m_text.begin();
      AddParagraph(begin, end);
      // The line end counts as part of the line before it: in "ab\r\ncd" the first line ends at
      // offset 4. A text that ends in "\n" gets one more, empty line.
      begin = end + (m_text.compare(end, 2, U"\r\n") == 0 ? 2 : 1);
      m_layout.lines.back().end = OffsetOf(begin);
      if (end == m_text.size()) break;
    }
    Align();
    return std::move(m_layout);
  }

 private:
  struct Character {
    size_t span, offset;
    const Font* font;
    bool is_tab;
  };
  struct Piece {
    const Character* first;
    std::vector<ShapedGlyph> glyphs;
  };

  size_t OffsetOf(size_t index) const {
    return index < m_characters.size() ? m_characters[index].offset : m_bytes;
  }

  void ReadSpan(size_t span) {
    FontChooser& fonts = m_choosers.emplace_back(m_spans[span].font);
    const size_t end = m_bytes + m_spans[span].text.size();
    for (const char32_t given : DecodeUtf8(m_spans[span].text)) {
      const char32_t character = given == '\t' ? ' ' : given;
      const Font* font = EndsLine(character) ? &fonts.own() : &fonts.For(character);
      if (!m_characters.empty() && m_characters.back().span == span) font = JoinPrevious(character, font);
      m_characters.push_back({span, std::min(m_bytes, end), font, given == '\t'});
      m_text += character;
      // Offsets come from encoding each character again. Should that not add up to the bytes of
      // the span, the std::min above keeps them inside it, and the reset after the loop starts the
      // next span at the right place.
      m_bytes += EncodeUtf8({&given, 1}).size();
    }
    m_bytes = end;
  }

  // A mark or a joiner is shaped with its base, so the two must be in one font.
  const Font* JoinPrevious(char32_t character, const Font* own) {
    // A reference, so that the base can be moved to the mark's font when its own font lacks the
    // mark and the other has both. If neither has both, each keeps its own.
    const Font*& previous = m_characters.back().font;
    if (IsInvisible(character)) return previous;
    if (!IsMark(character)) return own;
    if (previous->CanEncode(character)) return previous;
    if (own->CanEncode(m_text.back())) previous = own;
    return own;
  }

  // The parts of the paragraph's items that lie in [begin, end), split where the font or span changes.
  std::vector<TextItem> ItemsWithin(size_t begin, size_t end) const {
    std::vector<TextItem> parts;
    auto item = std::ranges::upper_bound(m_paragraph.items, begin, {}, &TextItem::end);
    for (; item != m_paragraph.items.end() && item->begin < end; ++item) {
      const size_t first = std::max(item->begin, begin);
      for (size_t i = first; i < std::min(item->end, end); ++i) {
        // Each span has fonts of its own.
        if (i == first || m_characters[i].font != m_characters[i - 1].font) {
          // Starts empty and grows below: an item [0, 5) asked for from 2 on, with another font
          // from 3 on, gives [2, 3) and [3, 5).
          parts.push_back({i, i, item->level, item->script});
        }
        ++parts.back().end;
      }
    }
    return parts;
  }

  // From left to right, with the spans' spacing in the advances.
  std::vector<Piece> ShapeRange(size_t begin, size_t end) const {
    std::vector<TextItem> items = ItemsWithin(begin, end);
    // Visual order depends on where the line was cut, so it is worked out for each range and not
    // once for the paragraph.
    Reorder(items);
    std::vector<Piece> pieces;
    for (const TextItem& item : items) {
      const Character& first = m_characters[item.begin];
      const TextSpan& span = m_spans[first.span];
      pieces.push_back({&first, Shape(*first.font, m_text, item, span.char_spacing == 0)});
      for (ShapedGlyph& glyph : pieces.back().glyphs) {
        // Glyphs without an advance, such as marks set over a base, get no spacing, or they would
        // push the next glyph away.
        if (glyph.advance != 0) Widen(glyph, span, span.char_spacing + IsSpace(glyph) * span.word_spacing);
      }
    }
    return pieces;
  }

  bool IsSpace(const ShapedGlyph& glyph) const { return m_text[glyph.cluster] == ' '; }

  static void Widen(ShapedGlyph& glyph, const TextSpan& span, double points) {
    // Advances are in thousandths of the font size: 3 points at size 12 add 250.
    if (span.size != 0) glyph.advance += points * 1000 / span.size;
  }

  // In points, for each character; a cluster's width is its first character's.
  std::vector<double> Advances(size_t begin, size_t end) const {
    std::vector<double> advances(end - begin);
    for (const Piece& piece : ShapeRange(begin, end)) {
      const double scale = m_spans[piece.first->span].size / 1000;
      // A cluster can have several glyphs, hence the sum. Its characters after the first keep 0,
      // and FindBreak does not take those for the one that overflows.
      for (const ShapedGlyph& glyph : piece.glyphs) advances[glyph.cluster - begin] += glyph.advance * scale;
    }
    return advances;
  }

  // A tab is shaped as a space, and gets its own width once its position is known.
  double AdvanceAt(size_t index, double position, double shaped) const {
    if (!m_characters[index].is_tab) return shaped;
    if (!m_options.tab_width) return shaped * kSpacesPerTab;
    // A tab gets no more than the room that is left, but at least a space: at position 90 of 100,
    // with a space of 3 and a callback that asks for 36, it gets 10.
    return std::min(m_options.tab_width(position, shaped), std::max(shaped, m_options.width - position));
  }

  // Returns the index after the last tab, or `begin`.
  size_t WidenTabs(std::vector<Piece>& pieces, size_t begin, size_t end, double indent) const {
    while (end > begin && !m_characters[end - 1].is_tab) --end;
    if (end == begin) return begin;
    std::vector<double> gains = Advances(begin, end);
    double position = indent;
    for (size_t i = begin; i < end; ++i) {
      const double advance = AdvanceAt(i, position, gains[i - begin]);
      // Now the entry is what must be added to the shaped advance, 0 for characters other than
      // tabs. The walk is in text order, since a tab's width depends on the position reached; the
      // glyphs are in visual order and find their gain by cluster.
      gains[i - begin] = advance - gains[i - begin];
      position += advance;
    }
    for (Piece& piece : pieces) {
      for (ShapedGlyph& glyph : piece.glyphs) {
        if (glyph.cluster < end) Widen(glyph, m_spans[piece.first->span], gains[glyph.cluster - begin]);
      }
    }
    return end;
  }

  // Where the line that starts at `begin` ends. `advances` are those from `begin` to the paragraph's end.
  size_t FindBreak(size_t begin, std::span<const double> advances, double indent) const {
    size_t opportunity = begin;
    double width = indent;
    for (size_t i = begin; const double advance : advances) {
      if (i > begin && MayBreakBetween(m_text[i - 1], m_text[i])) opportunity = i;
      width += AdvanceAt(i, width, advance);
      // Spaces may hang beyond the edge.
      if (width > m_options.width + kTolerance && i > begin && advance > 0 && m_text[i] != ' ') {
        // With room for 30 and characters of 10 each, "ab cd" overflows at the "c" and breaks
        // before it, as the opportunity there has just been noted; "abcd" has none and is cut
        // before the "d". The result is beyond `begin`, or AddParagraph's loop would not get on.
        return opportunity > begin ? opportunity : i;
      }
      ++i;
    }
    return begin + advances.size();
  }

  void AddParagraph(size_t begin, size_t end) {
    m_paragraph = Itemize(std::u32string_view(m_text).substr(begin, end - begin), m_options.right_to_left);
    for (TextItem& item : m_paragraph.items) {
      // Itemize counted from the start of the paragraph, but the other methods count from the
      // start of m_text.
      item.begin += begin;
      item.end += begin;
    }
    const bool wraps = m_options.wrap && std::isfinite(m_options.width);
    // Measured once for the whole paragraph, to find the breaks. AddLine shapes each line again,
    // since glyphs next to a break may come out differently there.
    const std::vector<double> advances = wraps ? Advances(begin, end) : std::vector<double>();
    size_t first = begin;
    // Runs at least once, so that an empty paragraph still gets its line.
    do {
      const double indent = first == begin ? m_options.indent : 0;
      const size_t next = wraps ? FindBreak(first, std::span(advances).subspan(first - begin), indent) : end;
      AddLine(first, next, next < end, indent);
      first = next;
    } while (first < end);
  }

  void AddLine(size_t begin, size_t end, bool is_broken, double indent) {
    // Taken before the trailing spaces are cut, so that their bytes still belong to the line.
    TextLine line{.begin = OffsetOf(begin), .end = OffsetOf(end)};
    while (is_broken && end > begin && m_text[end - 1] == ' ') --end;
    std::vector<Piece> pieces = ShapeRange(begin, end);
    // Tabs come before justification, which then stretches only the spaces after the last tab and
    // so keeps text at its tab stops.
    const size_t after_tabs = WidenTabs(pieces, begin, end, indent);
    if (is_broken && m_options.align == TextAlign::kJustify)
      Justify(pieces, after_tabs, m_options.width - indent);
    PlaceBaseline(line, pieces, begin);
    for (const Piece& piece : pieces) {
      const TextSpan& span = m_spans[piece.first->span];
      const GlyphRun start{.font = *piece.first->font,
                           .size = span.size,
                           .origin = {line.width, line.origin.y + span.rise},
                           .span = piece.first->span};
      line.width += AppendRuns(line.runs, start, piece.glyphs);
      if (m_options.keep_glyphs) KeepGlyphs(start.font, piece.glyphs);
    }
    m_layout.width = std::max(m_layout.width, line.width + indent);
    // Baselines go down from 0 and descents are negative: a baseline at -20 with a descent of -4
    // makes a height of 24.
    m_layout.height = -line.origin.y - line.descent;
    m_layout.lines.push_back(std::move(line));
    m_margins.push_back({indent, m_paragraph.right_to_left});
  }

  // Widens the spaces from the character `first` on.
  void Justify(std::vector<Piece>& pieces, size_t first, double room) const {
    const auto stretches = [&](const ShapedGlyph& glyph) { return glyph.cluster >= first && IsSpace(glyph); };
    size_t spaces = 0;
    for (const Piece& piece : pieces) {
      for (const ShapedGlyph& glyph : piece.glyphs) {
        room -= glyph.advance * m_spans[piece.first->span].size / 1000;
        spaces += stretches(glyph);
      }
    }
    for (Piece& piece : pieces) {
      for (ShapedGlyph& glyph : piece.glyphs) {
        // A glyph that stretches has been counted, so `spaces` is not 0 here. With 12 points left
        // and 3 spaces, each gets 4; a line that is already too wide stays as it is.
        if (stretches(glyph) && room > 0) Widen(glyph, m_spans[piece.first->span], room / spaces);
      }
    }
  }

  // By the spans' own fonts, so that a fallback does not move a line.
  void PlaceBaseline(TextLine& line, const std::vector<Piece>& pieces, size_t begin) const {
    const auto include = [&](size_t index) {
      const TextSpan& span = m_spans[index];
      const Font& font = m_choosers[index].own();
      line.ascent = std::max(line.ascent, font.Ascent() * span.size / 1000 + span.rise);
      line.descent = std::min(line.descent, font.Descent() * span.size / 1000 + span.rise);
      line.size = std::max(line.size, span.size);
    };
    for (const Piece& piece : pieces) include(piece.first->span);
    // An empty line is measured by the span that holds the character at `begin`, or by the last
    // span at the end of the text.
    if (pieces.empty()) include(begin < m_characters.size() ? m_characters[begin].span : m_spans.size() - 1);
    line.origin.y = -m_layout.height - line.ascent;
    if (m_layout.lines.empty()) return;
    const double above = m_layout.lines.back().origin.y;
    // Without a set spacing the line clears the one above and lies at least 1.15 sizes below its
    // baseline. At size 10, with an ascent of 8 and a descent of -2, the second baseline would be
    // at -18 and moves down to -19.5.
    line.origin.y = m_options.line_spacing > 0
                        ? above - m_options.line_spacing * line.size
                        : std::min(line.origin.y, above - kLeastLineSpacing * line.size);
  }

  void Align() {
    const double width = std::isfinite(m_options.width) ? m_options.width : m_layout.width;
    for (size_t i = 0; TextLine & line : m_layout.lines) {
      const auto [indent, right_to_left] = m_margins[i++];
      TextAlign align = m_options.align;
      if (align == TextAlign::kJustify) align = right_to_left ? TextAlign::kRight : TextAlign::kLeft;
      // The alignment counts halves of the free room. With a width of 100, an indent of 10, a line
      // of 50 and the value 2, the line starts at 50, or at 40 if it runs from right to left,
      // which leaves the indent free on the right.
      line.origin.x =
          (right_to_left ? 0 : indent) + (width - indent - line.width) * static_cast<int>(align) / 2;
      for (GlyphRun& run : line.runs) run.origin.x += line.origin.x;
    }
  }

  const std::vector<TextSpan>& m_spans;
  const LayoutOptions& m_options;
  std::deque<FontChooser> m_choosers;  // One for each span.
  std::u32string m_text;
  std::vector<Character> m_characters;
  size_t m_bytes = 0;
  ItemizedText m_paragraph;
  TextLayout m_layout;
  // For each line its indent, and whether that is on the right.
  std::vector<std::pair<double, bool>> m_margins;
};

}  // namespace

TextLayout LayOutText(const std::vector<TextSpan>& spans, const LayoutOptions& options) {
  return Layouter(spans, options).Run();
}

// For text with line ends this is the width of the widest line.
double MeasureText(const TextSpan& span) {
  return LayOutText({span}, {.keep_glyphs = false}).width;
}

}  // namespace corvex
