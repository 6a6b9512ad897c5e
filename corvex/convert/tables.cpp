/*
 * Finds a page's tables and returns them from the top down. Straight lines from the page's paths
 * are grouped by touch; a group that forms a grid becomes a ruled table and takes the words inside
 * it. What is left, less running text and line numbers, is cut into rows and pieces by the gaps
 * between words, and runs of rows with several pieces become open tables. Both ways end in the
 * same grid, which merges places into cells and hands out the words. The ruled tables come first
 * because the open ones are sought in what they leave.
 */
#include "convert/tables.h"

#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include "content/elementreader.h"
#include "convert/tablelookalikes.h"

namespace corvex {
namespace {

// Rules closer than this, in points, are one.
constexpr double kSnap = 2.5;
// Grouping compares rules pairwise and a grid stores an owner for each place, so both need a
// ceiling.
constexpr size_t kMaxRules = 8000, kMaxCells = 100000;
// In heights of a line.
constexpr double kColumnGap = 0.75, kHeadGap = 0.4, kRowGap = 2.2;
// Columns of running text have more words than this in a line.
constexpr double kProseWords = 4.5;
constexpr int kProseLines = 3, kMaxCellLines = 6;
// Head, body and sum.
constexpr size_t kMaxBands = 3;

using Word = PlacedWord;

// The edges of a table's columns and rows, and the cell that covers each place between them.
struct Grid {
  // A position on an edge belongs to the place after it, and one outside goes to the nearest
  // place: with edges 0, 10, 20, position 10 gives 1, and so do 20 and 25. Needs sorted edges, at
  // least two.
  static int PlaceOf(const std::vector<double>& edges, double position) {
    return std::clamp<int>(std::ranges::upper_bound(edges, position) - edges.begin() - 1, 0,
                           edges.size() - 2);
  }

  // `joined(row, column, down)` tells whether a place belongs with the one to its right, or below it.
  FoundTable ToTable(const std::function<bool(int, int, bool)>& joined,
                     const std::vector<Word>& words) const {
    FoundTable table{
        0, {xs.front(), ys.front(), xs.back(), ys.back()}, int(ys.size()) - 1, int(xs.size()) - 1};
    // The index in table.cells of the cell that covers a place, or -1 while it is free.
    std::vector<std::vector<int>> owner(table.rows, std::vector<int>(table.columns, -1));
    for (int row = 0; row < table.rows; ++row) {
      for (int column = 0; column < table.columns; ++column) {
        if (owner[row][column] >= 0) continue;
        // A cell grows right along its top row, then down along its first column, and takes the
        // whole rectangle. The places below are free: a cell from above that reached them would
        // cover this row too.
        int right = column + 1, bottom = row + 1;
        while (right < table.columns && owner[row][right] < 0 && joined(row, right - 1, false)) ++right;
        while (bottom < table.rows && joined(bottom - 1, column, true)) ++bottom;
        // cells.size() is the index that the new cell is about to get, so this has to precede the
        // push_back.
        for (int r = row; r < bottom; ++r)
          std::fill(&owner[r][column], owner[r].data() + right, table.cells.size());
        table.cells.push_back(
            {row, column, bottom - row, right - column, {xs[column], ys[row], xs[right], ys[bottom]}});
      }
    }
    // The center decides, so a word that sticks out over an edge still lands in one cell. Words
    // centered outside the box are left out.
    for (const Word& word : words) {
      const Point center = word.box.Center();
      if (table.box.Contains(center))
        table.cells[owner[PlaceOf(ys, center.y)][PlaceOf(xs, center.x)]].words.push_back(word.index);
    }
    return table;
  }

  std::vector<double> xs, ys;
};

bool IsHorizontal(const Rect& rule) {
  return rule.Width() > rule.Height();
}

struct Lines {
  std::vector<Rect> rules;   // Stroked along an axis, or thin filled boxes.
  std::vector<Rect> slants;  // The other stroked lines, and curves.
};

// Strokes are judged segment by segment, but fills by the box of a whole subpath, since a filled
// rule is a thin rectangle whose sides mean nothing alone.
Lines LinesOf(const Page& page) {
  std::vector<Rect> rules, slants;
  const auto add = [&](const Rect& box) {
    const bool is_rule =
        std::min(box.Width(), box.Height()) <= kSnap && std::max(box.Width(), box.Height()) > 2 * kSnap;
    if (is_rule && rules.size() < kMaxRules) rules.push_back(box);
  };
  const Matrix shown = page.DefaultMatrix(true);
  ElementReader(page).ForEach([&](Element& element) {
    if (element.type != ElementType::kPath || !element.visible || !element.Paints()) return;
    Point start, at;
    Rect piece;
    element.path.Transformed(element.state.transform * shown)
        .ForEach([&](Segment segment, const Point* points) {
          const Point to = segment == Segment::kClose ? start : points[Path::PointCount(segment) - 1];
          if (segment == Segment::kMove) {
            // A move ends the subpath before it, so its box is judged here. The last subpath has
            // no move after it and is added after the loop.
            if (!element.painting.stroke) add(piece);
            piece = Rect::Around(start = to, to);
          } else if (element.painting.stroke) {
            // A curve is measured between its end points and can be a slant but not a rule. A
            // slanting line is offered to `add` too, which turns it down for its thickness.
            const Rect box = Rect::Around(at, to);
            if (segment != Segment::kCurve) add(box);
            if (std::min(box.Width(), box.Height()) > kSnap && slants.size() < kMaxRules)
              slants.push_back(box);
          }
          piece = piece.Including(at = to);
        });
    if (!element.painting.stroke) add(piece);
  });
  return {rules, slants};
}

// Groups of rules that touch.
std::vector<std::vector<Rect>> Connected(std::vector<Rect> rules) {
  std::vector<std::vector<Rect>> groups;
  while (!rules.empty()) {
    std::vector<Rect>& group = groups.emplace_back(1, rules.back());
    rules.pop_back();
    // The group grows while it is walked, so rules that touch through others end up together.
    // Those that touch leave `rules`, which puts each rule in one group.
    for (size_t next = 0; next < group.size(); ++next) {
      const Rect reach = group[next].Inflated(kSnap, kSnap);
      const auto touching =
          std::ranges::partition(rules, [&](const Rect& rule) { return !reach.Overlaps(rule); });
      group.insert(group.end(), touching.begin(), touching.end());
      rules.erase(touching.begin(), touching.end());
    }
  }
  return groups;
}

Rect FrameOf(const std::vector<Rect>& rules) {
  return std::reduce(rules.begin(), rules.end(), rules.front(),
                     [](const Rect& a, const Rect& b) { return a.United(b); });
}

// Positions less than 5 points apart become one: 100, 102, 150 gives 100, 150. Works on a copy, so
// a caller can add to its own list and merge again.
std::vector<double> Distinct(std::vector<double> positions) {
  std::ranges::sort(positions);
  positions.erase(
      std::unique(positions.begin(), positions.end(), [](double a, double b) { return b - a < 2 * kSnap; }),
      positions.end());
  return positions;
}

// Words side by side, in the pieces that wide gaps leave of them.
struct TextRow {
  // A gap counts from the right edge of the piece so far, in heights of the next word: at height
  // 10, the default parts words more than 7.5 points apart, and kHeadGap those more than 4.
  void FindPieces(double gap = kColumnGap) {
    pieces.clear();
    std::ranges::sort(words, {}, [](const Word& word) { return word.box.x1; });
    for (const Word& word : words) {
      if (pieces.empty() || word.box.x1 - pieces.back().x2 > gap * word.box.Height())
        pieces.push_back(word.box);
      pieces.back() = pieces.back().United(word.box);
    }
  }

  Rect box;
  std::vector<Word> words;
  std::vector<Rect> pieces;
};

std::vector<TextRow> RowsOf(std::vector<Word> words) {
  std::ranges::stable_sort(words, {}, [](const Word& word) { return word.box.Center().y; });
  std::vector<TextRow> rows;
  for (const Word& word : words) {
    // Measured from the row's first word, not from its growing box, so that staggered words do not
    // pull the next line in.
    if (rows.empty() || word.box.Center().y > rows.back().words.front().box.y2) rows.push_back({word.box});
    rows.back().words.push_back(word);
    rows.back().box = rows.back().box.United(word.box);
  }
  // Has to wait until the rows are complete: FindPieces sorts words from left to right, while the
  // loop above needs the topmost one in front.
  for (TextRow& row : rows) row.FindPieces();
  return rows;
}

// Many a table has rules between its columns, but across only below its head and above its sum. These are
// the rules that its body lacks: one above each line that has several cells, the first among them.
std::vector<Rect> UnwrittenRules(const Grid& grid, const std::vector<Word>& words) {
  std::vector<Rect> rules;
  if (grid.ys.size() > kMaxBands + 1) return rules;
  // Band 0 is the head and stays whole.
  for (size_t band = 1; band + 1 < grid.ys.size(); ++band) {
    const Rect area{grid.xs.front(), grid.ys[band], grid.xs.back(), grid.ys[band + 1]};
    std::vector<Word> within;
    std::ranges::copy_if(words, std::back_inserter(within),
                         [&](const Word& word) { return area.Contains(word.box.Center()); });
    std::vector<double> tops;
    size_t cells = 0;
    for (const TextRow& line : RowsOf(within)) {
      std::set<int> columns;
      for (const Word& word : line.words) columns.insert(Grid::PlaceOf(grid.xs, word.box.Center().x));
      // A line that leaves the first column empty continues the row above it.
      if (columns.size() > 1 && columns.contains(0)) tops.push_back(line.box.y1);
      cells += columns.size();
    }
    // With fewer than three such lines, or more than 4.5 words to a cell on average, the band
    // stays one row.
    if (tops.size() < kProseLines || within.size() > kProseWords * cells) continue;
    // The first line already lies below the band's upper edge, so five lines get four rules.
    for (const double y : std::span(tops).subspan(1)) rules.push_back({area.x1, y, area.x2, y});
  }
  return rules;
}

std::optional<FoundTable> RuledTable(std::vector<Rect> rules, const std::vector<Word>& words) {
  const Rect frame = FrameOf(rules);
  std::vector<double> xs, ys;
  for (const Rect& rule : rules)
    IsHorizontal(rule) ? ys.push_back(rule.Center().y) : xs.push_back(rule.Center().x);
  // A mere cross is a printer's mark.
  if (Distinct(xs).size() + Distinct(ys).size() < 3) return std::nullopt;
  // The frame closes a table that has no rules along its outer sides. Where one does run there,
  // Distinct merges the two.
  xs.insert(xs.end(), {frame.x1, frame.x2});
  ys.insert(ys.end(), {frame.y1, frame.y2});
  Grid grid{Distinct(xs), Distinct(ys)};
  if (grid.xs.size() < 3 || grid.ys.size() < 3 || grid.xs.size() * grid.ys.size() > kMaxCells)
    return std::nullopt;
  // The new rules go into `rules` as well as `ys`: without a rule along it, an edge would not keep
  // its two rows apart below.
  for (const Rect& rule : UnwrittenRules(grid, words)) {
    rules.push_back(rule);
    ys.push_back(rule.y1);
  }
  grid.ys = Distinct(ys);

  FoundTable table = grid.ToTable(
      [&](int row, int column, bool down) {
        // Two places are one cell if no rule passes the middle of the edge between them. The
        // tolerance across a rule equals that of Distinct, as an edge may stand for several rules
        // merged into it.
        const Point edge = down ? Point{std::midpoint(grid.xs[column], grid.xs[column + 1]), grid.ys[row + 1]}
                                : Point{grid.xs[column + 1], std::midpoint(grid.ys[row], grid.ys[row + 1])};
        return std::ranges::none_of(rules, [&](const Rect& rule) {
          return IsHorizontal(rule) == down &&
                 rule.Inflated(down ? 0 : 2 * kSnap, down ? 2 * kSnap : 0).Contains(edge);
        });
      },
      words);
  table.ruled = true;
  // A chart has rules too, but hardly any text between them.
  const size_t filled =
      std::ranges::count_if(table.cells, [](const FoundCell& cell) { return !cell.words.empty(); });
  // At least two cells, and one in eight, need words: of 40 cells, 5 are enough and 4 are not.
  return filled >= 2 && filled * 8 >= table.cells.size() ? std::optional(table) : std::nullopt;
}

// Lines of which only one starts in the first column, or only one has several cells, are one row.
void JoinWrappedLines(std::vector<TextRow>& rows, const Rect& band) {
  // The binary search relies on rows that run from top to bottom.
  const auto middle = [](const TextRow& row) { return row.box.Center().y; };
  const std::ranges::subrange lines(std::ranges::lower_bound(rows, band.y1, {}, middle),
                                    std::ranges::lower_bound(rows, band.y2, {}, middle));
  if (lines.size() < 2 || lines.size() > kMaxCellLines) return;
  // Built on the side, so that the rows stay as they are if the tests below fail.
  TextRow joined{lines.front().box};
  for (const TextRow& line : lines) {
    joined.box = joined.box.United(line.box);
    joined.words.insert(joined.words.end(), line.words.begin(), line.words.end());
  }
  joined.FindPieces();
  const auto starts = [&](const TextRow& line) { return line.box.x1 < joined.pieces.front().x2; };
  const auto has_cells = [](const TextRow& line) { return line.pieces.size() > 1; };
  // Two lines that both start in the first column, while two have several cells, are taken for
  // separate rows. Text that sticks out of the band sideways is not joined either.
  if (!has_cells(joined) || joined.box.x1 < band.x1 - kSnap || joined.box.x2 > band.x2 + kSnap ||
      (std::ranges::count_if(lines, starts) > 1 && std::ranges::count_if(lines, has_cells) > 1))
    return;
  lines.front() = std::move(joined);
  rows.erase(lines.begin() + 1, lines.end());
}

// The spaces between rules that follow each other and are equally wide.
std::vector<Rect> BandsBetween(std::vector<Rect> rules) {
  // Only neighbors are compared, so a rule of another width between two equal ones keeps them from
  // forming a band.
  std::ranges::sort(rules, {}, &Rect::y1);
  std::vector<Rect> bands;
  for (size_t index = 1; index < rules.size(); ++index) {
    const Rect &above = rules[index - 1], &below = rules[index];
    if (std::abs(above.x1 - below.x1) < kSnap && std::abs(above.x2 - below.x2) < kSnap)
      bands.push_back(above.United(below));
  }
  return bands;
}

// The most frequent number of pieces, and on a tie the larger: two rows of 3 and two of 4 give 4.
// Needs at least one row.
size_t UsualPieces(std::span<const TextRow> rows) {
  std::map<size_t, size_t> counts;
  for (const TextRow& row : rows) ++counts[row.pieces.size()];
  const auto frequency = [](const auto& count) { return std::pair(count.second, count.first); };
  return std::ranges::max_element(counts, {}, frequency)->first;
}

// Titles that are wider than their columns' cells stand closer together than those.
void PartTitles(TextRow& head, size_t columns) {
  // Tried on a copy and kept if it yields a title for each column or one fewer, as when the first
  // column has none: for 4 columns, 4 or 3 pieces.
  TextRow parted = head;
  parted.FindPieces(kHeadGap);
  if (parted.pieces.size() == columns || parted.pieces.size() + 1 == columns) head = std::move(parted);
}

// Rows with fewer pieces than is usual may have cells that span columns.
std::vector<Rect> ColumnsOf(std::span<const TextRow> rows, size_t usual) {
  std::vector<Rect> pieces, columns;
  for (const TextRow& row : rows) {
    if (row.pieces.size() >= usual) pieces.insert(pieces.end(), row.pieces.begin(), row.pieces.end());
  }
  std::ranges::sort(pieces, {}, &Rect::x1);
  // Pieces that overlap sideways melt into one column. A spanning piece would bridge a gutter,
  // which is why rows below `usual` are left out.
  for (const Rect& piece : pieces) {
    if (columns.empty() || piece.x1 > columns.back().x2) columns.push_back(piece);
    columns.back() = columns.back().United(piece);
  }
  return columns;
}

// A title in the middle of a wide column may stand beside all of its cells. Empty unless each column has one.
std::vector<Rect> TitledColumnsOf(std::span<const TextRow> rows, size_t usual) {
  // Titles are matched to the columns below them by their order from the left, not by overlap. The
  // result is empty if the counts differ or two widened columns would meet.
  std::vector<Rect> columns = ColumnsOf(rows.subspan(1), usual);
  if (columns.size() != rows.front().pieces.size()) return {};
  for (size_t index = 0; index < columns.size(); ++index) {
    columns[index] = columns[index].United(rows.front().pieces[index]);
    if (index > 0 && columns[index].x1 <= columns[index - 1].x2) return {};
  }
  return columns;
}

// The middles of the gutters.
std::vector<double> GuttersOf(std::span<const TextRow> rows, size_t usual) {
  std::vector<Rect> columns = TitledColumnsOf(rows, usual);
  if (columns.empty()) columns = ColumnsOf(rows, usual);
  for (const Rect& title : rows.front().pieces) {
    const auto is_below = [&](const Rect& column) { return column.x1 <= title.x2 && title.x1 <= column.x2; };
    // A title over one column widens it and cannot run into a neighbor, or it would count two. One
    // over several columns would close the gutters between them.
    if (std::ranges::count_if(columns, is_below) != 1) continue;
    Rect& column = *std::ranges::find_if(columns, is_below);
    column = column.United(title);
  }
  std::vector<double> gutters;
  for (size_t index = 1; index < columns.size(); ++index)
    gutters.push_back(std::midpoint(columns[index - 1].x2, columns[index].x1));
  return gutters;
}

std::optional<FoundTable> OpenTable(std::span<TextRow> rows) {
  const size_t usual = UsualPieces(rows);
  PartTitles(rows.front(), usual);
  Grid grid{GuttersOf(rows, usual)};
  // So far xs holds the gutters alone. One gutter means two columns, which need three rows; more
  // columns need two.
  if (grid.xs.empty() || rows.size() < (grid.xs.size() == 1 ? 3 : 2) ||
      grid.xs.size() * rows.size() > kMaxCells)
    return std::nullopt;
  Rect frame = rows.front().box;
  std::vector<Word> words;
  size_t pieces = 0;
  for (const TextRow& row : rows) {
    // Rows part halfway between their boxes. Those may overlap, so an edge is kept from rising
    // above the one before it, as PlaceOf needs them in order.
    grid.ys.push_back(grid.ys.empty()
                          ? row.box.y1
                          : std::max(grid.ys.back(), std::midpoint((&row - 1)->box.y2, row.box.y1)));
    frame = frame.United(row.box);
    words.insert(words.end(), row.words.begin(), row.words.end());
    pieces += row.pieces.size();
  }
  if (words.size() > kProseWords * pieces) return std::nullopt;
  grid.ys.push_back(frame.y2);
  // With the outer edges added, the gutter to the right of a column is at column + 1.
  grid.xs.insert(grid.xs.begin(), frame.x1);
  grid.xs.push_back(frame.x2);
  return grid.ToTable(
      [&](int row, int column, bool down) {
        // A piece that crosses a gutter spans both columns. Rows are not joined here, since
        // wrapped lines were merged before.
        const double gutter = grid.xs[column + 1];
        return !down && std::ranges::any_of(rows[row].pieces, [&](const Rect& piece) {
          return piece.x1 < gutter && gutter < piece.x2;
        });
      },
      words);
}

// The paragraphs that consist of several full lines of many words. What stands beside one is in another
// column of the page, not of a table.
std::set<int> ProseOf(const PageText& text) {
  std::map<int, std::vector<double>> widths;
  for (const ExtractedLine& line : text.lines) {
    if (line.words.count > kProseWords + 1)
      widths[line.paragraph].push_back((line.quad.corners[1] - line.quad.corners[0]).Length());
  }
  // Within 3 percent: for a measure of 400 points, 390 is near and 380 is not.
  const auto is_near = [](double a, double b) { return std::abs(a - b) < 0.03 * b; };
  std::vector<double> measures;
  for (const auto& [paragraph, lines] : widths) {
    const double full = std::ranges::max(lines);
    if (std::ranges::count_if(lines, [&](double width) { return is_near(width, full); }) >= kProseLines)
      measures.push_back(full);
  }
  // Shorter paragraphs count if they are as wide as one of those.
  std::set<int> prose;
  for (const auto& [paragraph, lines] : widths) {
    if (std::ranges::any_of(measures, [full = std::ranges::max(lines), is_near](double measure) {
          return is_near(full, measure);
        }))
      prose.insert(paragraph);
  }
  return prose;
}

void FindOpenTables(const std::vector<Word>& words, const std::vector<Rect>& row_rules,
                    std::vector<FoundTable>& tables) {
  std::vector<TextRow> rows = RowsOf(words);
  for (const Rect& band : BandsBetween(row_rules)) JoinWrappedLines(rows, band);
  // Checks the range before it reads a row, which lets is_sparse look one row ahead. Not for index
  // 0, which has no row before it.
  const auto follows = [&](size_t index) {
    return index < rows.size() &&
           rows[index].box.y1 - rows[index - 1].box.y2 < kRowGap * rows[index].box.Height();
  };
  // The row that ended one run is the first candidate for the next.
  for (size_t first = 0, end = 1; first < rows.size(); first = end++) {
    if (rows[first].pieces.size() < 2) continue;
    // One short piece between two full rows is a row whose other cells are empty.
    const auto is_sparse = [&](size_t index) {
      return rows[index].box.Width() < rows[first].box.Width() / 2 && follows(index + 1) &&
             rows[index + 1].pieces.size() == rows[index - 1].pieces.size();
    };
    while (follows(end) && (rows[end].pieces.size() > 1 || is_sparse(end))) ++end;
    if (auto table = OpenTable(std::span(rows).subspan(first, end - first)))
      tables.push_back(*std::move(table));
  }
}

}  // namespace

std::vector<FoundTable> FindTables(const Page& page, const PageText& text) {
  const Matrix shown = page.DefaultMatrix(true);
  std::vector<Word> words;
  // The index travels with the word, because words are erased from this list while cells refer to
  // PageText::words.
  for (uint32_t index = 0; const ExtractedWord& word : text.words)
    words.push_back({index++, shown.Apply(word.quad).Bounds()});

  std::vector<FoundTable> tables;
  std::vector<Rect> row_rules;
  const Lines lines = LinesOf(page);
  for (const std::vector<Rect>& rules : Connected(lines.rules)) {
    // A group no higher than a single rule cannot frame a table, but may bound the rows of an open
    // one.
    if (const Rect frame = FrameOf(rules); frame.Height() <= kSnap) {
      row_rules.push_back(frame);
    } else if (auto table = RuledTable(rules, words)) {
      // Takes these words away from later groups and from the open tables. A group that makes no
      // table leaves its words in place.
      std::erase_if(words, [&](const Word& word) { return table->box.Contains(word.box.Center()); });
      tables.push_back(*std::move(table));
    }
  }
  const std::set<int> prose = ProseOf(text);
  std::erase_if(words, [&](const Word& word) {
    return prose.contains(text.lines[text.words[word.index].line].paragraph);
  });
  DropLineNumbers(text, words);
  FindOpenTables(words, row_rules, tables);

  std::ranges::sort(tables, {}, [](const FoundTable& table) { return table.box.y1; });
  for (FoundTable& table : tables) {
    table.page = page.Index();
    for (FoundCell& cell : table.cells) {
      // Words arrive in order of position; sorting their indices restores the reading order before
      // the text is joined.
      std::ranges::sort(cell.words);
      for (const uint32_t index : cell.words)
        cell.text += (cell.text.empty() ? "" : " ") + text.Utf8(text.words[index].chars);
    }
  }
  std::erase_if(tables, [&](const FoundTable& table) {
    return !table.ruled && IsLookalike(table, text, shown, lines.slants);
  });
  return tables;
}

}  // namespace corvex
