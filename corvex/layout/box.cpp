/*
 * Passes the room left on a page to one box after another and frees each box once it is used up.
 */
#include "layout/box.h"

namespace corvex::flow {

Stack::Stack(Boxes boxes) : m_boxes(std::move(boxes)) {
  std::erase_if(m_boxes, [](const auto& box) { return box->IsDone(); });
  m_heightsAfter.resize(m_boxes.size());
  // Filled from the bottom up: heights of 10, 20 and 30 give 50, 30 and 0.
  for (size_t i = m_boxes.size(); i-- > 1;) m_heightsAfter[i - 1] = m_heightsAfter[i] + m_boxes[i]->Height();
}

double Stack::Place(ContentWriter& sheet, double top, double room) {
  double used = 0;
  for (const size_t first = m_next; !IsDone(); m_boxes[m_next++].reset()) {
    Box& box = *m_boxes[m_next];
    // The first box of each call skips this test, so a box too tall for a page still gets placed.
    if (m_next > first && !Fits(box.Lead(), room - used)) break;
    used += box.Place(sheet, top - used, room - used);
    if (!box.IsDone()) break;
  }
  return used;
}

void FillArea(ContentWriter& sheet, const Rect& area, const Color& color) {
  if (!color.components.empty()) sheet.SetFillColor(color).Fill(Path::Of(area));
}

void DrawBorder(ContentWriter& sheet, const Rect& area, const Border& border) {
  if (border.thickness > 0)
    sheet.SetStrokeColor(border.color).SetLineWidth(border.thickness).Stroke(Path::Of(area));
}

}  // namespace corvex::flow
