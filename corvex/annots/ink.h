#pragma once

#include "annots/annot.h"

namespace corvex {

// Freehand strokes (ISO 32000-1, 12.5.6.13).
class InkAnnot : public AnnotOf<AnnotType::kInk> {
 public:
  using AnnotOf::AnnotOf;

  size_t StrokeCount() const { return obj()["InkList"].size(); }
  size_t PointCount(int64_t stroke) const { return Stroke(stroke).size() / 2; }
  Point GetPoint(int64_t stroke, int64_t index) const;
  // Point 0 of stroke number `count` starts a stroke.
  void SetPoint(int64_t stroke, int64_t index, Point point) const;
  // Takes out what a round eraser of this width touches on its way. False if that is nothing.
  bool Erase(Point from, Point to, double width) const;

 private:
  Obj Stroke(int64_t index) const;
};

}  // namespace corvex
