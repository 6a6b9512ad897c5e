/*
 * Converts an SVG file to a PDF document with one page. `ConvertSvg` parses the file, lets a
 * `Renderer` draw the tree into a content stream and puts the result on the page as a form. `Draw`
 * handles one element: it applies the transform, passes it through `DrawWithEffects` to
 * `DrawContent`, and that goes on to the children, so the calls follow the tree. A `Surface`
 * carries the stream and its user space downwards, while bounds come back up, each step converting
 * them to its caller's space. Clips, masks and relative units depend on these bounds.
 */
#include "convert/import/svg/renderer.h"

#include <cmath>
#include <numbers>

#include "convert/import/formats.h"
#include "graphics/image.h"
#include "pdf/pagetree.h"

namespace corvex::svg {
namespace {

constexpr size_t kMaxEffort = 5'000'000, kEffortOfObject = 50, kMaxDepth = 300;
// CSS has 96 pixels to the inch and PDF 72 points, so 400 pixels become 300 points.
constexpr double kPointsPerPixel = 0.75;
// What CSS gives a picture that has no size, and how far out its content is then looked for.
constexpr Point kDefaultSize{300, 150};
constexpr double kMaxExtent = 19200;

bool IsAnyOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::ranges::count(names, name) > 0;
}

Matrix UnitsOf(const Element& element, std::string_view attribute, const Rect& bounds) {
  return element[attribute] == "objectBoundingBox" ? Matrix::Mapping({0, 0, 1, 1}, bounds) : Matrix{};
}

// In pixels. A side that is not given follows from the view box.
std::optional<Point> SizeOf(const Element& root) {
  // Percentages are taken of 0, so a side of `100%` counts as not given.
  const auto side = [&](const char* name) { return ParseLength(root[name], 0).value_or(0); };
  Point size{side("width"), side("height")};
  if (const std::optional<Rect> view = ViewBoxOf(root)) {
    // With a view box of 200 by 100 and only a height of 50, the width becomes 100. With neither
    // side given, the size is that of the view box.
    if (size.x <= 0) size.x = view->Width() * (size.y > 0 ? size.y / view->Height() : 1);
    if (size.y <= 0) size.y = view->Height() * size.x / view->Width();
  }
  return size.x > 0 && size.y > 0 ? std::optional(size) : std::nullopt;
}

// The first child that asks for nothing that we lack.
const Element* ChoiceOf(const Element& switch_element) {
  for (const Element* child : switch_element.children) {
    const std::string_view language = (*child)["systemLanguage"];
    if (child->name != "foreignObject" && !child->values.contains("requiredExtensions") &&
        (language.empty() || language.find("en") != language.npos))
      return child;
  }
  return nullptr;
}

}  // namespace

Surface Surface::Transformed(const Matrix& matrix) const {
  // The matrix goes into the stream and stays in effect until a `Restore`, so callers save first
  // unless the stream ends with the drawing. `area` is kept, as it belongs to the space in which
  // the stream starts.
  return {out.Transform(matrix), matrix * ctm, area, viewport, is_clip};
}

Rect Surface::Visible() const {
  // A matrix that is almost singular would otherwise blow the area up to useless numbers.
  constexpr double kFar = 1e9;
  return ctm.IsInvertible() ? ctm.Inverse().Apply(area).Intersected({-kFar, -kFar, kFar, kFar}) : Rect{};
}

double Surface::X(const Style& style, std::string_view text, double fallback) const {
  return ParseLength(text, viewport.x, style.font_size).value_or(fallback);
}

double Surface::Y(const Style& style, std::string_view text, double fallback) const {
  return ParseLength(text, viewport.y, style.font_size).value_or(fallback);
}

double Surface::Length(const Style& style, std::string_view text, double fallback) const {
  // The diagonal is divided so that a square of side 100 gives 100. A viewport of 300 by 400 gives
  // about 353.6.
  return ParseLength(text, viewport.Length() / std::numbers::sqrt2, style.font_size).value_or(fallback);
}

void Include(Bounds& bounds, const Bounds& more) {
  if (more) bounds = bounds ? bounds->United(*more) : more;
}

std::optional<Rect> ViewBoxOf(const Element& element) {
  const std::vector<double> n = ParseNumbers(element["viewBox"]);
  if (n.size() != 4) return std::nullopt;
  // The file gives a corner and a size: `10 20 100 50` spans 10 to 110 and 20 to 70. Empty boxes
  // are refused, so callers may divide by the sides.
  const Rect view{n[0], n[1], n[0] + n[2], n[1] + n[3]};
  return view.IsEmpty() ? std::nullopt : std::optional(view);
}

void Renderer::Spend(size_t effort) {
  // The effort is never given back. It adds up over the whole file, including drawings embedded as
  // images, and once it is over the limit later calls fail too.
  Require((m_effort += effort) <= kMaxEffort && m_open.size() <= kMaxDepth, "The SVG file is too complex");
}

Bounds Renderer::DrawFile(const Surface& surface, const Tree& tree, const Rect& port) {
  // References are looked up in `m_tree`, so a drawing embedded in another one needs its own tree
  // here, and the outer one back afterwards.
  const Tree* outer = std::exchange(m_tree, &tree);
  const Style style(tree.root(), nullptr);
  if (const std::optional<Rgba> paper =
          ParseColor(Concat(tree.root()["background-color"], ' ', tree.root()["background"]));
      paper && paper->alpha > 0)
    surface.out.Save().SetFillColor(paper->color).Fill(Path::Of(port)).Restore();
  const Bounds bounds = DrawViewport(surface, style, port, tree.root()["preserveAspectRatio"]);
  m_tree = outer;
  return bounds;
}

Bounds Renderer::Draw(const Surface& surface, const Element& element, const Style* parent) {
  Spend(1);
  // Other elements, such as `symbol`, gradients or `clipPath`, show only where something refers to
  // them, and are skipped when met among the children.
  const bool is_drawn = IsAnyOf(element.name, {"g", "a", "switch", "svg", "use", "image", "text", "path",
                                               "rect", "circle", "ellipse", "line", "polyline", "polygon"});
  if (element.name == "foreignObject") m_warnings.Add("Foreign objects were left out");
  const Matrix transform = ParseTransform(element["transform"]);
  // A transform that flattens everything shows nothing and would have no inverse for
  // `Surface::Visible`.
  if (!is_drawn || element["display"] == "none" || !(transform * surface.ctm).IsInvertible()) return {};
  // `use` and patterns can lead back to an element that is still open. Addresses are compared, so
  // a second, separate use of the same element is still drawn.
  if (std::ranges::count(m_open, &element) > 0) {
    m_warnings.Add("An element that refers to itself was drawn once");
    return {};
  }

  // Every early return has to come before this line, or the element would stay open and be refused
  // later on.
  m_open.push_back(&element);
  const bool is_moved = transform != Matrix{};
  if (is_moved) surface.out.Save();
  const Bounds bounds = DrawWithEffects(surface.Transformed(transform), Style(element, parent));
  if (is_moved) surface.out.Restore();
  m_open.pop_back();
  return bounds ? Bounds(transform.Apply(*bounds)) : bounds;
}

// The effects depend on the content's bounds, so that is drawn first, into a form.
Bounds Renderer::DrawWithEffects(const Surface& surface, const Style& style) {
  const Element& element = style.element;
  if (m_tree->Find(element["filter"])) m_warnings.Add("Filter effects were left out");
  const Element *clip = m_tree->Find(element["clip-path"]), *mask = m_tree->Find(element["mask"]);
  // In a clip only the shapes' area counts, so opacity is ignored.
  const double opacity = surface.is_clip ? 1 : ParseOpacity(element["opacity"]);
  if (!clip && !mask && opacity == 1) return DrawContent(surface, style);

  Spend(kEffortOfObject);
  ContentWriter content(m_document);
  const Bounds bounds = DrawContent(surface.Within(content), style);
  if (!bounds) return {};
  // A group is blended as one picture: two overlapping shapes at half opacity don't show through
  // each other. A clip alone works with a plain form.
  Obj form = mask || opacity < 1 ? GroupOf(content, surface.Visible()) : content.ToForm(surface.Visible());
  // The mask is set inside a form of its own, because PDF has only one soft mask in effect at a
  // time and `Clip` may need that of the surface.
  if (mask) {
    ContentWriter masked(m_document);
    Mask(surface.Within(masked), *mask, *bounds);
    form = GroupOf(masked.DrawXObject(form), surface.Visible());
  }
  surface.out.Save();
  if (clip) Clip(surface, *clip, *bounds);
  if (opacity < 1) surface.out.SetOpacity(opacity);
  surface.out.DrawXObject(form).Restore();
  return bounds;
}

Bounds Renderer::DrawContent(const Surface& surface, const Style& style) {
  const Element& element = style.element;
  if (element.name == "g" || element.name == "a") return DrawChildren(surface, style);
  if (element.name == "use") return DrawUse(surface, style);
  if (element.name == "image") return DrawImage(surface, style);
  if (element.name == "text") return DrawText(surface, style);
  if (element.name == "switch") {
    const Element* choice = ChoiceOf(element);
    return choice ? Draw(surface, *choice, &style) : Bounds();
  }
  // Every other name that `Draw` lets through is a basic shape or a path.
  if (element.name != "svg") return DrawShape(surface, style);
  const Point corner{surface.X(style, element["x"]), surface.Y(style, element["y"])};
  const Point size{surface.X(style, element["width"], surface.viewport.x),
                   surface.Y(style, element["height"], surface.viewport.y)};
  return DrawViewport(surface, style, Rect::Around(corner, corner + size), element["preserveAspectRatio"]);
}

Bounds Renderer::DrawChildren(const Surface& surface, const Style& style) {
  Bounds bounds;
  for (const Element* child : style.element.children) Include(bounds, Draw(surface, *child, &style));
  return bounds;
}

Bounds Renderer::DrawViewport(const Surface& surface, const Style& style, const Rect& port,
                              std::string_view aspect) {
  if (port.IsEmpty()) return {};
  // Without a view box the content keeps its scale and is only moved to the corner of the port.
  const Rect view = ViewBoxOf(style.element).value_or(Rect{0, 0, port.Width(), port.Height()});
  const Matrix matrix = FitView(view, port, aspect);
  surface.out.Save();
  // An outermost element has no parent and isn't clipped here. For an embedded drawing,
  // `DrawImage` has clipped already.
  if (style.element.parent && !IsAnyOf(style.element["overflow"], {"visible", "auto"}))
    surface.out.Clip(Path::Of(port));
  Surface inner = surface.Transformed(matrix);
  // Percentages inside refer to the view box, not to the port: with a view box 100 wide in a port
  // 200 wide, `50%` is 50 units, which show as 100.
  inner.viewport = {view.Width(), view.Height()};
  const Bounds bounds = DrawChildren(inner, style);
  surface.out.Restore();
  return bounds ? Bounds(matrix.Apply(*bounds)) : bounds;
}

Bounds Renderer::DrawUse(const Surface& surface, const Style& style) {
  const Element& use = style.element;
  const Element* target = m_tree->Find(use["href"]);
  if (!target) {
    m_warnings.Add("What the file refers to but does not hold was left out");
    return {};
  }
  const Matrix shift = Matrix::Translation(surface.X(style, use["x"]), surface.Y(style, use["y"]));
  surface.out.Save();
  const Surface shifted = surface.Transformed(shift);
  Bounds bounds;
  // `Draw` would skip a `symbol`, so it is drawn as a viewport here. The size comes from the
  // `use`, then from the target, then from the whole viewport. The target isn't noted in `m_open`,
  // but the `use` itself is, and that ends a loop.
  if (target->name == "symbol" || target->name == "svg") {
    const Rect port{
        0, 0, surface.X(style, use["width"], surface.X(style, (*target)["width"], surface.viewport.x)),
        surface.Y(style, use["height"], surface.Y(style, (*target)["height"], surface.viewport.y))};
    bounds = DrawViewport(shifted, Style(*target, &style), port, (*target)["preserveAspectRatio"]);
  } else {
    bounds = Draw(shifted, *target, &style);
  }
  surface.out.Restore();
  return bounds ? Bounds(shift.Apply(*bounds)) : bounds;
}

Bounds Renderer::DrawImage(const Surface& surface, const Style& style) {
  const Element& element = style.element;
  // Counted for each use, since the address is decoded again even if the picture is known.
  Spend(element["href"].size() / 1000);
  std::optional<Tree> drawing;
  Obj image;
  try {
    const std::optional<Bytes> file = DataOfAddress(element["href"]);
    Require(file, "it is not within the file");
    // What is no known image format is tried as SVG. If it can't be parsed either, the error ends
    // up as a warning below.
    if (RecognizeImageFile(*file) == ImageFileType::kUnknown) {
      Spend(file->size() / 10);
      drawing.emplace(*file);
    } else if (!(image = m_images[*file])) {
      image = m_images[*file] = Image::FromFile(m_document, *file).obj();
    }
  } catch (const Error& error) {
    m_warnings.Add("An image was left out: ", error.what());
    return {};
  }

  const Point natural = drawing ? SizeOf(drawing->root()).value_or(kDefaultSize)
                                : Point{image["Width"].AsNumber(), image["Height"].AsNumber()};
  const Rect whole{0, 0, natural.x, natural.y};
  const Point corner{surface.X(style, element["x"]), surface.Y(style, element["y"])};
  // A missing side follows from the other: a picture of 400 by 200 with only a height of 100
  // becomes 200 wide, and with only a width of 100 it becomes 50 high.
  const double width = surface.X(style, element["width"],
                                 surface.Y(style, element["height"], natural.y) * natural.x / natural.y);
  const Rect port = Rect::Around(
      corner, corner + Point{width, surface.Y(style, element["height"], width * natural.y / natural.x)});
  // A hidden image still counts towards the bounds.
  if (port.IsEmpty() || style.Get("visibility", "visible") != "visible") return port;
  surface.out.Save().Clip(Path::Of(port));
  const Surface fitted = surface.Transformed(FitView(whole, port, element["preserveAspectRatio"]));
  if (drawing) {
    DrawFile(fitted, *drawing, whole);
  } else {
    // PDF draws an image in the unit square with its top at 1, while y grows downwards here. This
    // matrix takes 1 to 0 and 0 to the full height.
    surface.out.DrawXObject(image, {natural.x, 0, 0, -natural.y, 0, natural.y});
  }
  surface.out.Restore();
  return port;
}

// PDF clips to one path. Anything more becomes a mask.
void Renderer::Clip(const Surface& surface, const Element& clip, const Rect& bounds) {
  const Style style(clip, nullptr);
  const Matrix matrix = UnitsOf(clip, "clipPathUnits", bounds) * ParseTransform(clip["transform"]);
  // A single shape can be a real clipping path, which is sharp and cheap. Text has no path from
  // `ShapeOf` and takes the way below.
  if (clip.children.size() == 1 && (*clip.children[0])["clip-path"].empty()) {
    const Style only(*clip.children[0], &style);
    if (const Path path = ShapeOf(surface, only); !path.empty()) {
      Spend(path.segments.size() / 10);
      return void(surface.out.Clip(path.Transformed(ParseTransform(only.element["transform"]) * matrix),
                                   ParseFillRule(only.Get("clip-rule"))));
    }
  }
  ContentWriter shapes(m_document);
  Surface inner = surface.Within(shapes);
  // `Transformed` and `Within` hand this on, so it reaches every shape further down.
  inner.is_clip = true;
  DrawChildren(inner.Transformed(matrix), style);
  SetSoftMask(surface.out, GroupOf(shapes, surface.Visible()));
}

void Renderer::Mask(const Surface& surface, const Element& mask, const Rect& bounds) {
  ContentWriter content(m_document);
  DrawChildren(surface.Within(content).Transformed(UnitsOf(mask, "maskContentUnits", bounds)),
               Style(mask, nullptr));
  // The brightness of the content decides what shows, unless the mask asks for its alpha.
  SetSoftMask(surface.out, GroupOf(content, surface.Visible()), mask["mask-type"] != "alpha");
}

}  // namespace corvex::svg

namespace corvex {

DocumentPtr ConvertSvg(ByteView file, const Options& options, Warnings& warnings) {
  const svg::Tree tree(file);
  const DocumentPtr document = Document::Create();
  std::optional<Point> size = svg::SizeOf(tree.root());
  const Point port = size.value_or(svg::kDefaultSize);
  const Rect area = Rect::Around({}, size.value_or(Point{svg::kMaxExtent, svg::kMaxExtent}));
  ContentWriter drawing(*document);
  const svg::Bounds bounds =
      svg::Renderer(*document, warnings).DrawFile({drawing, {}, area, port}, tree, Rect::Around({}, port));
  // Without a size, the default area grows to hold what was drawn: content that reaches 500 by 100
  // gives 500 by 150. What lies left of or above the origin is cut off.
  const Rect shown = size ? area : Rect::Around({}, port).United(bounds.value_or(Rect{})).Intersected(area);

  const Rect paper =
      ChosenPaper(options, Matrix::Scaling(svg::kPointsPerPixel, svg::kPointsPerPixel).Apply(shown));
  const Page page = Page::Create(*document, paper);
  // The drawing is fitted while y still grows downwards, then flipped, so that its top edge lands
  // at the top of the paper. It comes as a form because its extent may be known only after
  // drawing.
  ContentWriter(*document)
      .DrawXObject(drawing.ToForm(shown), svg::FitView(shown, paper, "") * Matrix{1, 0, 0, -1, 0, paper.y2})
      .PlaceOnPage(page.obj(), Placement::kReplace);
  PagesOf(*document).PushBack(page);
  return document;
}

}  // namespace corvex
