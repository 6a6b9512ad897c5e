#pragma once

#include "content/path.h"
#include "pdf/page.h"

namespace corvex {

enum class SnapMode { kLineEnd, kPointOnLine, kMidpoint, kIntersection, kLast = kIntersection };

// The lines and curves that a page paints, those of its forms included, in default user space.
class GeometryCollection {
 public:
  GeometryCollection(const Page& page, bool with_hidden_layers);

  // The nearest point of that kind, or `point` itself if there is none. Lines shorter than `least_length`
  // count only where there are no others.
  Point Snap(Point point, SnapMode mode, double least_length = 0) const;
  // The corner of the pixels nearest to `point` where the page is drawn at `dpi`, upright as it is shown.
  Point OnPixelGrid(Point point, double dpi) const;

  struct Chord {
    Point from, to;
  };

 private:
  // A straight line has one chord, and a curve several.
  struct Line {
    size_t firstChord, chordCount;
    Point middle;
    double length;
  };

  void Add(const Path& path, bool closes);
  void AddLine(std::span<const Point> vertices, Point middle);
  std::optional<Point> Nearest(Point point, SnapMode mode, double least_length) const;

  std::vector<Chord> m_chords;
  std::vector<Line> m_lines;
  // From default user space to the page as it is drawn at 72 dpi.
  Matrix m_toDrawn;
};

}  // namespace corvex
