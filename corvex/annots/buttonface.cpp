/*
 * Paints the face of a button from /MK: a frame, then an icon, then a caption. DrawButtonFace
 * calls DrawFrame for the background, the border and the room inside, lets TakeCaptionRoom divide
 * that room, and draws the two parts into their shares. DrawScreen repeats this for the normal
 * face and for the others that have entries of their own, storing each result on the annotation.
 */
#include "annots/buttonface.h"

#include "annots/sketch.h"
#include "annots/styledtext.h"

namespace corvex {
namespace {

// Both tables are indexed by the value of AppearanceKind, so their order must follow that of its
// enumerators.
constexpr const char* kCaptionKeys[] = {"CA", "RC", "AC"};
constexpr const char* kIconKeys[] = {"I", "RI", "IX"};

Obj Characteristic(const Annot& annot, const char* const (&keys)[3], AppearanceKind kind) {
  const Obj own = annot.obj()["MK"][keys[static_cast<int>(kind)]];
  return own ? own : annot.obj()["MK"][keys[0]];
}

// Light above and to the left, and shade below and to the right.
void DrawBevel(ContentWriter& content, const Rect& outer, double width, const Color& light,
               const Color& shade) {
  // The corners run counter-clockwise from the lower left. Each polygon is an L of six points, and
  // the two meet along the diagonals at a and c.
  const auto [a, b, c, d] = Quad::Of(outer).corners;
  const auto [inner_a, inner_b, inner_c, inner_d] = Quad::Of(outer.Inflated(-width, -width)).corners;
  content.SetFillColor(light).Fill(Path().AddPolygon(std::array{a, d, c, inner_c, inner_d, inner_a}));
  content.SetFillColor(shade).Fill(Path().AddPolygon(std::array{a, b, c, inner_c, inner_b, inner_a}));
}

// A transparent background counts as white and gives a middle gray. Others are halved as RGB, so
// red {1, 0, 0} becomes {0.5, 0, 0}.
Color ShadeOf(const Color& background) {
  Color shade = background.components.empty() ? Color{{1}} : ConvertDeviceColor(background, 3);
  for (double& component : shade.components) component /= 2;
  return shade;
}

// Table 247.
void DrawIcon(ContentWriter& content, const Obj& dict, const Obj& icon, const Rect& room) {
  const bool is_image = icon["Subtype"].IsName("Image");
  // `drawn` is the area the object paints in its own space, which for an image is the unit square
  // whatever its pixels. `natural` is the size that the scaling rules compare with the room.
  const Rect drawn = is_image ? Rect{0, 0, 1, 1} : icon["Matrix"].AsMatrix().Apply(icon["BBox"].AsRect());
  const Rect natural = is_image ? Rect{0, 0, icon["Width"].AsNumber(), icon["Height"].AsNumber()} : drawn;
  if (natural.IsEmpty() || room.IsEmpty()) return;
  double x = room.Width() / natural.Width(), y = room.Height() / natural.Height();
  // The smaller ratio lets the whole icon fit: 200 by 100 in a room of 100 by 100 gives 0.5 and 1,
  // so 0.5.
  const double fitting = std::min(x, y);
  if (annot::kIconScaling.Get(dict) == IconScaling::kProportional) x = y = fitting;
  // A ratio below 1 means that the icon is bigger than the room. The condition is tested after the
  // scaling type and resets both factors to 1 where it is not met; the clip below then cuts off
  // what sticks out.
  const IconScaleCondition when = annot::kIconScaleCondition.Get(dict);
  if (when == IconScaleCondition::kNever || (when == IconScaleCondition::kWhenBigger && fitting >= 1) ||
      (when == IconScaleCondition::kWhenSmaller && fitting <= 1))
    x = y = 1;
  const double width = natural.Width() * x, height = natural.Height() * y;
  // The entry is the share of the spare room left of the icon: with 50 to spare, 0.5 puts 25 on
  // that side.
  const double left = room.x1 + (room.Width() - width) * annot::kIconLeftOverX.Get(dict);
  const double bottom = room.y1 + (room.Height() - height) * annot::kIconLeftOverY.Get(dict);
  content.Save().Clip(Path::Of(room));
  content.DrawXObject(icon, Matrix::Mapping(drawn, {left, bottom, left + width, bottom + height})).Restore();
}

// Takes the caption's place out of the icon's room, where the two stand side by side.
Rect TakeCaptionRoom(Rect& room, CaptionPlacement placement, const TextLayout& caption) {
  // Returns the caption's place and shrinks `room` through the reference. With a caption 20 high
  // below the icon, a room from 0 to 100 becomes 20 to 100 and the caption gets 0 to 20. For the
  // remaining placements both keep the full room and share its centre.
  Rect taken = room;
  const double width = std::min(caption.width + 4, room.Width()),
               height = std::min(caption.height, room.Height());
  if (placement == CaptionPlacement::kBelow) taken.y2 = room.y1 += height;
  if (placement == CaptionPlacement::kAbove) taken.y1 = room.y2 -= height;
  if (placement == CaptionPlacement::kRight) taken.x1 = room.x2 -= width;
  if (placement == CaptionPlacement::kLeft) taken.x2 = room.x1 += width;
  return taken;
}

double FittingSize(const Font& font, const std::string& caption, const Rect& room) {
  // Laid out at size 1, the text measures its width and height per unit of size. A room of 52 by
  // 20 and a unit text of 10 by 1.2 allow min(5, 16.7), so 5. The lower bounds on the divisors
  // keep an empty layout from dividing by zero.
  const TextLayout unit = LayOutText({{caption, font, 1}}, {.keep_glyphs = false});
  const double size =
      std::min((room.Width() - 2) / std::max(unit.width, 0.01), room.Height() / std::max(unit.height, 1.0));
  return std::clamp(size, 1.0, kDefaultFontSize);
}

}  // namespace

Rect DrawFrame(ContentWriter& content, const Annot& annot, const Rect& box) {
  using enum BorderStyle::Style;
  const BorderStyle border = annot.border();
  const Color background = annot::kBackgroundColor.Get(annot.obj()),
              color = annot::kBorderColor.Get(annot.obj());
  // A bevel takes the width a second time, so each side may lose two widths. The cap of a quarter
  // keeps the inner box from turning inside out: in a box 8 high, a border of 3 is cut to 2 and
  // the bevel leaves a height of 0.
  const double width = std::min({border.width, box.Width() / 4, box.Height() / 4});
  Rect inner = box.Inflated(-width, -width);
  content.Save();
  if (!background.components.empty()) content.SetFillColor(background).Fill(Path::Of(box));
  if (width > 0 && !color.components.empty()) {
    // A stroke spreads half its width to either side of its path, so this path keeps it inside the
    // box. The returned room is reduced even if there is no border colour.
    const Rect middle = box.Inflated(-width / 2, -width / 2);
    content.SetStrokeColor(color).SetLineWidth(width);
    if (border.style == kDashed) content.SetDash({border.DashesToDraw()});
    content.Stroke(border.style == kUnderline ? Path().MoveTo({box.x1, middle.y1}).LineTo({box.x2, middle.y1})
                                              : Path::Of(middle));
  }
  if (width > 0 && (border.style == kBeveled || border.style == kInset)) {
    border.style == kBeveled ? DrawBevel(content, inner, width, {{1}}, ShadeOf(background))
                             : DrawBevel(content, inner, width, {{0.5}}, {{0.75}});
    inner = inner.Inflated(-width, -width);
  }
  content.Restore();
  return inner;
}

void DrawButtonFace(ContentWriter& content, const Annot& annot, const Rect& box, AppearanceKind kind,
                    const DefaultAppearance& style) {
  const Obj& dict = annot.obj();
  const Rect inner = DrawFrame(content, annot, box);
  const Obj icon = Characteristic(annot, kIconKeys, kind);
  const std::string caption = Characteristic(annot, kCaptionKeys, kind).AsText();
  // An icon that was given no placement is still meant to be seen.
  CaptionPlacement placement =
      dict["MK"]["TP"] ? annot::kCaptionPlacement.Get(dict) : CaptionPlacement::kOverlaid;
  // Without an icon the caption must not be pushed aside, so it gets the whole room.
  if (!icon.IsStream() && placement != CaptionPlacement::kNoCaption) placement = CaptionPlacement::kNoIcon;
  Rect icon_room = annot::kIconFitsFull.Get(dict) ? box : inner;

  StyledText text;
  if (!caption.empty() && placement != CaptionPlacement::kNoCaption) {
    const Font font = FindFont(annot, style.font_name);
    text = {font, style.font_size > 0 ? style.font_size : FittingSize(font, caption, inner), style.fill,
            caption};
  }
  const TextLayout layout = text.LayOut({.align = TextAlign::kCenter});
  // Has to come before DrawIcon, since it takes the caption's share out of icon_room.
  const Point center = TakeCaptionRoom(icon_room, placement, layout).Center();
  if (icon.IsStream() && placement != CaptionPlacement::kNoIcon) DrawIcon(content, dict, icon, icon_room);
  text.Draw(content, layout, Matrix::Translation(center.x - layout.width / 2, center.y + layout.height / 2));
}

// Looks without the fallback of Characteristic, which would find the normal face's entries for the
// other kinds too.
bool HasOwnFace(const Annot& annot, AppearanceKind kind) {
  const Obj characteristics = annot.obj()["MK"];
  const int index = static_cast<int>(kind);
  return characteristics[kCaptionKeys[index]] || characteristics[kIconKeys[index]];
}

void DrawScreen(const Annot& screen) {
  const auto [box, turn] =
      TurnedBox(screen.rect(), 90 * RotationOfDegrees(annot::kFaceRotation.Get(screen.obj())));
  // Faces whose entries have since been removed would otherwise remain, as the loop skips them.
  screen.obj().Erase("AP");
  for (const AppearanceKind kind :
       {AppearanceKind::kNormal, AppearanceKind::kRollover, AppearanceKind::kDown}) {
    if (kind != AppearanceKind::kNormal && !HasOwnFace(screen, kind)) continue;
    ContentWriter content(screen.document());
    // The face is laid out in the turned box, and the transform brings it back onto the
    // annotation's rectangle.
    DrawButtonFace(content.Transform(turn), screen, box, kind, {});
    screen.SetAppearance(content.ToForm(screen.rect()), kind);
  }
}

}  // namespace corvex
