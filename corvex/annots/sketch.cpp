/*
 * Collects an annotation's drawing in a content stream together with the area it covers, and
 * finally wraps it as a form. Paint adds each path between a save and a restore, so a pen's
 * settings end with its path, and widens the bounds through Cover. Opacity is left to ToForm,
 * which applies it once to the finished drawing. TurnedBox works out where an upright drawing must
 * go to appear turned within a rectangle.
 */
#include "annots/sketch.h"

#include <cmath>
#include <numbers>

namespace corvex {
namespace {

// Keeps the tip of an arrow sharp, and bounds how far any corner reaches.
constexpr double kMiterLimit = 3;

}  // namespace

Color ColorOr(const Annot& annot, const Color& fallback) {
  return annot.obj()["C"] ? annot::kColor.Get(annot.obj()) : fallback;
}

Pen Pen::Of(const Annot& annot) {
  const BorderStyle border = annot.border();
  return {ColorOr(annot, {{0}}), annot::kInteriorColor.Get(annot.obj()), border.width, border.DashesToDraw()};
}

TurnedBox::TurnedBox(const Rect& outer, int degrees) {
  const Matrix turn = Matrix::Rotation(degrees % 360 * std::numbers::pi / 180);
  // Absolute values, since a turned box of w by h measures w * cos + h * sin across and w * sin +
  // h * cos upwards in every quadrant.
  const double cos = std::abs(turn.a), sin = std::abs(turn.b), width = outer.Width(), height = outer.Height();
  // The box whose corners touch all four sides. Near a diagonal there may be none, and a smaller one has to
  // do.
  const double determinant = cos * cos - sin * sin;
  // Solves those two equations for w and h. For 200 by 100 turned by 90 degrees the determinant is
  // -1 and the box is 100 by 200.
  if (std::abs(determinant) > 0.1)
    box = {0, 0, (width * cos - height * sin) / determinant, (height * cos - width * sin) / determinant};
  if (box.IsEmpty() && !outer.IsEmpty()) {
    // Here the outer box's own proportions are shrunk until they fit when turned: 200 by 100 at 45
    // degrees is scaled by 100 / 212 to about 94 by 47.
    const double scale =
        std::min(width / (width * cos + height * sin), height / (width * sin + height * cos));
    box = {0, 0, width * scale, height * scale};
  }
  // The turn is about the origin and carries the centre away, so the shift is measured after it.
  const Point shift = outer.Center() - turn.Apply(box.Center());
  matrix = turn * Matrix::Translation(shift.x, shift.y);
}

Sketch::Sketch(Annot annot, int rotation)
    : m_annot(std::move(annot)), m_rotation(rotation), m_content(m_annot.document()) {}

void Sketch::Paint(const Path& path, const Pen& pen) {
  const bool fills = !pen.fill.components.empty();
  // A path that would leave no mark must not widen the bounds either.
  if (path.empty() || !(fills || pen.Strokes())) return;
  m_content.Save().SetFillColor(pen.fill);
  if (pen.Strokes()) {
    m_content.SetStrokeColor(pen.stroke).SetLineWidth(pen.width);
    if (!pen.dashes.empty()) m_content.SetDash({pen.dashes});
    pen.round ? m_content.SetLineCap(LineCap::kRound).SetLineJoin(LineJoin::kRound)
              : m_content.SetMiterLimit(kMiterLimit);
  }
  m_content.Paint(path, fills, pen.Strokes()).Restore();
  const double reach = pen.Strokes() ? pen.width / 2 : 0;
  Cover(path.Bounds().Inflated(reach, reach));
}

void Sketch::Cover(const Rect& area) {
  m_bounds = m_bounds ? m_bounds->United(area) : area;
}

void Sketch::SetBlendMode(BlendMode mode) {
  m_blendMode = mode;
  m_content.SetBlendMode(mode);
}

Obj Sketch::ToForm(const Rect& box, double opacity, const Dict& entries) const {
  if (opacity >= 1) return m_content.ToForm(box, entries);
  // The group is isolated, so a blend mode set inside it does not see the page. That is why the
  // mode is set once more on the outer content, where the group is drawn.
  const Obj group = m_content.ToForm(box, {{"Group", Dict{{"S", Name("Transparency")}, {"I", true}}}});
  ContentWriter faded(m_annot.document());
  if (m_blendMode != BlendMode::kNormal) faded.SetBlendMode(m_blendMode);
  return faded.SetOpacity(std::max(opacity, 0.0)).DrawXObject(group).ToForm(box, entries);
}

}  // namespace corvex
