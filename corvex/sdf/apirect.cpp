#include "corvex/rect.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

// With the corners in the array's order.
Rect ReadRect(const Obj& array) {
  const std::vector<double> n = array.AsNumbers();
  Require(n.size() >= 4, "A rectangle is an array of four numbers");
  return {n[0], n[1], n[2], n[3]};
}

bool WriteRect(Rect rect, const std::optional<Obj>& array) {
  if (!array) return false;
  const Obj numbers = array->document().NewDirect(rect);  // Refuses them before any is stored.
  for (size_t i = 0; i < 4; ++i) array->SetAt(i, numbers.At(i));
  while (array->size() > 4) array->EraseAt(array->size() - 1);
  return true;
}

}  // namespace

VLM_Exception VLM_RectInit(double x1, double y1, double x2, double y2, VLM_Rect* result) {
  return Serve(
      result, [](Rect r) { return r; }, VLM_Rect{x1, y1, x2, y2});
}

VLM_Exception VLM_RectAttach(VLM_Rect* rect, VLM_Obj obj) {
  const auto attach = [&](Rect& r, const Obj& array) {
    r = ReadRect(array);
    rect->mp_rect = obj;
  };
  return Serve(attach, rect, obj);
}

VLM_Exception VLM_RectUpdate(VLM_Rect* rect, VLM_Obj obj, VLM_Bool* result) {
  return Serve(result, &WriteRect, rect, obj || !rect ? obj : rect->mp_rect);
}

VLM_Exception VLM_RectGet(const VLM_Rect* rect, double* x1, double* y1, double* x2, double* y2) {
  return Serve(
      std::tuple(x1, y1, x2, y2),
      [](Rect r) {
        return std::array{r.x1, r.y1, r.x2, r.y2};
      },
      rect);
}

VLM_Exception VLM_RectSet(VLM_Rect* rect, double x1, double y1, double x2, double y2) {
  return Serve([](Rect& r, Rect value) { r = value; }, rect, VLM_Rect{x1, y1, x2, y2});
}

VLM_Exception VLM_RectWidth(const VLM_Rect* rect, double* result) {
  return Serve(
      result, [](Rect r) { return r.Normalized().Width(); }, rect);
}

VLM_Exception VLM_RectHeight(const VLM_Rect* rect, double* result) {
  return Serve(
      result, [](Rect r) { return r.Normalized().Height(); }, rect);
}

VLM_Exception VLM_RectContains(const VLM_Rect* rect, double x, double y, VLM_Bool* result) {
  return Serve(
      result, [](Rect r, Point p) { return r.Normalized().Contains(p); }, rect, VLM_Point{x, y});
}

VLM_Exception VLM_RectIntersectRect(VLM_Rect* rect, const VLM_Rect* rect1, const VLM_Rect* rect2,
                                    VLM_Bool* result) {
  return Serve(
      result,
      [](Rect& r, Rect a, Rect b) {
        r = a.Normalized().Intersected(b.Normalized());
        return !r.IsEmpty();
      },
      rect, rect1, rect2);
}

VLM_Exception VLM_RectNormalize(VLM_Rect* rect) {
  return Serve([](Rect& r) { r = r.Normalized(); }, rect);
}

VLM_Exception VLM_RectInflate1(VLM_Rect* rect, double amount) {
  return VLM_RectInflate2(rect, amount, amount);
}

VLM_Exception VLM_RectInflate2(VLM_Rect* rect, double x, double y) {
  return Serve([](Rect& r, double dx, double dy) { r = r.Normalized().Inflated(dx, dy); }, rect, x, y);
}
