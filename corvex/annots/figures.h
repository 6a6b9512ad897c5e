// The figures that several types of annotation are made of.
#pragma once

#include "annots/sketch.h"

namespace corvex {

// An open line with an ending at each end (ISO 32000-1, table 176), which the pen's fill colour fills.
void DrawPolyline(Sketch& sketch, std::vector<Point> points, const Pen& pen, LineEnding start,
                  LineEnding end);

// A closed figure, with the cloudy border if the annotation asks for it (12.5.4).
void DrawClosedFigure(Sketch& sketch, const Path& figure, Pen pen);

}  // namespace corvex
