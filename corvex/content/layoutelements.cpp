/*
 * Builds a document from a JSON description of pages and the elements on them. For each page, Draw
 * writes the elements in their order to a content writer of that page's own, so later ones lie on
 * top; then the page is created, receives the content and is appended. Each kind of element reads
 * its own options and fills in defaults for many that are absent. Descriptions that break a rule
 * are refused through Require or Fail rather than drawn in part.
 */
#include "content/layoutelements.h"

#include "base/base64.h"
#include "content/contentwriter.h"
#include "graphics/image.h"
#include "graphics/textlayout.h"
#include "pdf/pagetree.h"
#include "sdf/options.h"

namespace corvex {
namespace {

Color ColorOf(const Options& value) {
  const Color color{value.Numbers()};
  const size_t count = color.components.size();
  // An absent colour passes; one that is given with, say, two components doesn't.
  Require(!value || count == 1 || count == 3 || count == 4, "A colour has 1, 3 or 4 components");
  return color;
}

Rect BoxOf(const Options& element) {
  const double x = element["x"].Number(), y = element["y"].Number();
  return {x, y, x + element["width"].Number(), y + element["height"].Number()};
}

// [["M", x, y], ["L", x, y], ["C", x1, y1, x2, y2, x, y], ["Z"]]
Path PathOf(const Options& segments) {
  Path path;
  for (const Options& segment : segments.Items()) {
    const std::vector<Options> items = segment.Items();
    Require(!items.empty(), "A segment starts with its letter");
    // The position of the letter in the list, plus 1, is the value of the Segment, so the list has
    // to keep the order of that enumeration.
    const auto type = static_cast<Segment>(1 + items[0].Choice({"M", "L", "C", "Z"}));
    // A curve has three points and so needs 1 + 2 * 3 = 7 items. The check also ensures that the
    // loop below finds a y for every x.
    Require(items.size() == 1 + 2 * Path::PointCount(type), "A segment has the wrong number of coordinates");
    path.segments.push_back(type);
    for (size_t i = 1; i < items.size(); i += 2)
      path.points.push_back({items[i].Number(), items[i + 1].Number()});
  }
  Require(path.empty() || path.segments[0] == Segment::kMove, "A path starts with a move");
  return path;
}

void DrawShape(ContentWriter& content, const Options& element, const Path& path) {
  // A shape with neither a fill nor a stroke is stroked, so that it doesn't vanish; one with only
  // a fill gets no outline.
  const bool fill(element["fill"]), stroke = element["stroke"] || !fill;
  content.SetFillColor(ColorOf(element["fill"])).SetStrokeColor(ColorOf(element["stroke"]));
  content.SetLineWidth(element["lineWidth"].Number(1));
  if (element["dash"]) content.SetDash({element["dash"].Numbers()});
  content.Paint(path, fill, stroke);
}

void DrawText(ContentWriter& content, const Options& element) {
  const std::string text = element["text"].Text();
  const double size = element["size"].Number(12);
  Require(size > 0, "The size of a text is positive");
  const Font font = Font::Named(content.document(), element["font"].Text("Helvetica"), element["bold"].Bool(),
                                element["italic"].Bool(), text);
  LayoutOptions options;
  options.width = element["width"].Number(options.width);
  // The order of the names has to match the values of TextAlign.
  options.align = static_cast<TextAlign>(element["align"].Choice({"left", "center", "right", "justify"}));
  const TextLayout layout = LayOutText({{text, font, size}}, options);
  // Shifts the layout so that the origin of its first line lies at y: with y = 700 and an origin
  // at -12, the layout goes to 712.
  const double top = element["y"].Number() - layout.lines.front().origin.y;
  content.SetFillColor(ColorOf(element["color"]))
      .DrawText(layout, Matrix::Translation(element["x"].Number(), top));
}

void DrawImage(ContentWriter& content, const Options& element) {
  const Image image = Image::FromFile(content.document(), DecodeBase64(element["data"].Text()));
  const double aspect = 1.0 * image.width() / image.height();
  // A missing side follows from the other and the aspect. An image of 400 by 200 with only a
  // height of 50 becomes 100 by 50; with neither side it keeps 400 by 200, one unit for each
  // pixel. If both are given, they are used as they are, even if that distorts the image.
  const double width = element["width"].Number(element["height"].Number(image.height()) * aspect);
  const double height = element["height"].Number(width / aspect);
  content.DrawXObject(image.obj(), {width, 0, 0, height, element["x"].Number(), element["y"].Number()});
}

void Draw(ContentWriter& content, const Options& element) {
  // Keeps the opacity, colours, line width and dash of one element from carrying over to the next.
  content.Save();
  if (element["opacity"]) content.SetOpacity(std::clamp(element["opacity"].Number(), 0.0, 1.0));
  const std::string type = element["type"].Text();
  if (type == "text") {
    DrawText(content, element);
  } else if (type == "image") {
    DrawImage(content, element);
  } else if (type == "path") {
    DrawShape(content, element, PathOf(element["segments"]));
  } else if (type == "rect") {
    DrawShape(content, element, Path::Of(BoxOf(element)));
  } else {
    Fail("\"", type, "\" is no type of layout element");
  }
  content.Restore();
}

}  // namespace

DocumentPtr DocumentFromLayoutElements(std::string_view json) {
  const std::vector<Options> pages = Options::Parse(json)["pages"].Items();
  Require(!pages.empty(), "The layout elements have no pages");
  const DocumentPtr document = Document::Create();
  for (const Options& described : pages) {
    // Each side falls back to the default page size on its own, so a page may give just one of
    // them.
    const Rect box{0, 0, described["width"].Number(kDefaultMediaBox.x2),
                   described["height"].Number(kDefaultMediaBox.y2)};
    Require(!box.IsEmpty(), "The width and the height of a page are positive");
    ContentWriter content(*document);
    for (const Options& element : described["elements"].Items()) Draw(content, element);
    const Page page = Page::Create(*document, box);
    content.PlaceOnPage(page.obj(), Placement::kReplace);
    PagesOf(*document).PushBack(page);
  }
  return document;
}

}  // namespace corvex
