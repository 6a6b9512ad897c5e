/*
 * Draws what replaces redacted content, in one of two ways. An overlay form, where there is one,
 * is stretched over the annotation's rectangle and ends the work. Otherwise each covered quad is
 * filled, becomes the clip and receives its own copy of the overlay text, between a save and a
 * restore so that one quad's clip does not cut the next.
 */
#include "annots/redaction.h"

#include "annots/entries.h"
#include "annots/outline.h"
#include "annots/styledtext.h"

namespace corvex {
namespace {

constexpr double kMaxRepeatedBytes = 20000;

std::string RepeatedToFill(const TextSpan& span, const Rect& box) {
  // At least 1, so that text without width cannot cause a division by zero.
  const double width = std::max(MeasureText(span), 1.0);
  // Copies per line times lines, each with one to spare: a 100 by 20 box and a span 40 wide at
  // size 10 need 3.5 * 3 = 10.5, hence 11 copies.
  const double needed = (box.Width() / width + 1) * (box.Height() / span.size + 1);
  std::string text;
  for (double i = 0; i < needed && text.size() < kMaxRepeatedBytes; ++i) text += span.text + ' ';
  return text;
}

void DrawOverlayText(ContentWriter& content, const Annot& redaction, const Rect& box) {
  const Obj& dict = redaction.obj();
  const std::string text = annot::kOverlayText.Get(dict);
  if (text.empty()) return;
  const DefaultAppearance style = DefaultAppearance::Parse(annot::kDefaultAppearance.Get(dict));
  const Font font = FindFont(redaction, style.font_name);
  // Without a size in the style, 80% of the box's height is used, from 1 up to the default: a
  // height of 10 gives 8, a height of 20 gives 12.
  const double size =
      style.font_size > 0 ? style.font_size : std::clamp(box.Height() * 0.8, 1.0, kDefaultFontSize);
  const Color fill = ConvertDeviceColor(annot::kInteriorColor.Get(dict), 1);
  const Color contrast{{!fill.components.empty() && fill[0] < 0.5 ? 1.0 : 0.0}};
  const StyledText styled(font, size, style.fill.components.empty() ? contrast : style.fill,
                          annot::kRepeatOverlay.Get(dict) ? RepeatedToFill({text, font, size}, box) : text);
  const TextLayout layout =
      styled.LayOut({.width = box.Width(), .align = static_cast<TextAlign>(annot::kQuadding.Get(dict))});
  // Centred vertically, but text taller than the box starts at its top edge, so that the clip cuts
  // the end and not the beginning.
  styled.Draw(content, layout,
              Matrix::Translation(box.x1, std::min(box.y2, box.Center().y + layout.height / 2)));
}

}  // namespace

void DrawRedactionOverlay(ContentWriter& content, const Annot& redaction) {
  if (const Obj form = annot::kOverlayForm.Get(redaction.obj()); form.IsStream()) {
    // Drawing a form applies its own matrix, so the mapping has to start from the box as that
    // matrix leaves it.
    const Rect box = form["Matrix"].AsMatrix().Apply(form["BBox"].AsRect({0, 0, 1, 1}));
    content.DrawXObject(form, Matrix::Mapping(box, redaction.rect()));
    return;
  }
  const Color fill = annot::kInteriorColor.Get(redaction.obj());
  for (const Quad& quad : CoveredQuads(redaction)) {
    const Path area = Path().AddPolygon(quad.corners);
    content.Save().SetFillColor(fill).Paint(area, !fill.components.empty(), false).Clip(area);
    DrawOverlayText(content, redaction, quad.Bounds());
    content.Restore();
  }
}

}  // namespace corvex
