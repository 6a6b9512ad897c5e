/*
 * Turns a page into SVG text in layers: the drawn marks at the bottom, an unseen copy of the text
 * over them for selecting, and clickable link areas on top. SvgSourceOf gathers what the page
 * gives; SvgOf builds a Scene from that and joins the layers through SvgElement. SvgWriter first
 * writes the glyph outlines as definitions, then the marks in scene order, with one Add overload
 * for each kind of content. Outlines, clips and masks are tied to their uses by ids made of the
 * prefix, a letter and a running number.
 */
#include "convert/export/svg.h"

#include "base/xml.h"
#include "convert/export/markup.h"
#include "text/extraction.h"

namespace corvex {
namespace {

// Outlines are written in thousandths of the font size.
constexpr double kEm = 1000;

// "ColorDodge" is "color-dodge".
std::string CssName(std::string_view name) {
  std::string dashed;
  // The dash goes before every character up to 'Z' in code order except the first, so digits get
  // one too.
  for (const char letter : name) dashed += Concat(letter <= 'Z' && !dashed.empty() ? "-" : "", letter);
  return ToLower(dashed);
}

std::string PlaceOf(const Rect& box) {
  return Attributes("x", box.x1, "y", box.y1, "width", box.Width(), "height", box.Height());
}

// Keeps a reference to the scene and a view of the prefix, so both must outlive it. Write moves
// the result out, so it serves for one call.
class SvgWriter {
 public:
  SvgWriter(const Scene& scene, std::string_view prefix) : m_scene(scene), m_prefix(prefix) {}

  std::string Write() {
    m_svg += "<defs>";
    // The id carries the outline's index in the scene, which is what SceneText glyphs refer to.
    // Empty outlines are written as well, because skipping one here would shift the ids of all
    // that follow.
    for (size_t index = 0; const GlyphOutline& outline : m_scene.outlines) {
      m_svg += Tag("path", "id", Concat(m_prefix, 'g', index++), "d",
                   PathData(outline.path.Transformed(Matrix::Scaling(kEm, kEm)), 0));
    }
    m_svg += "</defs>\n";
    ClipNesting nesting([&](const Shape& shape) { OpenClip(shape); }, [&] { m_svg += "</g>"; });
    for (const SceneMark& mark : m_scene.marks) {
      // A clipped group is isolated, so blending goes around the clips.
      const bool blends = !mark.blend_mode.empty();
      if (blends) {
        // The open clips are closed first so that the blend group stands outside them. The mark's
        // own clip is then opened inside the group and has to be closed again before the group's
        // end tag, or the tags would cross.
        nesting.Enter(nullptr);
        m_svg += Concat("<g style=\"mix-blend-mode:", CssName(mark.blend_mode), "\">");
      }
      nesting.Enter(mark.clip);
      const std::string opacity = mark.alpha < 1 ? Attributes("opacity", mark.alpha) : "";
      std::visit([&](const auto& content) { Add(content, mark, opacity); }, mark.content);
      if (blends) nesting.Enter(nullptr);
      m_svg += blends ? "</g>\n" : "\n";
    }
    nesting.Enter(nullptr);
    return std::move(m_svg);
  }

 private:
  static std::string Color(const SceneMark& mark) { return '#' + ToLower(HexColor(mark.rgb)); }

  void OpenClip(const Shape& shape) {
    // Each opening gets a fresh id and its own definition, even for a shape that was clipped to
    // before.
    const std::string id = Concat(m_prefix, 'c', m_clips++);
    m_svg +=
        Concat("<clipPath id=\"", id, "\">",
               Tag("path", "d", PathData(shape.path), "clip-rule", shape.even_odd ? "evenodd" : "nonzero"),
               "</clipPath><g clip-path=\"url(#", id, ")\">");
  }

  void Add(const Shape& shape, const SceneMark& mark, const std::string& opacity) {
    m_svg += Concat("<path", Attributes("fill", Color(mark)), opacity,
                    shape.even_odd ? " fill-rule=\"evenodd\"" : "", " d=\"", PathData(shape.path), "\"/>");
  }

  void Add(const StrokedShape& stroke, const SceneMark& mark, const std::string& opacity) {
    // Cap and join index these tables, so they must lie in 0 to 2. Zero is SVG's default for both
    // and is left out; the miter limit is written only for join 0, as it has no effect on the
    // others.
    constexpr const char *kCaps[] = {"butt", "round", "square"}, *kJoins[] = {"miter", "round", "bevel"};
    m_svg +=
        "<path" + opacity + Attributes("fill", "none", "stroke", Color(mark), "stroke-width", stroke.width);
    if (stroke.cap) m_svg += Attributes("stroke-linecap", kCaps[stroke.cap]);
    m_svg += stroke.join ? Attributes("stroke-linejoin", kJoins[stroke.join])
                         : Attributes("stroke-miterlimit", stroke.miter_limit);
    std::string dashes;
    for (const double dash : stroke.dashes) dashes += Concat(dashes.empty() ? "" : " ", Rounded(dash));
    if (!dashes.empty())
      m_svg += Attributes("stroke-dasharray", dashes, "stroke-dashoffset", stroke.dash_phase);
    m_svg += Concat(" d=\"", PathData(stroke.path), "\"/>");
  }

  void Add(const SceneText& run, const SceneMark& mark, const std::string& opacity) {
    // The scale undoes the thousandths of the outlines, and origins are multiplied by kEm because
    // they lie inside it: an origin at 0.5 is written as 500 and lands at 0.5 in the run's matrix.
    m_svg += Concat("<g", Attributes("fill", Color(mark)), opacity, " transform=\"matrix(",
                    MatrixData(run.matrix), ") scale(", 1 / kEm, ")\">");
    for (const SceneText::Glyph& glyph : run.glyphs) {
      if (m_scene.outlines[glyph.outline].path.empty()) continue;
      m_svg += Concat("<use xlink:href=\"#", m_prefix, 'g', glyph.outline, "\" x=\"",
                      Rounded(glyph.origin.x * kEm, 0), "\" y=\"", Rounded(glyph.origin.y * kEm, 0), "\"/>");
    }
    m_svg += "</g>";
  }

  void Add(const Picture& picture, const SceneMark& mark, const std::string& opacity) {
    std::string masked;
    if (picture.mask) {
      const std::string id = Concat(m_prefix, 'm', m_masks++);
      // In user space units the mask can take the same place as the picture it covers, so the two
      // line up pixel over pixel.
      m_svg += Concat("<mask id=\"", id, "\" maskUnits=\"userSpaceOnUse\"", PlaceOf(mark.box), ">",
                      Image(*picture.mask, mark.box), "</mask>");
      masked = Concat(" mask=\"url(#", id, ")\"");
    }
    m_svg += Image(picture, mark.box, opacity + masked);
  }

  static std::string Image(const Picture& picture, const Rect& box, std::string_view extras = {}) {
    return Concat("<image", PlaceOf(box), extras, " preserveAspectRatio=\"none\" xlink:href=\"",
                  picture.DataUri(), "\"/>");
  }

  const Scene& m_scene;
  std::string_view m_prefix;
  std::string m_svg;
  int m_clips = 0, m_masks = 0;
};

std::string TextLayer(const PageText& text, const Matrix& shown) {
  std::string layer = "<g fill-opacity=\"0\" font-family=\"sans-serif\">\n";
  for (const ExtractedLine& line : text.lines) {
    const auto [start, end, far_top, top] = line.quad.corners;
    const Point along = line.direction, origin = start + (top - start) * 0.2;
    const Matrix place = Matrix{along.x, along.y, along.y, -along.x, origin.x, origin.y} * shown;
    layer += Concat("<text transform=\"matrix(", MatrixData(place), ")\"",
                    Attributes("font-size", text.StyleOf(text.words[line.words.first]).size, "textLength",
                               (end - start).Length()),
                    " lengthAdjust=\"spacingAndGlyphs\">", EscapeXml(text.Utf8(line.chars)), "</text>\n");
  }
  return layer + "</g>\n";
}

// The rectangles have a fill of no opacity rather than no fill, since an unfilled shape takes no
// clicks inside. Links whose address comes back empty are dropped.
std::string LinkLayer(const Page& page, const PageAddress& address) {
  std::string layer;
  for (const PageLink& link : LinksOf(page)) {
    const std::string target = AddressOf(link, address);
    if (!target.empty())
      layer += Concat("<a", Attributes("xlink:href", target), "><rect fill-opacity=\"0\"", PlaceOf(link.box),
                      "/></a>\n");
  }
  return layer;
}

}  // namespace

std::string SvgElement(const Scene& scene, std::string_view extras, std::string_view prefix) {
  // The view box repeats the size in points, so one unit of the scene is one point.
  const double width = Rounded(scene.box.Width()), height = Rounded(scene.box.Height());
  return Concat(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"",
      width, "pt\" height=\"", height, "pt\" viewBox=\"0 0 ", width, ' ', height, "\">\n",
      SvgWriter(scene, prefix).Write(), extras, "</svg>\n");
}

SvgSource SvgSourceOf(const Page& page, const PageAddress& address) {
  return {ShownPage(page, true),
          TextSourceOf(page, {.flags = ExtractionOptions::kWithinCropBox, .annotations = true}),
          LinkLayer(page, address), Concat('p', page.Index())};
}

PictureOptions SvgPictures(PictureOptions options) {
  options.masks = true;
  return options;
}

std::string SvgOf(const SvgSource& source, const PictureOptions& options) {
  // The text layer takes the same matrix as the shown page, which keeps it over the glyphs. Links
  // come last, so they get the click where they overlap text.
  return SvgElement(Scene::Of(source.shown, SvgPictures(options)),
                    TextLayer(ExtractText(source.text), source.shown.matrix) + source.links, source.prefix);
}

std::string SvgOfPage(const Page& page, const PictureOptions& options, const PageAddress& address) {
  return SvgOf(SvgSourceOf(page, address), options);
}

}  // namespace corvex
