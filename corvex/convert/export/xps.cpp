// XPS, the XML Paper Specification (ECMA-388).
#include <cmath>

#include "convert/export/formats.h"
#include "convert/export/markup.h"
#include "convert/export/navigation.h"
#include "convert/export/outlinefont.h"
#include "convert/export/package.h"
#include "graphics/imagefile.h"

namespace corvex {
namespace {

// Scene coordinates are in points, 72 to the inch, and XPS counts 96 units to the inch.
constexpr double kUnitsPerPoint = 96.0 / 72;
// Readers hint glyphs at the size that they are given, whatever the transform, so it is a large one.
constexpr double kEmSize = 100;
constexpr std::string_view kNamespace = "http://schemas.microsoft.com/xps/2005/06";

// Rounded down, or readers would add a row of pixels.
double PageLength(double points) {
  // Cut to thousandths: 595.276 points are 793.70133 units and give 793.701. The 1e-6 saves a
  // whole thousandth that floating point left a hair too low, and no side falls below 1.
  return std::max(1.0, std::floor(points * kUnitsPerPoint * 1000 + 1e-6) / 1000);
}

std::string Geometry(const Shape& shape) {
  // F1, the nonzero rule, must be written out, since XPS fills by the even-odd rule when the data
  // names none.
  return (shape.even_odd ? "F0" : "F1") + PathData(shape.path);
}

std::string Color(const SceneMark& mark) {
  // XPS puts alpha first, as in #AARRGGBB. Alpha 0.5 becomes 127, or 7F, taken from the first two
  // digits of a colour whose first component holds it.
  return Concat('#', HexColor({static_cast<uint8_t>(std::min(mark.alpha, 1.0) * 255)}).substr(0, 2),
                HexColor(mark.rgb));
}

// Gathers the body of one page in m_xml through the Add overloads, while fonts and pictures go
// straight into the package. Nothing empties m_xml, so an object serves for one call of Write.
class FixedPage {
 public:
  FixedPage(Package& package, int number) : m_package(package), m_number(number) {}

  std::string name() const { return Concat("/Documents/1/Pages/", m_number, ".fpage"); }

  void Write(const Scene& scene, const std::vector<PageLink>& links) {
    // The font comes before the marks, because the Glyphs elements name it through m_font.
    if (!scene.outlines.empty()) {
      m_font = Concat("/Resources/font", m_number, ".ttf");
      m_package.Add(m_font, "application/vnd.ms-opentype",
                    WriteOutlineFont(scene.outlines, Concat("Page", m_number)));
      Use(m_font);
    }
    ClipNesting nesting(
        [&](const Shape& shape) { m_xml += Concat("<Canvas Clip=\"", Geometry(shape), "\">"); },
        [&] { m_xml += "</Canvas>"; });
    for (const SceneMark& mark : scene.marks) {
      nesting.Enter(mark.clip);
      std::visit([&](const auto& content) { Add(content, mark); }, mark.content);
    }
    // Closes the canvases still open, so that the tags balance and no clip cuts the links.
    nesting.Enter(nullptr);
    for (const PageLink& link : links) {
      // A fill with alpha 00 is invisible but still takes clicks. Page 3 gives
      // "../FixedDocument.fdoc#page3", relative to the page's own folder; page 0 means that the
      // link has a URI instead.
      m_xml += Tag("Path", "Data", BoxData(link.box), "Fill", "#00FFFFFF", "FixedPage.NavigateUri",
                   link.page ? Concat("../FixedDocument.fdoc#page", link.page) : link.uri);
    }
    // Added last, once m_xml is complete. The outer canvas scales points to XPS units, so the
    // marks inside keep their coordinates.
    m_package.AddXml(
        name(), "application/vnd.ms-package.xps-fixedpage+xml",
        Concat("<FixedPage",
               Attributes("xmlns", kNamespace, "xml:lang", "und", "Name", Concat("page", m_number), "Width",
                          PageLength(scene.box.Width()), "Height", PageLength(scene.box.Height())),
               "><Canvas RenderTransform=\"", MatrixData(Matrix::Scaling(kUnitsPerPoint, kUnitsPerPoint)),
               "\">", m_xml, "</Canvas></FixedPage>"));
  }

 private:
  static std::string BoxData(const Rect& box) { return PathData(Path::Of(box).Transformed({})); }

  void Use(const std::string& part) {
    // A page must declare the fonts and images that it uses as required resources.
    m_package.Relate(name(), Concat(kNamespace, "/required-resource"), part);
  }

  void Add(const Shape& shape, const SceneMark& mark) {
    m_xml += Tag("Path", "Fill", Color(mark), "Data", Geometry(shape));
  }

  void Add(const StrokedShape& stroke, const SceneMark& mark) {
    constexpr const char *kCaps[] = {"Flat", "Round", "Square"}, *kJoins[] = {"Miter", "Round", "Bevel"};
    const char* cap = kCaps[stroke.cap];
    m_xml += "<Path" + Attributes("Stroke", Color(mark), "StrokeThickness", stroke.width, "StrokeLineJoin",
                                  kJoins[stroke.join], "StrokeMiterLimit", stroke.miter_limit);
    // Flat is the default in XPS, so cap 0 needs no attributes.
    if (stroke.cap)
      m_xml += Attributes("StrokeStartLineCap", cap, "StrokeEndLineCap", cap, "StrokeDashCap", cap);
    // Dashes come in pairs, and in widths of the line.
    std::string dashes;
    const size_t count = stroke.dashes.size();
    for (size_t i = 0; i < count * (1 + count % 2); ++i)
      dashes += Concat(i ? " " : "", Rounded(stroke.dashes[i % count] / stroke.width));
    if (count)
      m_xml += Attributes("StrokeDashArray", dashes, "StrokeDashOffset", stroke.dash_phase / stroke.width);
    m_xml += Concat(" Data=\"", PathData(stroke.path), "\"/>");
  }

  // One element for each stretch of glyphs that go forwards along one baseline.
  void Add(const SceneText& run, const SceneMark& mark) {
    // Origins are in ems, so they are written times kEmSize and scaled back here. The minus turns
    // the glyphs upright, as y runs down in XPS: an origin y of 0.5 is written as -50 and comes
    // back as 0.5.
    const Matrix matrix = Matrix::Scaling(1 / kEmSize, -1 / kEmSize) * run.matrix;
    std::string indices;
    std::u32string text;
    Point start;
    for (size_t i = 0; i < run.glyphs.size(); ++i) {
      const SceneText::Glyph& glyph = run.glyphs[i];
      if (text.empty()) start = glyph.origin;
      // The last glyph gets a step backwards, which ends the stretch and so writes it out.
      const Point step = i + 1 < run.glyphs.size() ? run.glyphs[i + 1].origin - glyph.origin : Point{-1, 0};
      const bool goes_on = step.x >= 0 && std::abs(step.y) < 0.001;
      text += glyph.text.empty() ? U"\uFFFD" : glyph.text;
      if (glyph.text.size() > 1) indices += Concat('(', glyph.text.size(), ":1)");
      // Glyph 0 of a font is the one for missing characters, so outlines count from 1. Outline 3
      // with a step of half an em gives "4,50;", the advance being in hundredths of an em.
      indices += Concat(glyph.outline + 1, goes_on ? Concat(',', Rounded(step.x * 100), ';') : "");
      if (goes_on) continue;
      // Text that starts with a brace would be read as a markup extension, and a leading "{}"
      // prevents that. The exchange empties the indices for the next stretch.
      m_xml += Tag("Glyphs", "Fill", Color(mark), "FontUri", m_font, "FontRenderingEmSize", kEmSize,
                   "OriginX", start.x * kEmSize, "OriginY", -start.y * kEmSize, "RenderTransform",
                   MatrixData(matrix), "Indices", std::exchange(indices, {}), "UnicodeString",
                   (text[0] == '{' ? "{}" : "") + EncodeUtf8(text));
      text.clear();
    }
  }

  void Add(const Picture& picture, const SceneMark& mark) {
    m_xml +=
        Concat("<Path", Attributes("Data", BoxData(mark.box), "Opacity", std::min(mark.alpha, 1.0)), ">");
    // The alpha of the mask's brush.
    if (picture.mask)
      m_xml += Concat("<Path.OpacityMask>", Brush(*picture.mask, mark.box), "</Path.OpacityMask>");
    m_xml += Concat("<Path.Fill>", Brush(picture, mark.box), "</Path.Fill></Path>");
  }

  std::string Brush(const Picture& picture, const Rect& box) {
    const std::string source = m_package.AddPicture("/Resources", picture);
    Use(source);
    // The view box is in 96ths of an inch, by the resolution that the file states.
    const ImageFileInfo info = DescribeImageFile(picture.file);
    // 300 pixels at 150 dpi make 192 units. Without a resolution, a pixel counts as one unit.
    const auto units = [](int pixels, double dpi) { return Rounded(dpi > 0 ? pixels * 96 / dpi : pixels); };
    // The whole image is stretched over the box, once. A mask gets the same box as its picture, so
    // the two line up whatever their sizes in pixels.
    return Tag(
        "ImageBrush", "ImageSource", source, "TileMode", "None", "ViewboxUnits", "Absolute", "ViewportUnits",
        "Absolute", "Viewbox",
        Concat("0,0,", units(info.width, info.x_dpi), ',', units(info.height, info.y_dpi)), "Viewport",
        Concat(Rounded(box.x1), ',', Rounded(box.y1), ',', Rounded(box.Width()), ',', Rounded(box.Height())));
  }

  Package& m_package;
  int m_number;
  std::string m_font, m_xml;
};

}  // namespace

Bytes WriteXps(Document& document, const Options& options) {
  PictureOptions pictures = PictureOptions::From(options);
  pictures.masks = true;
  Package package;
  std::string contents;
  for (const Page& page : PagesToExport(document, options)) {
    const ShownPage shown(page, true);
    Scene scene = Scene::Of(shown, pictures);
    // Picks out the marks with a blend mode, for which the page markup written here has no
    // counterpart.
    scene.Patch(shown, pictures, [](const SceneMark& mark) { return !mark.blend_mode.empty(); });
    FixedPage fixed(package, page.Index());
    fixed.Write(scene, LinksOf(page));
    // The target's name must equal the Name that Write gives the page, or links to it would find
    // nothing.
    contents += Concat("<PageContent Source=\"", fixed.name(), "\"><PageContent.LinkTargets>",
                       Tag("LinkTarget", "Name", Concat("page", page.Index())),
                       "</PageContent.LinkTargets></PageContent>");
  }
  package.AddXml("/Documents/1/FixedDocument.fdoc", "application/vnd.ms-package.xps-fixeddocument+xml",
                 Concat("<FixedDocument xmlns=\"", kNamespace, "\">", contents, "</FixedDocument>"));
  package.AddXml("/FixedDocumentSequence.fdseq", "application/vnd.ms-package.xps-fixeddocumentsequence+xml",
                 Concat("<FixedDocumentSequence xmlns=\"", kNamespace, "\">",
                        Tag("DocumentReference", "Source", "/Documents/1/FixedDocument.fdoc"),
                        "</FixedDocumentSequence>"));
  package.Relate("/", Concat(kNamespace, "/fixedrepresentation"), "/FixedDocumentSequence.fdseq");
  package.SetTitle(TitleOf(document));
  return package.Finish();
}

}  // namespace corvex
