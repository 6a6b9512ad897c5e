// Pagination takes two steps. The typesetter turns nodes into boxes, whose widths and lines are final. Then
// each page takes from the boxes what it has room for, so nothing is ever laid out twice.
#pragma once

#include "content/contentwriter.h"
#include "layout/node.h"

namespace corvex::flow {

// Whether it fits, rounding aside.
inline bool Fits(double height, double room) {
  return height <= room + 1e-6;
}

// Content that is used up from the top as it is placed.
class Box {
 public:
  virtual ~Box() = default;

  virtual bool IsDone() const = 0;
  // Of all that is left.
  virtual double Height() const = 0;
  // The room that it wants before it begins or goes on; with less it had better wait for the next page.
  virtual double Lead() const = 0;
  // Draws what fits into `room` below `top`, and something even if nothing does. Returns the height taken.
  virtual double Place(ContentWriter& sheet, double top, double room) = 0;
};

using Boxes = std::vector<std::unique_ptr<Box>>;

// Boxes below one another.
class Stack final : public Box {
 public:
  explicit Stack(Boxes boxes);

  bool IsDone() const override { return m_next == m_boxes.size(); }
  double Height() const override { return IsDone() ? 0 : m_boxes[m_next]->Height() + m_heightsAfter[m_next]; }
  double Lead() const override { return IsDone() ? 0 : m_boxes[m_next]->Lead(); }
  double Place(ContentWriter& sheet, double top, double room) override;

 private:
  Boxes m_boxes;
  std::vector<double> m_heightsAfter;
  size_t m_next = 0;
};

// Neither draws anything for a colour without components or a border without thickness.
void FillArea(ContentWriter& sheet, const Rect& area, const Color& color);
// The line is centred on the edge of `area`.
void DrawBorder(ContentWriter& sheet, const Rect& area, const Border& border);

}  // namespace corvex::flow
