#pragma once

#include "graphics/textlayout.h"

namespace corvex {

// Only the sign of a code counts: below 0 is left or bottom, 0 the middle, above 0 right or top.
struct Alignment {
  // Where a box of this size goes within `frame`, moved inwards by `distance`; from the middle, right and up.
  Rect Place(Point size, const Rect& frame, Point distance = {}) const {
    const auto start = [](int code, double low, double high, double length, double gap) {
      return code < 0 ? low + gap : code > 0 ? high - length - gap : (low + high - length) / 2 + gap;
    };
    const double x = start(horizontal, frame.x1, frame.x2, size.x, distance.x);
    const double y = start(vertical, frame.y1, frame.y2, size.y, distance.y);
    return {x, y, x + size.x, y + size.y};
  }

  int horizontal = 0, vertical = 0;
};

inline TextAlign TextAlignOf(int code) {
  return code < 0 ? TextAlign::kLeft : code > 0 ? TextAlign::kRight : TextAlign::kCenter;
}

}  // namespace corvex
