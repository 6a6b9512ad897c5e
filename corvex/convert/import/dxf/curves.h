// The outlines of DXF entities, seen from above.
#pragma once

#include <numbers>
#include <optional>

#include "content/path.h"
#include "convert/import/dxf/drawing.h"

namespace corvex::dxf {

constexpr double kDegree = std::numbers::pi / 180;

// Nothing for an entity that is no line, curve or face.
std::optional<Path> OutlineOf(const Record& entity);
// The lines of a hatch's pattern that cross `area`. Nothing if they are too many to tell apart.
std::optional<Path> HatchLines(const Record& hatch, const Rect& area);

}  // namespace corvex::dxf
