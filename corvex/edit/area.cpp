/*
 * Keeps an area as two lists, the rectangles added and the pieces of the plane still free, so that
 * questions about either side become simple overlap tests. Add must update both.
 */
#include "edit/area.h"

namespace corvex {
namespace {

constexpr double kTolerance = 0.001;

bool Meets(const std::vector<Rect>& rects, const Rect& box) {
  // A box 10 wide is probed at 9.998, so a shared edge is no hit; a line of width 0 is probed at
  // 0.002, so it can hit at all.
  const auto margin = [](double size) { return size > 4 * kTolerance ? -kTolerance : kTolerance; };
  const Rect probe = box.Inflated(margin(box.Width()), margin(box.Height()));
  return std::ranges::any_of(rects, [&](const Rect& rect) { return rect.Overlaps(probe); });
}

std::vector<Rect> Within(const std::vector<Rect>& rects, const Rect& box) {
  std::vector<Rect> parts;
  for (const Rect& rect : rects) {
    if (rect.Overlaps(box)) parts.push_back(rect.Intersected(box));
  }
  return parts;
}

}  // namespace

void Area::Add(const Rect& rect) {
  if (rect.IsEmpty()) return;
  m_inside.push_back(rect);
  std::vector<Rect> rest;
  for (const Rect& free : m_outside) {
    if (!free.Overlaps(rect)) {
      rest.push_back(free);
      continue;
    }
    const Rect hole = free.Intersected(rect);
    // Cutting {2, 2, 4, 4} from {0, 0, 10, 10} leaves two full-width strips, y 0 to 2 and 4 to 10,
    // and two side pieces between them.
    for (const Rect& part :
         {Rect{free.x1, free.y1, free.x2, hole.y1}, Rect{free.x1, hole.y2, free.x2, free.y2},
          Rect{free.x1, hole.y1, hole.x1, hole.y2}, Rect{hole.x2, hole.y1, free.x2, hole.y2}}) {
      if (!part.IsEmpty()) rest.push_back(part);
    }
  }
  m_outside = std::move(rest);
}

void Area::AddAllBut(const std::vector<Rect>& spared) {
  Area opposite;
  for (const Rect& rect : spared) opposite.Add(rect);
  for (const Rect& rect : opposite.m_outside) Add(rect);
}

bool Area::Touches(const Rect& box) const {
  return Meets(m_inside, box);
}

bool Area::Covers(const Rect& box) const {
  // Testing the free pieces lets several rectangles cover a box together.
  return Touches(box) && !Meets(m_outside, box);
}

std::vector<Rect> Area::Inside(const Rect& box) const {
  return Within(m_inside, box);
}

std::vector<Rect> Area::Outside(const Rect& box) const {
  return Within(m_outside, box);
}

}  // namespace corvex
