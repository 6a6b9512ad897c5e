// What Word and PowerPoint files share (ECMA-376, part 1).
#pragma once

#include "convert/export/package.h"
#include "convert/export/pagelayout.h"

namespace corvex {

// "http://schemas.openxmlformats.org/" and the rest.
std::string OfficeSchema(std::string_view rest);
std::string OfficeRelationship(std::string_view kind);
std::string OfficeContentType(std::string_view kind);
// The declarations of the prefixes `a` and `r`.
std::string DrawingNamespaces();

// English Metric Units.
int64_t Emus(double points);
// The content of a transform element.
std::string OffsetAndExtent(const Rect& box);
// The fill and the shape of a picture whose elements have this prefix.
std::string PictureParts(std::string_view prefix, std::string_view relationship, const Rect& box);

// All but the scans whose text has been recognized, which would show it a second time.
std::vector<Figure> EditableFigures(const PageLayout& layout);
// That of the text around it for a raised or lowered piece, which the program shrinks by itself.
double FontSizeOf(const TextPiece& piece, const TextParagraph& paragraph);
// Its box, with some room to spare, since another font may need more for the same lines.
Rect RoomFor(const TextParagraph& paragraph);

// The same for a table without rules, whose outer columns end where their text does.
std::vector<double> ColumnEdges(const TextTable& table);
bool IsAtTop(const TextTable::Cell& cell);
// The distance of its lines, so that they fit.
double PitchIn(const TextTable::Cell& cell);

}  // namespace corvex
