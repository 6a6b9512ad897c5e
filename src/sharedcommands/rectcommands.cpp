#include "corvex/rect.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterRectCommands(CommandTable& table) {
  table.Add<VLM_RectInit>("rectInit", "x1", "y1", "x2", "y2");
  table.Add<VLM_RectAttach>("Rect.attach", "rect", "obj");
  table.Add<VLM_RectUpdate>("Rect.update", "rect", "obj");
  table.Add<VLM_RectGet>("Rect.get", "rect", Out("x1"), Out("y1"), Out("x2"), Out("y2"));
  table.Add<VLM_RectSet>("Rect.set", "rect", "x1", "y1", "x2", "y2");
  table.Add<VLM_RectWidth>("Rect.width", "rect");
  table.Add<VLM_RectHeight>("Rect.height", "rect");
  table.Add<VLM_RectContains>("Rect.contains", "rect", "x", "y");
  table.Add<VLM_RectIntersectRect>("Rect.intersectRect", "rect", "rect1", "rect2");
  table.Add<VLM_RectNormalize>("Rect.normalize", "rect");
  table.Add<VLM_RectInflate1>("Rect.inflate1", "rect", "amount");
  table.Add<VLM_RectInflate2>("Rect.inflate2", "rect", "x", "y");
}

}  // namespace velmora
