#include "annots/appearance.h"

#include <numbers>

namespace corvex {

WidgetHooks& TheWidgetHooks() {
  static WidgetHooks hooks;
  return hooks;
}

std::optional<PlacedAppearance> StoredAppearance(const Annot& annot, const Page& page) {
  const Obj form = annot.Appearance();
  const Rect box = form["Matrix"].AsMatrix().Apply(form["BBox"].AsRect());
  const Rect rect = annot.rect();
  if (box.IsEmpty() || rect.IsEmpty()) return std::nullopt;
  Matrix matrix = Matrix::Mapping(box, rect);
  if (annot.HasFlag(AnnotFlag::kNoRotate)) {
    // It stays upright by turning about its upper left corner (12.5.3).
    matrix = matrix * Matrix::Translation(-rect.x1, -rect.y2) *
             Matrix::Rotation(page.Rotation() * std::numbers::pi / 2) * Matrix::Translation(rect.x1, rect.y2);
  }
  return PlacedAppearance{form, matrix};
}

}  // namespace corvex
