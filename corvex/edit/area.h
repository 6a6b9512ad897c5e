#pragma once

#include <vector>

#include "base/geometry.h"

namespace corvex {

// A part of the plane, made of upright rectangles. Boxes that it is asked about may be lines or points, and
// meeting it only by a rounding error does not count.
class Area {
 public:
  static constexpr Rect kPlane{-1e12, -1e12, 1e12, 1e12};

  void Add(const Rect& rect);
  // Adds everything but these.
  void AddAllBut(const std::vector<Rect>& spared);

  bool empty() const { return m_inside.empty(); }
  bool Touches(const Rect& box) const;
  bool Covers(const Rect& box) const;

  // They may overlap.
  const std::vector<Rect>& rects() const { return m_inside; }
  // What lies in the area of a box, and what does not.
  std::vector<Rect> Inside(const Rect& box) const;
  std::vector<Rect> Outside(const Rect& box) const;

 private:
  std::vector<Rect> m_inside;
  std::vector<Rect> m_outside = std::vector(1, kPlane);
};

}  // namespace corvex
