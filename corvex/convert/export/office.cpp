/*
 * Turns the layout of a page into markup and measures for Office files. The string helpers build
 * on one another: relationship types extend schema addresses, and picture parts take in the offset
 * and extent, converted to metric units. The other functions read figures, paragraphs and cells
 * and return adjusted copies or numbers, leaving the layout as it was.
 */
#include "convert/export/office.h"

#include <cmath>

#include "convert/export/markup.h"

namespace corvex {

std::string OfficeSchema(std::string_view rest) {
  return Concat("http://schemas.openxmlformats.org/", rest);
}

std::string OfficeRelationship(std::string_view kind) {
  return OfficeSchema(Concat("officeDocument/2006/relationships/", kind));
}

std::string OfficeContentType(std::string_view kind) {
  return Concat("application/vnd.openxmlformats-officedocument.", kind, "+xml");
}

std::string DrawingNamespaces() {
  return Attributes("xmlns:a", OfficeSchema("drawingml/2006/main"), "xmlns:r",
                    OfficeSchema("officeDocument/2006/relationships"));
}

int64_t Emus(double points) {
  // A point is 12700 units, so 72 points, an inch, become 914400.
  return std::llround(Rounded(points) * 12700);
}

std::string OffsetAndExtent(const Rect& box) {
  return Tag("a:off", "x", Emus(box.x1), "y", Emus(box.y1)) +
         Tag("a:ext", "cx", Emus(box.Width()), "cy", Emus(box.Height()));
}

std::string PictureParts(std::string_view prefix, std::string_view relationship, const Rect& box) {
  return Concat('<', prefix, ":blipFill>", Tag("a:blip", "r:embed", relationship),
                "<a:stretch><a:fillRect/></a:stretch></", prefix, ":blipFill><", prefix, ":spPr><a:xfrm>",
                OffsetAndExtent(box), "</a:xfrm><a:prstGeom prst=\"rect\"/></", prefix, ":spPr>");
}

std::vector<Figure> EditableFigures(const PageLayout& layout) {
  std::vector<Figure> figures = layout.figures();
  std::erase_if(figures, [&](const Figure& figure) { return layout.IsScan(figure); });
  return figures;
}

double FontSizeOf(const TextPiece& piece, const TextParagraph& paragraph) {
  return std::clamp(piece.rise == TextPiece::Rise::kNone ? piece.style->size : paragraph.size, 1.0, 1600.0);
}

Rect RoomFor(const TextParagraph& paragraph) {
  using enum TextParagraph::Alignment;
  const double spare = paragraph.lines == 1                ? 0.2 * paragraph.box.Width() + paragraph.size
                       : paragraph.alignment == kJustified ? 0.2 * paragraph.size
                                                           : 0.03 * paragraph.box.Width();
  const double share_before = paragraph.alignment == kCenter ? 0.5 : paragraph.alignment == kRight;
  Rect room = paragraph.box;
  room.x1 -= spare * share_before;
  room.x2 += spare * (1 - share_before);
  // Where lines have a fixed pitch, four fifths of it lie above the baseline.
  if (paragraph.angle == 0) room.y1 = paragraph.baseline - 0.8 * paragraph.leading;
  // For level text with a baseline of 100, a leading of 12 and three lines, the room runs from
  // 90.4 to 126.4.
  room.y2 = room.y1 + paragraph.lines * paragraph.leading;
  return room;
}

std::vector<double> ColumnEdges(const TextTable& table) {
  std::vector<double> xs = table.xs;
  // A last column 50 wide grows by 7. The table needs at least two edges.
  if (!table.ruled) xs.back() += 0.1 * (xs.back() - xs.end()[-2]) + 2;
  return xs;
}

bool IsAtTop(const TextTable::Cell& cell) {
  // The gap below must exceed the one above by more than the font size, so that nearly even gaps
  // do not count.
  return cell.place.box.y2 - cell.text.box.y2 > cell.text.box.y1 - cell.place.box.y1 + cell.text.size;
}

double PitchIn(const TextTable::Cell& cell) {
  // An empty cell has 0 lines, which must not become the divisor.
  return std::min(cell.text.leading, cell.place.box.Height() / std::max(cell.text.lines, 1));
}

}  // namespace corvex
