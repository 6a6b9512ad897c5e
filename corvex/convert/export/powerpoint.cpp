// PresentationML: a slide for each page, with its figures, and over them a box for each paragraph and table.
#include <cmath>

#include "base/xml.h"
#include "convert/export/formats.h"
#include "convert/export/markup.h"
#include "convert/export/office.h"

namespace corvex {
namespace {

const std::string kPresentation = "/ppt/presentation.xml", kMaster = "/ppt/slideMasters/slideMaster1.xml",
                  kLayout = "/ppt/slideLayouts/slideLayout1.xml", kTheme = "/ppt/theme/theme1.xml";
// In points.
constexpr double kMinSlideSide = 72, kMaxSlideSide = 4032;

std::string Root(std::string_view name, std::string_view content) {
  return Concat("<p:", name, DrawingNamespaces(),
                Attributes("xmlns:p", OfficeSchema("presentationml/2006/main")), '>', content, "</p:", name,
                '>');
}

// The tree itself takes id 1, which is why Slide numbers its shapes from 2.
std::string ShapeTree(std::string_view shapes) {
  return Concat(
      "<p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" "
      "name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>",
      shapes, "</p:spTree></p:cSld>");
}

std::string SolidFill(const Rgb& rgb) {
  return Concat("<a:solidFill>", Tag("a:srgbClr", "val", HexColor(rgb)), "</a:solidFill>");
}

// The least that the schema allows.
std::string Theme() {
  // The schema wants all twelve, in this order.
  constexpr std::pair<const char*, const char*> kColors[] = {
      {"dk1", "000000"},     {"lt1", "FFFFFF"},     {"dk2", "404040"},     {"lt2", "E8E8E8"},
      {"accent1", "3465A4"}, {"accent2", "E07020"}, {"accent3", "409040"}, {"accent4", "C03030"},
      {"accent5", "8050A0"}, {"accent6", "30A0B0"}, {"hlink", "0000EE"},   {"folHlink", "551A8B"}};
  std::string colors;
  for (const auto& [name, value] : kColors)
    colors += Concat("<a:", name, '>', Tag("a:srgbClr", "val", value), "</a:", name, '>');
  const std::string fonts = "<a:latin typeface=\"Arial\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/>";
  const std::string fill = "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
  // Each of the four style lists must have at least three entries, so the same plain one is
  // repeated. The colour phClr stands for that of the shape which uses the style.
  const auto thrice = [](std::string_view list, std::string_view item) {
    return Concat("<a:", list, '>', item, item, item, "</a:", list, '>');
  };
  return Concat(
      "<a:theme", DrawingNamespaces(), " name=\"Plain\"><a:themeElements><a:clrScheme name=\"Plain\">",
      colors, "</a:clrScheme><a:fontScheme name=\"Plain\"><a:majorFont>", fonts,
      "</a:majorFont><a:minorFont>", fonts, "</a:minorFont></a:fontScheme><a:fmtScheme name=\"Plain\">",
      thrice("fillStyleLst", fill), thrice("lnStyleLst", "<a:ln w=\"9525\">" + fill + "</a:ln>"),
      thrice("effectStyleLst", "<a:effectStyle><a:effectLst/></a:effectStyle>"),
      thrice("bgFillStyleLst", fill), "</a:fmtScheme></a:themeElements></a:theme>");
}

// Master and layout refer to each other: the master lists the layout by its relationship id, and
// the layout has a relationship back. The layout's id is one above the master's in
// WritePowerPoint, because both are drawn from one range that starts at 2147483648 and must
// differ.
void AddMaster(Package& package) {
  // Maps the names that slides use to the colours of the theme, here a light background under dark
  // text.
  std::string colors = Attributes("bg1", "lt1", "tx1", "dk1", "bg2", "lt2", "tx2", "dk2");
  for (const char* name :
       {"accent1", "accent2", "accent3", "accent4", "accent5", "accent6", "hlink", "folHlink"})
    colors += Attributes(name, name);
  package.AddXml(
      kMaster, OfficeContentType("presentationml.slideMaster"),
      Root("sldMaster", Concat(ShapeTree(""), "<p:clrMap", colors, "/><p:sldLayoutIdLst>",
                               Tag("p:sldLayoutId", "id", 2147483649, "r:id",
                                   package.Relate(kMaster, OfficeRelationship("slideLayout"), kLayout)),
                               "</p:sldLayoutIdLst>")));
  package.AddXml(kLayout, OfficeContentType("presentationml.slideLayout"), Root("sldLayout", ShapeTree("")));
  package.AddXml(kTheme, OfficeContentType("theme"), Theme());
  package.Relate(kLayout, OfficeRelationship("slideMaster"), kMaster);
  for (const std::string& part : {kMaster, kPresentation})
    package.Relate(part, OfficeRelationship("theme"), kTheme);
}

// Gathers the shapes of one page in m_xml and adds them to the package as one part. Write is meant
// to be called once, as it never clears what it has gathered. The package and the layout are only
// referred to and must outlive the slide.
class Slide {
 public:
  // A page of another size than the slides is scaled to fit.
  Slide(Package& package, std::string name, const PageLayout& layout, const Rect& size)
      : m_package(package),
        m_name(std::move(name)),
        m_layout(layout),
        m_scale(std::min(size.x2 / layout.page().box.x2, size.y2 / layout.page().box.y2)) {}

  // Later shapes lie over earlier ones, so the figures come first and the text stays readable
  // above them.
  void Write() {
    for (const Figure& figure : EditableFigures(m_layout)) {
      const std::string image = m_package.AddPicture("/ppt/media", m_layout.PictureOf(figure));
      m_xml += Concat(
          "<p:pic><p:nvPicPr>", Names("Picture"), "<p:cNvPicPr/><p:nvPr/></p:nvPicPr>",
          PictureParts("p", m_package.Relate(m_name, OfficeRelationship("image"), image), Scaled(figure.box)),
          "</p:pic>");
    }
    for (const TextBlock& block : m_layout.Blocks())
      std::visit([&](const auto& either) { Add(either); }, block);
    // Only now is the content complete. The relationship ids in it were handed out while the
    // shapes were written, under the same part name.
    m_package.AddXml(m_name, OfficeContentType("presentationml.slide"), Root("sld", ShapeTree(m_xml)));
    m_package.Relate(m_name, OfficeRelationship("slideLayout"), kLayout);
  }

 private:
  Rect Scaled(const Rect& box) const { return Matrix::Scaling(m_scale, m_scale).Apply(box); }
  // Font sizes and line pitches are written in hundredths of a point: 12 points at a scale of 0.5
  // give 600. The clamp comes after scaling, so a size of 0 still gives 100, and nothing exceeds
  // the 158400 that line spacing may have.
  long Hundredths(double points) const {
    return std::lround(std::clamp(points * m_scale, 1.0, 1584.0) * 100);
  }

  // Counts up before use, so the first shape of a slide has id 2 and no two share one.
  std::string Names(std::string_view kind) {
    ++m_lastId;
    return Tag("p:cNvPr", "id", m_lastId, "name", Concat(kind, ' ', m_lastId));
  }

  void Add(const TextParagraph& paragraph) {
    Rect box = RoomFor(paragraph);
    const bool is_turned = paragraph.angle != 0;
    if (is_turned) {
      // A shape is given as it lies before it is turned about its centre.
      const Point center = paragraph.box.Center();
      // The paragraph's box bounds the turned text, so its diagonal is about the longest that a
      // line can be, and a tenth is added as slack. A box of 30 by 40 has a diagonal of 50 and
      // gives a shape 55 wide. The height is still that from RoomFor.
      box = Rect::Around(center, center)
                .Inflated(0.55 * std::hypot(paragraph.box.Width(), paragraph.box.Height()), box.Height() / 2);
    }
    // Rotation is in 60000ths of a degree. Adding 360 before the remainder keeps it from being
    // negative: -90 becomes 270 and is written as 16200000. The insets are zero so that the text
    // begins at the very edge of the box.
    m_xml += Concat("<p:sp><p:nvSpPr>", Names("Text"),
                    "<p:cNvSpPr txBox=\"1\"/><p:nvPr/></p:nvSpPr><p:spPr><a:xfrm",
                    Attributes("rot", std::lround(std::fmod(paragraph.angle + 360, 360) * 60000)), '>',
                    OffsetAndExtent(Scaled(box)), "</a:xfrm><a:prstGeom prst=\"rect\"/></p:spPr><p:txBody>",
                    Tag("a:bodyPr", "wrap", "square", "lIns", 0, "tIns", 0, "rIns", 0, "bIns", 0),
                    Paragraph(paragraph, paragraph.leading), "</p:txBody></p:sp>");
  }

  // Serves text boxes and table cells alike. The pitch is separate because a cell's comes from
  // PitchIn and not from the paragraph's leading.
  std::string Paragraph(const TextParagraph& paragraph, double pitch) {
    constexpr const char* kAlignments[] = {"l", "ctr", "r", "just"};
    // The shape of a turned paragraph is wider than its text, so the text is centred there and an
    // indent would only push it off.
    const double indent = paragraph.angle == 0 ? paragraph.indent * m_scale : 0;
    // A negative indent hangs. With -18 the left margin is 18 and the first line goes back by 18
    // to the edge of the box; with 18 the margin is 0 and only the first line moves in.
    std::string xml =
        Concat("<a:p><a:pPr",
               Attributes("marL", Emus(std::max(0.0, -indent)), "indent", Emus(indent), "algn",
                          paragraph.angle == 0 ? kAlignments[static_cast<int>(paragraph.alignment)] : "ctr",
                          "rtl", int{paragraph.right_to_left}),
               "><a:lnSpc>", Tag("a:spcPts", "val", Hundredths(pitch)), "</a:lnSpc></a:pPr>");
    for (const TextPiece& piece : paragraph.pieces) {
      // Indexed by the piece's rise, in thousandths of a percent of the font size, so 30000 lifts
      // by 30%.
      constexpr int kRises[] = {0, 30000, -25000};
      const ExtractedStyle& style = *piece.style;
      // Tracking may be negative or zero, so it is scaled here and not by Hundredths, which would
      // raise it to a whole point. The run properties stay open, as a link has to stand inside
      // them, after the font.
      xml += Concat("<a:r><a:rPr",
                    Attributes("sz", Hundredths(FontSizeOf(piece, paragraph)), "b", int{style.bold}, "i",
                               int{style.italic}, "spc", std::lround(paragraph.tracking * m_scale * 100),
                               "baseline", kRises[static_cast<int>(piece.rise)]),
                    '>', SolidFill(style.rgb), Tag("a:latin", "typeface", FamilyOf(style)));
      // Only links with a URI are kept; the text of others is written without one.
      if (piece.link && !piece.link->uri.empty())
        xml += Tag("a:hlinkClick", "r:id",
                   m_package.Relate(m_name, OfficeRelationship("hyperlink"), piece.link->uri));
      xml += Concat("</a:rPr><a:t>", EscapeXml(m_layout.TextOf(piece.chars)), "</a:t></a:r>");
    }
    // Gives the end of the paragraph a size too, as otherwise an empty one would be as high as the
    // default font.
    return xml + Tag("a:endParaRPr", "sz", Hundredths(paragraph.size)) + "</a:p>";
  }

  void Add(const TextTable& table) {
    // One more edge than there are columns, so the grid below starts at the second.
    const std::vector<double> xs = ColumnEdges(table);
    // The frame runs from the first edge to the last and not over the table's own box, so that its
    // width equals the sum of the columns.
    m_xml += Concat("<p:graphicFrame><p:nvGraphicFramePr>", Names("Table"),
                    "<p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr><p:xfrm>",
                    OffsetAndExtent(Scaled({xs.front(), table.box.y1, xs.back(), table.box.y2})),
                    "</p:xfrm><a:graphic><a:graphicData",
                    Attributes("uri", OfficeSchema("drawingml/2006/table")), "><a:tbl><a:tblPr/><a:tblGrid>");
    for (size_t i = 1; i < xs.size(); ++i)
      m_xml += Tag("a:gridCol", "w", Emus((xs[i] - xs[i - 1]) * m_scale));
    m_xml += "</a:tblGrid>";
    // The grid repeats a spanning cell at each place that it covers, so the position is counted
    // here and AddCell compares it with the cell's own.
    for (int row = 0; const auto& cells : table.Grid()) {
      m_xml += Concat("<a:tr h=\"", Emus((table.ys[row + 1] - table.ys[row]) * m_scale), "\">");
      for (int column = 0; const TextTable::Cell* cell : cells) AddCell(*cell, row, column++, table.ruled);
      m_xml += "</a:tr>";
      ++row;
    }
    m_xml += "</a:tbl></a:graphicData></a:graphic></p:graphicFrame>";
  }

  // Every place of the grid has an element, also those that a cell spans.
  void AddCell(const TextTable::Cell& cell, int row, int column, bool ruled) {
    const FoundCell& place = cell.place;
    // Only the upper left place carries the spans and the text. For a cell at row 0, column 1 that
    // spans two by two, the place at row 1, column 2 gets hMerge and vMerge, the one to the right
    // of the start only hMerge, and the one below it only vMerge.
    const bool starts = row == place.row && column == place.column;
    const int64_t padding = ruled ? Emus(2 * m_scale) : 0;
    // A cell must contain a paragraph, so covered places get an empty one with the smallest pitch,
    // which does not stretch the row.
    m_xml += Concat("<a:tc",
                    starts ? Attributes("rowSpan", place.row_span, "gridSpan", place.column_span)
                           : Attributes("hMerge", int{column > place.column}, "vMerge", int{row > place.row}),
                    "><a:txBody><a:bodyPr/>", starts ? Paragraph(cell.text, PitchIn(cell)) : Paragraph({}, 0),
                    "</a:txBody><a:tcPr",
                    Attributes("marL", padding + Emus(cell.inset * m_scale), "marR", padding, "marT", 0,
                               "marB", 0, "anchor", IsAtTop(cell) ? "t" : "ctr"),
                    '>');
    // The four borders must come before the cell's own fill. Without rules they are still written,
    // with no fill, so that no reader draws lines of its own. A width of 6350 is half a point.
    for (const char* side : {"a:lnL", "a:lnR", "a:lnT", "a:lnB"})
      m_xml += Concat('<', side, " w=\"6350\">", ruled ? SolidFill({}) : "<a:noFill/>", "</", side, '>');
    m_xml += Concat(cell.shading ? SolidFill(*cell.shading) : "<a:noFill/>", "</a:tcPr></a:tc>");
  }

  Package& m_package;
  std::string m_name;
  const PageLayout& m_layout;
  // Slide points per page point, the same both ways so that nothing is distorted. A page of 1224
  // by 792 on slides of 612 by 792 gives 0.5 and leaves the lower half free.
  double m_scale;
  std::string m_xml;
  int m_lastId = 1;
};

}  // namespace

Bytes WritePowerPoint(Document& document, const Options& options) {
  const std::vector<Page> pages = PagesToExport(document, options);
  // All slides of a presentation share one size, so the first page decides, within the 1 to 56
  // inches that the format allows. Other pages are scaled to it by Slide.
  const Rect size{0, 0, std::clamp(pages[0].Width(), kMinSlideSide, kMaxSlideSide),
                  std::clamp(pages[0].Height(), kMinSlideSide, kMaxSlideSide)};
  Package package;
  AddMaster(package);
  const std::string master = package.Relate(kPresentation, OfficeRelationship("slideMaster"), kMaster);
  std::string slides;
  for (int number = 0; const Page& page : pages) {
    const std::string name = Concat("/ppt/slides/slide", ++number, ".xml");
    // The layout is a temporary that lasts to the end of this statement, so Write has to be called
    // within it.
    Slide(package, name, PageLayout(page, PictureOptions::From(options), options["Annotations"].Bool(true)),
          size)
        .Write();
    // The name above has already counted the number up, so the first slide gets 256, the lowest id
    // allowed.
    slides += Tag("p:sldId", "id", 255 + number, "r:id",
                  package.Relate(kPresentation, OfficeRelationship("slide"), name));
  }
  package.AddXml(kPresentation, OfficeContentType("presentationml.presentation.main"),
                 Root("presentation",
                      Concat("<p:sldMasterIdLst>", Tag("p:sldMasterId", "id", 2147483648, "r:id", master),
                             "</p:sldMasterIdLst><p:sldIdLst>", slides, "</p:sldIdLst>",
                             Tag("p:sldSz", "cx", Emus(size.x2), "cy", Emus(size.y2)),
                             Tag("p:notesSz", "cx", 6858000, "cy", 9144000))));
  package.Relate("/", OfficeRelationship("officeDocument"), kPresentation);
  package.SetTitle(TitleOf(document));
  return package.Finish();
}

}  // namespace corvex
