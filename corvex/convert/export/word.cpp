// WordprocessingML. Text flows in paragraphs, tables and columns; figures are anchored behind it.
#include <cmath>

#include "base/xml.h"
#include "convert/export/columns.h"
#include "convert/export/formats.h"
#include "convert/export/markup.h"
#include "convert/export/office.h"

namespace corvex {
namespace {

// The part that pictures, hyperlinks, styles and settings are related to; relationship ids hold
// only within the part they were made for.
const std::string kDocument = "/word/document.xml";
// In points.
constexpr double kMaxPageSide = 1584, kCellPadding = 2, kMaxLag = 10;
// The height of a paragraph that only carries a break or an anchor.
constexpr double kCarrier = 1;
// So many boxes and rules together are a chart or a form.
constexpr size_t kChartMarks = 25;
// In units of the font size.
constexpr double kMaxLabelWidth = 20;

int64_t Twips(double points) {
  // A twip is a twentieth of a point, so 12.5 points give 250.
  return std::llround(Rounded(points) * 20);
}

std::string Property(std::string_view name, const auto& value) {
  return Tag(name, "w:val", value);
}

std::string Spacing(double before, double pitch) {
  // The exact rule keeps a font's own line height from moving what follows, which the tracking of
  // m_y relies on. A negative `before`, where the flow is already a little too low, becomes 0, and
  // a pitch is never less than one point.
  return Tag("w:spacing", "w:before", Twips(std::clamp(before, 0.0, kMaxPageSide)), "w:after", 0, "w:line",
             Twips(std::clamp(pitch, kCarrier, kMaxPageSide)), "w:lineRule", "exact");
}

std::string Justification(const TextParagraph& paragraph) {
  // Indexed by the alignment's value, so the names must keep the order of that enumeration.
  constexpr const char* kNames[] = {"left", "center", "right", "both"};
  // In a right-to-left paragraph "left" is the side where it starts.
  const bool mirrors = paragraph.right_to_left && paragraph.alignment == TextParagraph::Alignment::kRight;
  return Property("w:jc", kNames[mirrors ? 0 : static_cast<int>(paragraph.alignment)]);
}

std::string HeadingStyle(const TextParagraph& paragraph) {
  // The name must match a style id from Styles, which defines levels 1 to 3. Heading 0 is plain
  // text and gets no style.
  return paragraph.heading ? Property("w:pStyle", Concat("Heading", paragraph.heading)) : "";
}

// Its direction, spacing, indents and alignment, with so much room above it and at its sides.
std::string Setting(const TextParagraph& paragraph, double above, double left, double right) {
  // A turned paragraph gets no first-line indent.
  const double indent = paragraph.angle == 0 ? paragraph.indent : 0;
  // A hanging indent is measured back from the left indent, so the left one grows by the same
  // amount: with `left` 10 and an indent of -18, lines start at 28 and the first at 10. In a
  // right-to-left paragraph Word reads "left" as the starting side, so the two sides change
  // places.
  const std::string indents =
      paragraph.right_to_left
          ? Tag("w:ind", "w:left", Twips(right), "w:right", Twips(left))
          : Tag("w:ind", "w:left", Twips(left - std::min(indent, 0.0)), "w:right", Twips(right),
                indent < 0 ? "w:hanging" : "w:firstLine", Twips(std::abs(indent)));
  // The schema fixes the order of paragraph properties: direction, spacing, indents, then
  // alignment. Callers put style, frame and tabs before this and text direction or section after
  // it.
  return Concat(paragraph.right_to_left ? "<w:bidi/>" : "", Spacing(above, paragraph.leading), indents,
                Justification(paragraph));
}

std::string Styles() {
  std::string styles =
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
      "w:val=\"Normal\"/><w:qFormat/></w:style>";
  for (int level = 1; level <= 3; ++level) {
    // Sizes are in half points, so levels 1 to 3 come to 18, 15 and 12 points. Outline levels
    // count from 0. Runs state their own size, so these show mostly in text typed later.
    styles += Concat("<w:style w:type=\"paragraph\" w:styleId=\"Heading", level, "\">",
                     Property("w:name", Concat("heading ", level)), Property("w:basedOn", "Normal"),
                     Property("w:next", "Normal"), "<w:qFormat/><w:pPr>", Property("w:outlineLvl", level - 1),
                     "</w:pPr><w:rPr>", Property("w:sz", 42 - 6 * level), "</w:rPr></w:style>");
  }
  return styles;
}

// One page, as a section for each of its bands.
class WordPage {
 public:
  // The id counter belongs to the caller and runs on from page to page, since drawing ids should
  // be unique in the whole document. The package and the layout are held by reference and must
  // outlive this object.
  WordPage(Package& package, const PageLayout& layout, int number, int& last_id)
      : m_package(package),
        m_layout(layout),
        m_number(number),
        m_lastId(last_id),
        m_page(layout.page().box) {}

  // The last section's properties end the body where this page is the last.
  std::string Write(bool is_last) {
    std::vector<TextBlock> blocks, labels;
    // Labels are set apart before the text's extent is measured, so a caption inside a drawing
    // does not widen the margins.
    for (TextBlock& block : m_layout.Blocks()) (IsLabel(block) ? labels : blocks).push_back(std::move(block));
    std::optional<Rect> used;
    for (const TextBlock& block : blocks) used = used.value_or(BoxOf(block)).United(BoxOf(block));
    // Without flowing text the whole page counts. On a page of 600 by 800 with text from x 72 to
    // 500 and y 60 on, the frame runs from 72 to 528, as wide a margin on the right as on the
    // left, and starts at y 52.
    const Rect text = used.value_or(m_page);
    // Margins are at most a third of the page, and the lower one is small so that the text stays on it.
    m_frame = {std::clamp(text.x1, 0.0, m_page.x2 / 3), std::clamp(text.y1 - 8, 0.0, m_page.y2 / 8),
               std::clamp(std::max(text.x2 + 4, m_page.x2 - text.x1), m_page.x2 * 2 / 3, m_page.x2),
               m_page.y2};
    m_y = m_frame.y1;

    // Labels go ahead of the bands and so fall in the page's first section. They are placed by
    // page coordinates and do not depend on the flow around them.
    for (const TextBlock& label : labels) {
      const auto* table = std::get_if<TextTable>(&label);
      table ? AddTable(*table, true) : AddFloating(std::get<TextParagraph>(label));
    }
    // This paragraph is written even for an empty page, so that links to the page find its
    // bookmark.
    AddCarrier("", Bookmark() + Anchors());
    const std::vector<TextBand> bands = FindBands(blocks);
    for (const TextBand& band : bands) {
      const std::vector<double> edges = AddBand(band);
      // Word keeps a section's properties at its end, inside its last paragraph, so the band's
      // content is written first. Only the first band starts a new page.
      const std::string section = Section(edges, &band == &bands.front());
      // The document's last section is the exception: its properties stand directly in the body,
      // as its last element. The paragraph before them keeps the body from ending in a table.
      if (is_last && &band == &bands.back()) {
        AddCarrier("", "");
        m_xml += section;
      } else {
        // The space belongs to the section that is ending, so it has to come before the paragraph
        // that closes it. Bands lie side by side in a vector, which makes the next one reachable
        // by address.
        if (band.size() == 1 && &band != &bands.back()) LeadUpTo(*(&band + 1));
        AddCarrier(section, "");
      }
    }
    return std::move(m_xml);
  }

 private:
  // Text that is turned, or part of a drawing, stays where it is.
  bool IsLabel(const TextBlock& block) const {
    const auto* paragraph = std::get_if<TextParagraph>(&block);
    if (paragraph && paragraph->angle != 0) return true;
    if (paragraph && paragraph->lines > 2 && paragraph->box.Width() > kMaxLabelWidth * paragraph->size)
      return false;
    // The block's centre decides, so a label that sticks out of its drawing still belongs to it.
    // Backgrounds do not count, or all the text on them would be taken out of the flow.
    return std::ranges::any_of(m_layout.figures(), [&](const Figure& figure) {
      return (figure.has_drawing || figure.marks >= kChartMarks) && !figure.is_background &&
             figure.box.Contains(BoxOf(block).Center());
    });
  }

  void AddCarrier(std::string_view section, std::string_view runs) {
    // With section properties this paragraph ends the section. Its one point is added to m_y like
    // any other height, to keep the count in step with what Word lays out.
    m_xml += Concat("<w:p><w:pPr>", Spacing(0, kCarrier), section, "</w:pPr>", runs, "</w:p>");
    m_y += kCarrier;
  }

  // LibreOffice doubles the space at the top of a second column, so that space goes before the columns.
  void LeadUpTo(const TextBand& band) {
    // Four points are held back for the one-point paragraphs still to come, such as the one that
    // closes the section. With m_y at 100 and the next band at 130, the space is 26.
    const double gap =
        std::ranges::min(band, {}, [](const TextColumn& column) { return column.box.y1; }).box.y1 - m_y -
        4 * kCarrier;
    if (gap > 0) AddSpace(gap);
  }

  void AddSpace(double height) {
    // The paragraph's own line takes one point, so the space before it is one less and the two add
    // up to `height`. A height below one point would still take one.
    m_xml += Concat("<w:p><w:pPr>", Spacing(height - kCarrier, kCarrier), "</w:pPr></w:p>");
    m_y += height;
  }

  std::string Bookmark() const {
    // TargetOf builds the same name for links within the document. The page number serves as the
    // id, which keeps ids apart between pages.
    return Tag("w:bookmarkStart", "w:id", m_number, "w:name", Concat("page", m_number)) +
           Tag("w:bookmarkEnd", "w:id", m_number);
  }

  std::string Anchors() {
    std::string runs;
    for (const Figure& figure : EditableFigures(m_layout)) {
      const std::string image =
          m_package.Relate(kDocument, OfficeRelationship("image"),
                           m_package.AddPicture("/word/media", m_layout.PictureOf(figure)));
      const Rect& box = figure.box;
      // Both name places of a picture share one id. The same number sets the stacking order, so
      // later figures lie over earlier ones. Positions are relative to the page, so it makes no
      // difference where the anchoring paragraph ends up.
      const std::string names = Attributes("id", ++m_lastId, "name", "Picture");
      runs += Concat(
          "<w:r><w:drawing><wp:anchor simplePos=\"0\" behindDoc=\"1\" locked=\"0\" layoutInCell=\"1\" "
          "allowOverlap=\"1\"",
          Attributes("relativeHeight", m_lastId),
          "><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"page\"><wp:posOffset>", Emus(box.x1),
          "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"page\"><wp:posOffset>", Emus(box.y1),
          "</wp:posOffset></wp:positionV>",
          Tag("wp:extent", "cx", Emus(box.Width()), "cy", Emus(box.Height())), "<wp:wrapNone/><wp:docPr",
          names, "/><a:graphic><a:graphicData", Attributes("uri", OfficeSchema("drawingml/2006/picture")),
          "><pic:pic><pic:nvPicPr><pic:cNvPr", names, "/><pic:cNvPicPr/></pic:nvPicPr>",
          PictureParts("pic", image, {0, 0, box.Width(), box.Height()}),
          "</pic:pic></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>");
    }
    return runs;
  }

  // Returns the left and the right edge of each column.
  std::vector<double> AddBand(const TextBand& band) {
    std::vector<double> edges;
    const double top = m_y;
    double bottom = top;
    for (const TextColumn& column : band) {
      const bool is_first = &column == &band.front(), is_last = &column == &band.back();
      // The outer edges come from the frame and the inner ones from the columns, with two points
      // kept free before the next column. Columns at 72 and 320 in a frame from 72 to 528 give 72,
      // 318, 320, 528.
      m_left = edges.emplace_back(is_first ? m_frame.x1 : column.box.x1);
      m_right = edges.emplace_back(is_last ? m_frame.x2 : (&column + 1)->box.x1 - 2);
      if (!is_first) {
        // The break's paragraph ends in the new column and takes its one point there, so the flow
        // starts again at the band's top plus that point.
        AddCarrier("", "<w:r><w:br w:type=\"column\"/></w:r>");
        m_y = top + kCarrier;
      }
      AddColumn(column.blocks);
      bottom = std::max(bottom, m_y);
    }
    // The next band starts below the deepest column, not below the last one.
    m_y = bottom;
    return edges;
  }

  void AddColumn(std::span<const TextBlock* const> blocks) {
    // Paragraphs on one line are handled as a group from `first` to `end`. If the first two of
    // three blocks share a line, `end` moves to 2, the pair is written, and the loop goes on with
    // `first` at 2 and `end` at 3.
    for (size_t first = 0, end = 1; first < blocks.size(); first = end++) {
      if (const auto* table = std::get_if<TextTable>(blocks[first])) {
        // A table the flow has passed by more than kMaxLag is placed by page coordinates; with a
        // smaller lag it stays in the flow and slips down a little.
        AddTable(*table, table->box.y1 < m_y - kMaxLag);
        continue;
      }
      while (end < blocks.size() && ShareLine(*blocks[end - 1], *blocks[end])) ++end;
      // Both this and AddParagraph read the group as paragraphs, and std::get throws for a table,
      // so ShareLine must hold only between paragraphs.
      AddParagraph(std::get<TextParagraph>(*blocks[first]), blocks.subspan(first + 1, end - first - 1));
    }
  }

  // What stands `beside` it on its line follows after tabs.
  void AddParagraph(const TextParagraph& paragraph, std::span<const TextBlock* const> beside) {
    Rect room = RoomFor(paragraph);
    // Up to half a line of lag is accepted and the paragraph just starts lower. Beyond that the
    // whole line is floated, neighbours included, and m_y stays as it was.
    if (room.y1 < m_y - 0.5 * paragraph.leading) {
      // The flow has passed its place already.
      AddFloating(paragraph);
      for (const TextBlock* block : beside) AddFloating(std::get<TextParagraph>(*block));
      return;
    }
    std::string tabs, runs = Runs(paragraph);
    for (const TextBlock* block : beside) {
      const auto& next = std::get<TextParagraph>(*block);
      // Text that ends within two font sizes of the column's edge hangs on a right tab, so it
      // keeps its right end when its width changes. With the edge at 528 and size 10, text ending
      // at 515 gets a right tab there, and text ending at 400 gets a left tab at its start.
      // Positions count from the column's left edge.
      const bool ends_line = next.box.x2 > m_right - 2 * next.size;
      tabs += Tag("w:tab", "w:val", ends_line ? "right" : "left", "w:pos",
                  Twips((ends_line ? next.box.x2 : next.box.x1) - m_left));
      runs += "<w:r><w:tab/></w:r>" + Runs(next);
      room.x2 = RoomFor(next).x2;
    }
    // A single line may grow to the column's edge as it is edited.
    if (paragraph.lines == 1 && !paragraph.right_to_left)
      room.x2 = std::max(m_right, std::min(room.x2, paragraph.box.x2 + paragraph.size));
    // Widow control is off because it would let Word carry lines to another page or column.
    m_xml += Concat("<w:p><w:pPr>", HeadingStyle(paragraph), "<w:widowControl w:val=\"0\"/>",
                    tabs.empty() ? "" : "<w:tabs>" + tabs + "</w:tabs>",
                    Setting(paragraph, room.y1 - m_y, room.x1 - m_left, m_right - room.x2), "</w:pPr>", runs,
                    "</w:p>");
    // The flow goes on from where the paragraph really starts. With m_y at 100 and room from 97 to
    // 121, it starts at 100 and m_y becomes 124.
    m_y = std::max(m_y, room.y1) + room.Height();
  }

  // In a frame, which can be turned by a quarter but no otherwise.
  void AddFloating(const TextParagraph& paragraph) {
    const Rect& box = paragraph.box;
    const bool is_vertical = std::abs(paragraph.angle) == 90;
    Rect room = RoomFor(paragraph);
    // Text at other angles is set level, and its length can reach the diagonal of its box. A box
    // of 30 by 40 gets a width of 55, the diagonal of 50 and a tenth more.
    if (paragraph.angle != 0) room.x2 = room.x1 + 1.1 * std::hypot(box.Width(), box.Height());
    if (is_vertical) room = box.Inflated(1, 0.03 * box.Height() + 1);
    // A frame is out of the flow, so m_y is left alone. A quarter turn needs an exact height,
    // because the lines then run along it.
    m_xml += Concat("<w:p><w:pPr>", HeadingStyle(paragraph), "<w:framePr",
                    Attributes("w:w", Twips(room.Width()), "w:wrap", "through", "w:hAnchor", "page",
                               "w:vAnchor", "page", "w:x", Twips(room.x1), "w:y", Twips(room.y1)),
                    is_vertical ? Attributes("w:h", Twips(room.Height()), "w:hRule", "exact") : "", "/>",
                    Setting(paragraph, 0, 0, 0),
                    is_vertical ? Property("w:textDirection", paragraph.angle > 0 ? "tbRl" : "btLr") : "",
                    "</w:pPr>", Runs(paragraph), "</w:p>");
  }

  std::string Runs(const TextParagraph& paragraph) {
    // The small deduction makes slight tracking vanish: 0.02 points give 0 twips and no property,
    // while 0.1 gives 2.
    const int64_t tracking = Twips(paragraph.tracking - 0.015);
    std::string runs;
    for (const TextPiece& piece : paragraph.pieces) {
      const ExtractedStyle& style = *piece.style;
      const std::string_view family = FamilyOf(style);
      // Word counts sizes in half points, and the deduction makes the rounding lean down: size
      // 10.3 becomes 20 half points, not 21, and a plain 10 stays 20.
      const long half_points = std::lround(2 * FontSizeOf(piece, paragraph) - 0.2);
      constexpr const char* kRises[] = {"", "<w:vertAlign w:val=\"superscript\"/>",
                                        "<w:vertAlign w:val=\"subscript\"/>"};
      // A piece may begin or end with a space where the style changes within a line; without the
      // preserve attribute Word would drop it.
      const std::string run =
          Concat("<w:r><w:rPr>", Tag("w:rFonts", "w:ascii", family, "w:hAnsi", family, "w:cs", family),
                 style.bold ? "<w:b/><w:bCs/>" : "", style.italic ? "<w:i/><w:iCs/>" : "",
                 Property("w:color", HexColor(style.rgb)), tracking ? Property("w:spacing", tracking) : "",
                 Property("w:sz", half_points), Property("w:szCs", half_points),
                 kRises[static_cast<int>(piece.rise)], "</w:rPr><w:t xml:space=\"preserve\">",
                 EscapeXml(m_layout.TextOf(piece.chars)), "</w:t></w:r>");
      runs += piece.link ? Concat("<w:hyperlink", TargetOf(*piece.link), '>', run, "</w:hyperlink>") : run;
    }
    return runs;
  }

  std::string TargetOf(const PageLink& link) {
    // Page 0 means the link leads out of the document. Such an address is kept as a relationship
    // of the document part, and the text refers to it by id.
    return link.page
               ? Attributes("w:anchor", Concat("page", link.page))
               : Attributes("r:id", m_package.Relate(kDocument, OfficeRelationship("hyperlink"), link.uri));
  }

  // A floated table moves m_y by the separating point only. One in the flow first gets the space
  // up to its top, at least one point, and then adds its height.
  void AddTable(const TextTable& table, bool floats) {
    // Two tables with nothing between them would be one.
    AddSpace(floats ? kCarrier : std::max(kCarrier, table.box.y1 - m_y));
    m_xml += "<w:tbl><w:tblPr>";
    if (floats)
      m_xml += Tag("w:tblpPr", "w:vertAnchor", "page", "w:horzAnchor", "page", "w:tblpX", Twips(table.box.x1),
                   "w:tblpY", Twips(table.box.y1));
    // There is one edge more than there are columns, so column i lies between edges i and i + 1.
    const std::vector<double> xs = ColumnEdges(table);
    // The indent counts from the column's left edge. A floated table is placed by its page
    // position instead, so its indent is 0.
    m_xml += Tag("w:tblW", "w:w", Twips(xs.back() - xs.front()), "w:type", "dxa") +
             Tag("w:tblInd", "w:w", Twips(floats ? 0 : xs.front() - m_left), "w:type", "dxa");
    if (table.ruled) {
      m_xml += "<w:tblBorders>";
      // Border sizes are in eighths of a point, so 4 is half a point, the amount taken off each
      // ruled row's height below.
      for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
        m_xml += Tag(side, "w:val", "single", "w:sz", 4, "w:color", "auto");
      m_xml += "</w:tblBorders>";
    }
    const int64_t padding = table.ruled ? Twips(kCellPadding) : 0;
    // The fixed layout holds Word to the grid's widths instead of fitting columns to their text.
    // The padding is written even when it is 0, since Word has a default of its own for the sides.
    m_xml += Concat("<w:tblLayout w:type=\"fixed\"/><w:tblCellMar>",
                    Tag("w:left", "w:w", padding, "w:type", "dxa"),
                    Tag("w:right", "w:w", padding, "w:type", "dxa"), "</w:tblCellMar></w:tblPr><w:tblGrid>");
    for (size_t i = 1; i < xs.size(); ++i) m_xml += Tag("w:gridCol", "w:w", Twips(xs[i] - xs[i - 1]));
    m_xml += "</w:tblGrid>";
    for (int row = 0; const auto& cells : table.Grid()) {
      // A rule adds its width to the row.
      const double height = table.ys[row + 1] - table.ys[row] - (table.ruled ? 0.5 : 0);
      m_xml += Concat("<w:tr><w:trPr>", Property("w:trHeight", Twips(height)), "</w:trPr>");
      // The step over the span writes a wide cell once in a row, and it needs spans of at least 1
      // to get ahead. A tall cell stands in the grid in each of its rows and is written in each.
      for (size_t column = 0; column < cells.size(); column += cells[column]->place.column_span)
        AddCell(*cells[column], row, xs);
      m_xml += "</w:tr>";
      ++row;
    }
    m_xml += "</w:tbl>";
    if (!floats) m_y += table.box.Height();
  }

  void AddCell(const TextTable::Cell& cell, int row, const std::vector<double>& xs) {
    const auto& [place, text, shading, inset] = cell;
    // A cell that starts in row 1 and spans three rows is written as "restart" in row 1 and
    // "continue" in rows 2 and 3. Only the first holds the text, but the others need a paragraph
    // too, as a cell without one is invalid.
    const bool starts = row == place.row;
    m_xml +=
        "<w:tc><w:tcPr>" +
        Tag("w:tcW", "w:w", Twips(xs[place.column + place.column_span] - xs[place.column]), "w:type", "dxa");
    if (place.column_span > 1) m_xml += Property("w:gridSpan", place.column_span);
    if (place.row_span > 1) m_xml += Property("w:vMerge", starts ? "restart" : "continue");
    if (shading) m_xml += Tag("w:shd", "w:val", "clear", "w:color", "auto", "w:fill", HexColor(*shading));
    // The continued parts get a one-point line, so an empty paragraph does not stretch their rows.
    m_xml += Concat(Property("w:vAlign", IsAtTop(cell) ? "top" : "center"), "</w:tcPr><w:p><w:pPr>",
                    text.right_to_left ? "<w:bidi/>" : "", Spacing(0, starts ? PitchIn(cell) : kCarrier),
                    Tag("w:ind", "w:left", Twips(inset)), Justification(text), "</w:pPr>",
                    starts ? Runs(text) : "", "</w:p></w:tc>");
  }

  std::string Section(const std::vector<double>& edges, bool starts_page) const {
    std::string columns;
    // A single column needs no list, as it fills the space between the margins. Edges 72, 318,
    // 320, 528 give widths of 246 and 208 with a space of 2 after the first and 0 after the last.
    for (size_t i = 0; edges.size() > 2 && i < edges.size(); i += 2)
      columns += Tag("w:col", "w:w", Twips(edges[i + 1] - edges[i]), "w:space",
                     Twips(i + 2 < edges.size() ? edges[i + 2] - edges[i + 1] : 0));
    // "continuous" keeps the later bands on the page of the first. Every section states the page
    // size and margins anew, because Word does not take them over from the one before.
    return Concat(
        "<w:sectPr>", Property("w:type", starts_page ? "nextPage" : "continuous"),
        Tag("w:pgSz", "w:w", Twips(std::min(m_page.x2, kMaxPageSide)), "w:h",
            Twips(std::min(m_page.y2, kMaxPageSide)), "w:orient",
            m_page.x2 > m_page.y2 ? "landscape" : "portrait"),
        Tag("w:pgMar", "w:top", Twips(std::min(m_frame.y1, kMaxPageSide / 8)), "w:right",
            Twips(std::min(m_page.x2 - m_frame.x2, kMaxPageSide / 3)), "w:bottom", 0, "w:left",
            Twips(std::min(m_frame.x1, kMaxPageSide / 3)), "w:header", 0, "w:footer", 0, "w:gutter", 0),
        columns.empty()
            ? ""
            : Concat("<w:cols w:equalWidth=\"0\" w:num=\"", edges.size() / 2, "\">", columns, "</w:cols>"),
        "</w:sectPr>");
  }

  Package& m_package;
  const PageLayout& m_layout;
  int m_number;
  int& m_lastId;
  // The page's box is read as starting at 0, so x2 and y2 serve as its width and height. The frame
  // holds the margins' inner edges and is set at the start of Write.
  Rect m_page, m_frame;
  // The column's edges, and how far the flow has come down it.
  double m_left = 0, m_right = 0, m_y = 0;
  std::string m_xml;
};

}  // namespace

Bytes WriteWord(Document& document, const Options& options) {
  Package package;
  std::string body;
  int last_id = 0;
  const std::vector<Page> pages = PagesToExport(document, options);
  // Pages are written before the document part is added, and they put their pictures and
  // relationships into the package on the way. The last page is known by its address in the
  // vector, so no copies may be made in this loop.
  for (const Page& page : pages) {
    const PageLayout layout(page, PictureOptions::From(options), options["Annotations"].Bool(true));
    body += WordPage(package, layout, page.Index(), last_id).Write(&page == &pages.back());
  }
  const std::string prefix = Attributes("xmlns:w", OfficeSchema("wordprocessingml/2006/main"));
  package.AddXml(kDocument, OfficeContentType("wordprocessingml.document.main"),
                 Concat("<w:document", prefix, DrawingNamespaces(),
                        Attributes("xmlns:wp", OfficeSchema("drawingml/2006/wordprocessingDrawing"),
                                   "xmlns:pic", OfficeSchema("drawingml/2006/picture")),
                        "><w:body>", body, "</w:body></w:document>"));
  package.Relate("/", OfficeRelationship("officeDocument"), kDocument);
  // One word names the part's file, root element, content type and relationship: "styles" gives
  // /word/styles.xml with w:styles as its root.
  const auto add = [&](const std::string& kind, std::string_view content) {
    package.AddXml("/word/" + kind + ".xml", OfficeContentType("wordprocessingml." + kind),
                   Concat("<w:", kind, prefix, '>', content, "</w:", kind, '>'));
    package.Relate(kDocument, OfficeRelationship(kind), "/word/" + kind + ".xml");
  };
  add("styles", Styles());
  // Without this setting Word opens the file in compatibility mode, with the layout rules of an
  // older version.
  add("settings", Concat("<w:compat>",
                         Tag("w:compatSetting", "w:name", "compatibilityMode", "w:uri",
                             "http://schemas.microsoft.com/office/word", "w:val", 15),
                         "</w:compat>"));
  package.SetTitle(TitleOf(document));
  return package.Finish();
}

}  // namespace corvex
