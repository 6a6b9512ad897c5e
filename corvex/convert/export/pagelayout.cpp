/*
 * Turns the words of a page into paragraphs and tables in reading order. The constructor extracts
 * text, links and tables once, and the other methods read that shared state. Blocks gives the
 * chosen words to the tables first, joins the rest into lines and those into paragraphs, and sorts
 * the blocks by their first word. The text of a cell takes the same way from lines to a paragraph,
 * which TableOf then adjusts. Pieces point to styles and links inside the layout, so they must not
 * outlive it.
 */
#include "convert/export/pagelayout.h"

#include <cmath>
#include <map>
#include <numbers>
#include <ranges>

#include "graphics/fontprogram.h"
#include "text/extraction.h"
#include "text/unicode.h"

namespace corvex {
namespace {

// In units of the font size. Narrower text is a list or an address, and not wrapped prose.
constexpr double kProseWidth = 13;
constexpr double kFlush = 0.3, kMaxSqueeze = 0.1;
constexpr int kMaxHeadingLines = 3;
// StandInFor and FamilyOf rely on this order: serif, sans serif, monospaced.
constexpr std::array<std::string_view, 3> kStandIns{"Times New Roman", "Arial", "Courier New"};

// The style that most of the glyphs have.
class StyleCount {
 public:
  void Add(const PageText& text, const ExtractedWord& word) {
    for (const ExtractedGlyph& glyph : text.GlyphsOf(word)) ++m_counts[glyph.style];
  }
  // Needs at least one counted glyph. On a tie the style with the lower index wins.
  const ExtractedStyle& Commonest(const PageText& text) const {
    return text.styles[std::ranges::max_element(m_counts, {}, [](const auto& count) {
                         return count.second;
                       })->first];
  }

 private:
  std::map<uint32_t, size_t> m_counts;
};

bool IsBullet(std::u16string_view word) {
  return word.size() == 1 && std::u16string_view(u"•◦▪■●○‣∙·\uF0B7\uF0A7").find(word[0]) != word.npos;
}

// A font with the widths of FamilyOf's choice; null where that is the text's own.
FontProgramPtr StandInFor(const ExtractedStyle& style) {
  using enum StandardFont;
  // The rows follow kStandIns. The column is 1 for bold plus 2 for italic, so bold italic is 3.
  constexpr StandardFont kFonts[][4] = {
      {kTimesRoman, kTimesBold, kTimesItalic, kTimesBoldItalic},
      {kHelvetica, kHelveticaBold, kHelveticaOblique, kHelveticaBoldOblique},
      {kCourier, kCourier, kCourier, kCourier}};
  const auto family = std::ranges::find(kStandIns, FamilyOf(style));
  if (family == kStandIns.end()) return nullptr;
  return FontProgram::Standard(kFonts[family - kStandIns.begin()][style.bold + 2 * style.italic]);
}

int HeadingLevel(double size_to_body, bool is_bold) {
  // With a body size of 10, 18 is level 1, 14 level 2 and 13 level 3. Size 11 is level 3 in bold
  // and no heading otherwise.
  return size_to_body > 1.7 ? 1 : size_to_body > 1.35 ? 2 : size_to_body > (is_bold ? 1.08 : 1.25) ? 3 : 0;
}

// An edge that every cell spans goes just after the one before it.
std::vector<double> Filled(std::vector<double> edges) {
  // TableOf leaves an edge at 0 where no cell begins or ends: {10, 0, 50} becomes {10, 11, 50}.
  for (size_t i = 1; i < edges.size(); ++i) edges[i] = std::max(edges[i], edges[i - 1] + 1);
  return edges;
}

// A text that fills its cell does not show how it is aligned, but the shorter ones of its column do.
void AlignWidestCells(TextTable& table) {
  using enum TextParagraph::Alignment;
  std::map<int, double> right_edges;
  for (const TextTable::Cell& cell : table.cells) {
    if (cell.text.alignment == kRight) right_edges[cell.place.column] = cell.text.box.x2;
  }
  for (TextTable::Cell& cell : table.cells) {
    const auto edge = right_edges.find(cell.place.column);
    if (cell.text.lines == 1 && edge != right_edges.end() && std::abs(edge->second - cell.text.box.x2) < 1)
      cell.text.alignment = kRight;
  }
}

}  // namespace

// Chosen words of one line of the page's text.
struct PageLayout::Line {
  const ExtractedLine* source;
  std::vector<uint32_t> words;
  Rect box;
  const ExtractedStyle* style;
  double baseline;
  bool is_bulleted;
};

const Rect& BoxOf(const TextBlock& block) {
  return std::visit([](const auto& either) -> const Rect& { return either.box; }, block);
}

std::vector<std::vector<const TextTable::Cell*>> TextTable::Grid() const {
  // A place that no cell covers stays null. The pointers lead into this table's cells, not into
  // those of a copy.
  std::vector grid(ys.size() - 1, std::vector<const Cell*>(xs.size() - 1));
  for (const Cell& cell : cells) {
    for (int row = cell.place.row; row < cell.place.row + cell.place.row_span; ++row)
      std::fill_n(&grid[row][cell.place.column], cell.place.column_span, &cell);
  }
  return grid;
}

// The scene is made from the shown page and the tables from the text, so the order in which the
// members are declared matters.
PageLayout::PageLayout(const Page& page, const PictureOptions& options, bool annotations)
    : m_options(options),
      m_page(page, annotations),
      m_scene(Scene::Of(m_page, options)),
      m_text(ExtractText(page, {.flags = ExtractionOptions::kWithinCropBox, .annotations = annotations})),
      m_links(LinksOf(page)),
      m_tables(FindTables(page, m_text)) {
  StyleCount styles;
  for (const ExtractedWord& word : m_text.words) {
    m_wordBoxes.push_back(m_page.matrix.Apply(word.quad).Bounds());
    styles.Add(m_text, word);
  }
  // Headings are judged against this size. Without words there is no commonest style to ask for.
  m_bodySize = m_text.words.empty() ? 0 : styles.Commonest(m_text).size;
  FindFigures();
}

std::string PageLayout::TextOf(Span chars) const {
  std::string text = m_text.Utf8(chars);
  std::ranges::replace(text, '\n', ' ');
  return text;
}

std::vector<TextBlock> PageLayout::Blocks(const WordChoice& choice) const {
  std::vector<bool> is_loose(m_wordBoxes.size());
  for (size_t word = 0; word < is_loose.size(); ++word) is_loose[word] = !choice || choice(m_wordBoxes[word]);

  // Sorting by the index of the first word puts tables between the paragraphs around them.
  std::multimap<uint32_t, TextBlock> by_first_word;
  for (const FoundTable& table : m_tables) {
    std::vector<uint32_t> words;
    for (const FoundCell& cell : table.cells) words.insert(words.end(), cell.words.begin(), cell.words.end());
    // A table is taken whole or not at all. If one of its words was not chosen or went to an
    // earlier table, the others stay loose and can become paragraphs.
    if (words.empty() || !std::ranges::all_of(words, [&](uint32_t word) -> bool { return is_loose[word]; }))
      continue;
    for (const uint32_t word : words) is_loose[word] = false;
    by_first_word.emplace(std::ranges::min(words), TableOf(table));
  }

  std::vector<uint32_t> loose;
  for (uint32_t word = 0; word < is_loose.size(); ++word) {
    if (is_loose[word]) loose.push_back(word);
  }
  const std::vector<Line> lines = LinesOf(loose);
  // The chosen lines of one extracted paragraph together form the column against which
  // StartsParagraph measures how full a line is.
  std::map<int, Rect> columns;
  for (const Line& line : lines) {
    Rect& column = columns.try_emplace(line.source->paragraph, line.box).first->second;
    column = column.United(line.box);
  }
  // The next group starts at the old end, and end moves one past it, so a group has at least one
  // line. With a sole break before the third of five lines, the groups are 0 to 1 and 2 to 4.
  for (size_t first = 0, end = 1; first < lines.size(); first = end++) {
    const Rect& column = columns[lines[first].source->paragraph];
    while (end < lines.size() && !StartsParagraph(lines[end - 1], lines[end], column)) ++end;
    by_first_word.emplace(lines[first].words.front(),
                          ParagraphOf(std::span(lines).subspan(first, end - first)));
  }

  std::vector<TextBlock> blocks;
  for (auto& [word, block] : by_first_word) blocks.push_back(std::move(block));
  return blocks;
}

std::vector<PageLayout::Line> PageLayout::LinesOf(const std::vector<uint32_t>& words) const {
  std::vector<Line> lines;
  for (const uint32_t word : words) {
    const ExtractedLine* source = &m_text.lines[m_text.words[word].line];
    // The words of a line must follow one another in the list, or the line would be opened twice.
    if (lines.empty() || lines.back().source != source) lines.push_back({source, {}, m_wordBoxes[word]});
    lines.back().words.push_back(word);
    lines.back().box = lines.back().box.United(m_wordBoxes[word]);
  }
  for (Line& line : lines) {
    StyleCount styles;
    for (const uint32_t word : line.words) styles.Add(m_text, m_text.words[word]);
    line.style = &styles.Commonest(m_text);
    for (const uint32_t word : line.words) {
      for (const ExtractedGlyph& glyph : m_text.GlyphsOf(m_text.words[word])) {
        // Glyphs in other styles are passed over, so a small raised number does not move the
        // baseline.
        if (&m_text.styles[glyph.style] == line.style) line.baseline = m_page.matrix.Apply(glyph.origin).y;
      }
    }
    const Span first = m_text.words[line.words.front()].chars;
    line.is_bulleted = IsBullet(std::u16string_view(m_text.text).substr(first.first, first.count));
  }
  return lines;
}

bool PageLayout::StartsParagraph(const Line& upper, const Line& line, const Rect& column) const {
  const double size = upper.style->size;
  // A change in size above 8 percent starts a paragraph: after size 10, a line of 10.5 may go on
  // and one of 11 does not.
  if (upper.source->paragraph != line.source->paragraph || line.is_bulleted ||
      std::abs(line.style->size - size) > 0.08 * size)
    return true;
  // A line that had room for the next word was ended on purpose.
  const double room = std::max(column.x2 - upper.box.x2, upper.box.x1 - column.x1 - 4 * size);
  // In a column from 0 to 300 in size 10, a line ending at 200 leaves room for 100. A next word 40
  // wide needs 50, so its line starts a paragraph, unless the upper one ends with a hyphen. Space
  // on the left counts less four font sizes, so that an indent does not pass for it. In columns
  // narrower than 130, lines without a hyphen stand alone.
  return !m_text.EndsWithHyphen(*upper.source) &&
         (column.Width() < kProseWidth * size || upper.box.Width() < column.Width() / 2 ||
          upper.style->monospaced != line.style->monospaced ||
          room > m_wordBoxes[line.words.front()].Width() + size);
}

TextParagraph PageLayout::ParagraphOf(std::span<const Line> lines) const {
  using enum TextParagraph::Alignment;
  // An empty cell comes here without lines and gets a paragraph of 0 lines.
  if (lines.empty()) return {};
  const Line &first = lines.front(), &last = lines.back();
  // Taking off the mapped origin removes the shift of the matrix and leaves the direction.
  const Point direction = m_page.matrix.Apply(first.source->direction) - m_page.matrix.Apply(Point{});
  TextParagraph paragraph{.box = first.box,
                          .lines = int(lines.size()),
                          .size = first.style->size,
                          .baseline = first.baseline,
                          .angle = std::round(std::atan2(direction.y, direction.x) * 180 / std::numbers::pi),
                          .is_bulleted = first.is_bulleted};
  for (const Line& line : lines) {
    paragraph.box = paragraph.box.United(line.box);
    // The tightest line sets the tracking for the whole paragraph. It starts at 0, so a line with
    // room to spare does not widen it.
    paragraph.tracking = std::min(paragraph.tracking, TrackingFor(line));
    AddPieces(line, &line == &last ? nullptr : &line + 1, paragraph.pieces);
  }
  const double size = paragraph.size,
               pitch = lines.size() > 1 ? (last.baseline - first.baseline) / (lines.size() - 1) : 0;
  // Baselines of 100, 112 and 124 give 12. A single line, or lines closer than 0.8 sizes, take
  // 1.15 sizes instead, which is 11.5 for size 10.
  paragraph.leading = pitch > 0.8 * size ? pitch : 1.15 * size;

  const Rect& box = paragraph.box;
  const auto all_near = [&](std::span<const Line> some, auto position) {
    return std::ranges::all_of(
        some, [&](const Line& line) { return std::abs(position(line.box) - position(box)) < kFlush * size; });
  };
  const auto left = [](const Rect& r) { return r.x1; };
  const auto right = [](const Rect& r) { return r.x2; };
  // A single line is flush with its own box and stays kLeft. The test for right alignment leaves
  // the first line out of the comparison on the left, so that an indent alone does not make
  // justified text right-aligned.
  if (!all_near(lines, left) && all_near(lines, [](const Rect& r) { return r.Center().x; })) {
    paragraph.alignment = kCenter;
  } else if (!all_near(lines.subspan(1), left) && lines.size() > 2 && all_near(lines, right)) {
    paragraph.alignment = kRight;
  } else {
    if (lines.size() > 2 && all_near(lines.first(lines.size() - 1), right)) paragraph.alignment = kJustified;
    // Its words are no longer broken, and its spaces cannot shrink as they could.
    if (paragraph.alignment == kJustified) paragraph.tracking -= 0.005 * size;
    // Negative where the first line hangs out to the left: 20 against 30 gives -10.
    paragraph.indent = first.box.x1 - last.box.x1;
  }
  if (paragraph.lines <= kMaxHeadingLines && !paragraph.is_bulleted)
    paragraph.heading = HeadingLevel(size / m_bodySize, first.style->bold);
  const std::u16string_view start =
      std::u16string_view(m_text.text).substr(first.source->chars.first, first.source->chars.count);
  const auto count = [&](Direction wanted) { return std::ranges::count(start, wanted, DirectionOf); };
  // The first line decides for the paragraph, and a tie counts as left to right.
  paragraph.right_to_left = count(Direction::kRightToLeft) > count(Direction::kLeftToRight);
  return paragraph;
}

double PageLayout::TrackingFor(const Line& line) const {
  std::map<const ExtractedStyle*, std::u32string> texts;
  for (const uint32_t word : line.words) {
    for (const ExtractedGlyph& glyph : m_text.GlyphsOf(m_text.words[word]))
      texts[&m_text.styles[glyph.style]] += DecodeUtf8(TextOf(glyph.chars));
  }
  // The gaps between the words count as spaces in the line's main style.
  texts[line.style].append(line.words.size() - 1, ' ');
  double needed = 0;
  size_t count = 0;
  for (const auto& [style, text] : texts) {
    const FontProgramPtr font = StandInFor(*style);
    if (!font) return 0;
    for (const char32_t character : text)
      needed += font->Advance(font->GlyphOf(character)) * style->size / 1000;
    count += text.size();
  }
  const double length = std::max(line.box.Width(), line.box.Height());
  return std::max((length - needed) / std::max<size_t>(count, 1), -kMaxSqueeze * line.style->size);
}

void PageLayout::AddPieces(const Line& line, const Line* next, std::vector<TextPiece>& pieces) const {
  using enum TextPiece::Rise;
  const auto add = [&](const TextPiece& piece) {
    TextPiece* last = pieces.empty() ? nullptr : &pieces.back();
    // Pieces merge if the text runs on without a gap and style, rise and link agree.
    if (last && last->chars.end() == piece.chars.first && *last->style == *piece.style &&
        last->rise == piece.rise && last->link == piece.link) {
      last->chars.count += piece.chars.count;
    } else {
      pieces.push_back(piece);
    }
  };
  for (const uint32_t word : line.words) {
    for (const ExtractedGlyph& glyph : m_text.GlyphsOf(m_text.words[word])) {
      const ExtractedStyle& style = m_text.styles[glyph.style];
      // y grows downwards, so a raised glyph has a positive lift: an origin at 97 on a baseline of
      // 100 in size 10 gives 0.3. It must also be small to count as a superscript.
      const double lift = (line.baseline - m_page.matrix.Apply(glyph.origin).y) / line.style->size;
      const bool is_small = style.size < 0.9 * line.style->size;
      const Point center = m_page.matrix.Apply(glyph.quad).Bounds().Center();
      const auto link =
          std::ranges::find_if(m_links, [&](const PageLink& one) { return one.box.Contains(center); });
      add({glyph.chars, &style,
           is_small && lift > 0.15   ? kSuperscript
           : is_small && lift < -0.1 ? kSubscript
                                     : kNone,
           link == m_links.end() ? nullptr : &*link});
    }
    const Span chars = m_text.words[word].chars;
    const bool is_last = word == line.words.back();
    if (is_last && !next) return;
    const bool is_broken = is_last && chars.count > 1 && IsHyphen(m_text.text[chars.end() - 1]) &&
                           IsLetter(m_text.text[chars.end() - 2]);
    if (is_broken) {
      // "conver-" before "sion" loses its hyphen, while "Anglo-" before "Saxon" keeps it, and
      // neither gets a space. The count is checked first, as it must not drop below 0.
      if (IsLowerCase(m_text.text[m_text.words[next->words.front()].chars.first]) &&
          pieces.back().chars.count)
        --pieces.back().chars.count;
    } else {
      TextPiece space = pieces.back();
      // The character after the word serves as the space, with the look and link of the piece
      // before it. If it is a line end, TextOf turns it into a space.
      space.chars = {chars.end(), 1};
      add(space);
    }
  }
}

TextTable PageLayout::TableOf(const FoundTable& found) const {
  std::vector<double> xs(found.columns + 1), ys(found.rows + 1);
  std::vector<const SceneMark*> fills;
  for (const SceneMark& mark : m_scene.marks) {
    // Shading comes from opaque shapes more than 4 thick both ways, which leaves out thin rules.
    // They may reach 3 beyond the table's box.
    if (found.ruled && std::holds_alternative<Shape>(mark.content) && mark.alpha == 1 &&
        mark.blend_mode.empty() && std::min(mark.box.Width(), mark.box.Height()) > 4 &&
        found.box.Inflated(3, 3).Contains(mark.box))
      fills.push_back(&mark);
  }
  TextTable table{found.box, found.ruled};
  for (const FoundCell& cell : found.cells) {
    xs[cell.column] = cell.box.x1, xs[cell.column + cell.column_span] = cell.box.x2;
    ys[cell.row] = cell.box.y1, ys[cell.row + cell.row_span] = cell.box.y2;
    // This reference holds until the next cell is added, so it must not be kept beyond this round.
    TextTable::Cell& added = table.cells.emplace_back(cell, ParagraphOf(LinesOf(cell.words)));
    added.text.heading = 0;
    const double before = added.text.box.x1 - cell.box.x1, after = cell.box.x2 - added.text.box.x2;
    using enum TextParagraph::Alignment;
    // ParagraphOf takes a single line for left-aligned, so the gaps decide here. In a cell from 0
    // to 100 with size 10, text from 40 to 60 is centred, from 70 to 95 right-aligned, and from 20
    // to 50 left-aligned.
    if (added.text.lines == 1 && before > added.text.size * 0.7)
      added.text.alignment = std::abs(before - after) < 2 ? kCenter : after < before / 2 ? kRight : kLeft;
    // In size 10, gaps of 8 and 20 give insets of 4 and 5.
    if (!found.ruled && !cell.words.empty()) added.inset = std::clamp(before / 2, 0.0, added.text.size / 2);
    for (const SceneMark* fill : fills) {
      // A band across a row shades each cell whose centre it covers, while a shape much narrower
      // than the cell does not. If several fit, the last one in the scene wins.
      if (fill->box.Contains(cell.box.Center()) && fill->box.Width() > 0.7 * cell.box.Width())
        added.shading = fill->rgb;
    }
  }
  AlignWidestCells(table);
  table.xs = Filled(xs), table.ys = Filled(ys);
  return table;
}

std::string_view FamilyOf(const ExtractedStyle& style) {
  // Longer names come before those they begin with, since "Arial" would otherwise catch "Arial
  // Narrow" too.
  constexpr std::string_view kCommon[] = {
      "Arial Narrow", "Arial Black",    "Arial",         "Aptos",         "Book Antiqua",     "Calibri",
      "Cambria",      "Century Gothic", "Comic Sans MS", "Consolas",      "DejaVu Sans Mono", "DejaVu Sans",
      "DejaVu Serif", "Garamond",       "Georgia",       "Malgun Gothic", "Microsoft YaHei",  "MS Gothic",
      "MS Mincho",    "Segoe UI",       "SimSun",        "Tahoma",        "Trebuchet MS",     "Verdana"};
  const auto letters = std::views::filter([](char letter) { return letter != ' ' && letter != '-'; });
  for (const std::string_view family : kCommon) {
    auto wanted = family | letters;
    auto own = style.font_name | letters;
    // The family has to be the beginning of the font's name without spaces and hyphens, so
    // "ArialNarrow-Bold" gives "Arial Narrow". Case matters.
    if (std::ranges::mismatch(wanted, own).in1 == wanted.end()) return family;
  }
  return kStandIns[style.monospaced ? 2 : !style.serif];
}

}  // namespace corvex
