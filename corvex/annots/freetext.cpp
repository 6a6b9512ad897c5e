/*
 * Reads, edits and draws free text annotations. The style is put together from /DA and /Q, with
 * /DS applied last. The setters for font, size and colour therefore first fold everything into a
 * plain style with TakePlainStyle, which drops /DS, and then store the changed result in /DA;
 * otherwise /DS would override the new value. DrawFreeText paints the callout first, then the box
 * over it, then the text.
 */
#include "annots/freetext.h"

#include "annots/figures.h"
#include "annots/outline.h"

namespace corvex {
namespace {

constexpr double kTextMargin = 2, kRounding = 0.25, kMinFontSize = 4;
// As a multiple of the font size.
constexpr double kLineSpacing = 1.15;

StyledText PlainText(const FreeTextAnnot& annot, const TextStyle& style) {
  return {style.FontFor(annot), style.size, style.color, annot.contents()};
}

// A size of 0 asks for the default size, or as much less as it takes to fit.
double FittingSize(const FreeTextAnnot& annot, TextStyle style, const Rect& box) {
  // Goes down one unit at a time and stops at the first size that fits. If none above the minimum
  // does, the minimum is returned without a test, and the text may still be too high.
  for (style.size = kDefaultFontSize; style.size > kMinFontSize; --style.size) {
    // Only the height is wanted here, so the glyphs are not kept.
    const LayoutOptions options{.width = box.Width(), .line_spacing = kLineSpacing, .keep_glyphs = false};
    if (PlainText(annot, style).LayOut(options).height <= box.Height()) break;
  }
  return style.size;
}

void DrawText(Sketch& sketch, const FreeTextAnnot& annot, const Rect& frame) {
  const auto [box, matrix] = TurnedBox(frame, sketch.rotation());
  Rect inner = box.Inflated(-kTextMargin, -kTextMargin);
  // The margins take 2 on each side, so a box no wider than 4 has no room for text.
  if (inner.Width() <= 0) return;
  TextStyle style = annot.style();
  // The size is fitted with the plain text, and is settled before the rich text is parsed, which
  // starts from this style.
  if (style.size == 0) style.size = FittingSize(annot, style, inner);
  std::optional<StyledText> text = ParseRichText(annot, annot.obj()["RC"].AsText(), style);
  // Plain text steps in when ParseRichText gives no result.
  if (!text) text = PlainText(annot, style);
  // Captures `inner` by reference, so the second call below lays the text out in the widened box.
  const auto lay_out = [&] {
    return text->LayOut({.width = inner.Width(), .align = style.align, .line_spacing = kLineSpacing});
  };
  TextLayout layout = lay_out();
  if (layout.height > box.Height()) {
    // Other programs fit the box to the text with no margin, and round its width.
    inner.x1 = box.x1 - kRounding;
    inner.x2 = box.x2 + kRounding;
    layout = lay_out();
  }
  // A box barely as high as its text gives up room and margin.
  const double top = std::clamp(box.Center().y + layout.height / 2, inner.y2 - Headroom(layout), box.y2);
  // The clip is set before the turn, so it uses the frame as it lies on the page and not the
  // turned box. It cuts off text that is still too high after the second layout.
  sketch.content().Save().Clip(Path::Of(frame));
  text->Draw(sketch.content(), layout, Matrix::Translation(inner.x1, top) * matrix);
  sketch.content().Restore();
}

}  // namespace

DefaultAppearance FreeTextAnnot::defaults() const {
  return DefaultAppearance::Parse(annot::kDefaultAppearance.Get(obj()));
}

TextStyle FreeTextAnnot::style() const {
  const DefaultAppearance plain = defaults();
  // Without a font name the size in /DA is ignored and the default is used. A size of 0, which
  // asks for fitting, thus needs a named font or must come from /DS.
  TextStyle style{.font_name = plain.font_name,
                  .size = plain.font_name.empty() ? kDefaultFontSize : plain.font_size,
                  .color = plain.fill.components.empty() ? Color{{0}} : plain.fill,
                  .align = static_cast<TextAlign>(annot::kQuadding.Get(obj()))};
  style.Apply(obj()["DS"].AsText());
  return style;
}

FreeTextIntent FreeTextAnnot::intent() const {
  // Many writers spell it so.
  return obj()["IT"].IsName("FreeTextTypewriter") ? FreeTextIntent::kTypeWriter
                                                  : annot::kFreeTextIntent.Get(obj());
}

// Prefers the stroke colour of /DA, then its fill colour, then black. /DS has no say in it.
Color FreeTextAnnot::LineColor() const {
  const DefaultAppearance plain = defaults();
  return !plain.stroke.components.empty() ? plain.stroke
         : !plain.fill.components.empty() ? plain.fill
                                          : Color{{0}};
}

// Changes the annotation: /DS is gone on return, and its style lives only in the result. The
// caller must write /DA afterwards or that style is lost.
DefaultAppearance FreeTextAnnot::TakePlainStyle() const {
  // Has to be read before /DS is erased below.
  const TextStyle rich = style();
  // The colour from /DS becomes the new fill, and LineColor falls back on the fill. With a red
  // fill in /DA, no stroke and blue in /DS, the line is red; storing that red as the stroke keeps
  // it from turning blue.
  const DefaultAppearance plain{rich.font_name, rich.size, rich.color,
                                obj()["DS"] ? LineColor() : defaults().stroke};
  if (rich.align == TextAlign::kCenter || rich.align == TextAlign::kRight)
    annot::kQuadding.Set(obj(), static_cast<Quadding>(rich.align));
  obj().Erase("DS");
  // Rich text may be the only text that there is.
  if (obj()["Contents"]) obj().Erase("RC");
  return plain;
}

void FreeTextAnnot::Store(const DefaultAppearance& defaults) const {
  annot::kDefaultAppearance.Set(obj(), defaults.ToString());
}

void FreeTextAnnot::SetDefaultAppearance(std::string_view text) const {
  // Called for its effects alone: the result is dropped because the new text replaces /DA as a
  // whole.
  TakePlainStyle();
  annot::kDefaultAppearance.Set(obj(), text);
}

void FreeTextAnnot::SetQuadding(Quadding quadding) const {
  if (obj()["DS"] || obj()["RC"]) Store(TakePlainStyle());
  // Comes last because TakePlainStyle may itself write /Q.
  annot::kQuadding.Set(obj(), quadding);
}

void FreeTextAnnot::SetFontName(std::string_view name) const {
  Store(TakePlainStyle().With(&DefaultAppearance::font_name, std::string(name)));
}

void FreeTextAnnot::SetFontSize(double size) const {
  // 0 is allowed and asks for a size that fits. The check comes before the annotation is changed.
  Require(size >= 0, "A font size cannot be negative");
  Store(TakePlainStyle().With(&DefaultAppearance::font_size, size));
}

void FreeTextAnnot::SetTextColor(const Color& color) const {
  Store(TakePlainStyle().With(&DefaultAppearance::fill, color));
}

void FreeTextAnnot::SetLineColor(const Color& color) const {
  Store(TakePlainStyle().With(&DefaultAppearance::stroke, color));
}

std::vector<Point> FreeTextAnnot::Callout() const {
  std::vector<Point> points = PointsOf(obj()["CL"]);
  // A callout has two or three points: a single point gives none, and five are cut to the first
  // three.
  points.resize(points.size() < 2 ? 0 : std::min<size_t>(points.size(), 3));
  return points;
}

void FreeTextAnnot::SetCallout(const std::vector<Point>& points) const {
  obj().Put("CL", ToNumbers(points));
  // An intent that is already there is kept.
  if (!obj()["IT"]) annot::kFreeTextIntent.Set(obj(), FreeTextIntent::kCallout);
}

void DrawFreeText(Sketch& sketch) {
  const FreeTextAnnot annot(sketch.annot().obj());

  const Rect content = ContentRectOf(annot);
  Pen pen = Pen::Of(annot);
  pen.stroke = annot.LineColor();
  // /C is the background here, not the colour of the line.
  pen.fill = annot::kColor.Get(annot.obj());
  // Typewriter text has no border unless /BS asks for one.
  if (annot.intent() == FreeTextIntent::kTypeWriter && !annot.obj()["BS"]) pen.width = 0;

  Pen callout = pen;
  // The callout line stays visible even when the box has no border.
  if (callout.width == 0) callout.width = 1;
  // The ending belongs to the first point. Without a callout the list is empty and DrawPolyline
  // does nothing.
  DrawPolyline(sketch, annot.Callout(), callout, annot::kStartEnding.Get(annot.obj()), LineEnding::kNone);
  DrawClosedFigure(sketch, Path::Of(content.Inflated(-pen.width / 2, -pen.width / 2)), pen);
  sketch.Cover(content);
  // The text starts inside the border: with a width of 2 the outline is inset by 1, its ink covers
  // 0 to 2, and the text frame begins at 2.
  DrawText(sketch, annot, content.Inflated(-pen.width, -pen.width));
}

}  // namespace corvex
