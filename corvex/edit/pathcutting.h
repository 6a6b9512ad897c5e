// Takes out of a path what runs through an area of the page. Curves stay curves. Both functions give nothing
// if no part of the path lies there.
#pragma once

#include "content/element.h"
#include "edit/area.h"

namespace corvex {

// For filling or clipping. Each stretch within the area becomes a straight line, which changes the winding
// number of no point outside it; within it the result means nothing, and must be clipped away.
std::optional<Path> CutOutline(const Path& path, const Matrix& to_page, const Area& area);

struct StrokePiece {
  Path path;
  // How much of its subpath came before it, and so how far the dash pattern has run.
  double distance = 0;
};

// Keeps the stretches whose stroke is wide enough to be seen outside the area.
std::optional<std::vector<StrokePiece>> CutStroke(const Path& path, const GState& state, const Area& area);

// The rectangles of the page as one path in another space.
Path PathOfRects(const std::vector<Rect>& rects, const Matrix& from_page = {});

}  // namespace corvex
