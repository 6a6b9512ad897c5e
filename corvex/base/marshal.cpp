/*
 * Turns flat arguments into C++ values and results into flat records, and resolves handles to
 * resources. Points, quads, rectangles and matrices are refused if a number in them is not finite,
 * while dates are copied as they come. Text and bytes going out need an owner that outlives the
 * call: a buffer of the thread, or an object handed to the client.
 */
#include "base/marshal.h"

#include <cmath>

namespace corvex {

void FailHandle(AnyHandle handle) {
  std::string_view kind = handle.signature;
  // A signature that ends in `VLM_Page_*]` leaves `Page_*]` here, and the cut at the underscore
  // leaves `Page`.
  kind.remove_prefix(kind.rfind("VLM_") + 4);
  kind = kind.substr(0, kind.find('_'));
  const char* given = !handle.id                ? "the null handle"
                      : FindResource(handle.id) ? "a handle of another kind"
                                                : "a handle that is unknown or has ended";
  Fail("Expected a handle of kind ", kind, ", but got ", given);
}

Resource& ResolveResource(AnyHandle handle) {
  const std::shared_ptr<Resource> resource = ResolveUnlocked<Resource>(handle);
  // The local pointer ends with this function, so the returned reference relies on the call
  // keeping the resource.
  Call::Keep(resource);
  resource->Hold();
  return *resource;
}

double RequireFinite(double number) {
  Require(std::isfinite(number), "A number is not finite");
  return number;
}

std::string_view Marshal<std::string_view>::From(const char* text) {
  Require(text, "A text is needed where null was given");
  return text;
}

std::string_view Marshal<std::string_view>::From(VLM_UString text) {
  Require(text, "A text is needed where null was given");
  return text->text;
}

void Marshal<std::string>::To(const char*& out, std::string text) {
  // The client gets a bare pointer with nothing to free, so the text lives here until the thread's
  // next result of this kind.
  thread_local std::string t_text;
  t_text = std::move(text);
  // A C string ends at its first null character: without this, `a\0b` would read as `a`, whereas
  // now it arrives as `ab`.
  std::erase(t_text, '\0');
  out = t_text.c_str();
}

void Marshal<std::string>::To(VLM_UString& out, std::string text) {
  std::erase(text, '\0');
  out = new VLM_UString_{std::move(text)};
}

void Marshal<std::string>::To(VLM_Bytes& out, std::string bytes) {
  auto* owner = new ListOwner<std::string>;
  // The move comes before data() is read, as a short string may keep its characters inside the
  // object itself.
  owner->items = std::move(bytes);
  out = {reinterpret_cast<const uint8_t*>(owner->items.data()), owner->items.size(), owner};
}

Point Marshal<Point>::From(const VLM_Point& p) {
  return {RequireFinite(p.x), RequireFinite(p.y)};
}

void Marshal<Point>::To(VLM_Point& out, const Point& p) {
  out = {p.x, p.y};
}

Quad Marshal<Quad>::From(const VLM_QuadPoint& q) {
  const auto corner = Marshal<Point>::From;
  return {{corner({q.p1x, q.p1y}), corner({q.p2x, q.p2y}), corner({q.p3x, q.p3y}), corner({q.p4x, q.p4y})}};
}

void Marshal<Quad>::To(VLM_QuadPoint& out, const Quad& quad) {
  const auto& [p1, p2, p3, p4] = quad.corners;
  out = {p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y};
}

Rect Marshal<Rect>::From(const VLM_Rect& r) {
  return {RequireFinite(r.x1), RequireFinite(r.y1), RequireFinite(r.x2), RequireFinite(r.y2)};
}

void Marshal<Rect>::To(VLM_Rect& out, const Rect& r) {
  out = {r.x1, r.y1, r.x2, r.y2, out.mp_rect};
}

Matrix Marshal<Matrix>::From(const VLM_Matrix2D& m) {
  for (double number : {m.m_a, m.m_b, m.m_c, m.m_d, m.m_h, m.m_v}) RequireFinite(number);
  return {m.m_a, m.m_b, m.m_c, m.m_d, m.m_h, m.m_v};
}

void Marshal<Matrix>::To(VLM_Matrix2D& out, const Matrix& m) {
  out = {m.a, m.b, m.c, m.d, m.h, m.v};
}

Date Marshal<Date>::From(const VLM_Date& d) {
  return {d.year,    d.month,     d.day, d.hour, d.minute, d.second, static_cast<char>(d.UT),
          d.UT_hour, d.UT_minutes};
}

void Marshal<Date>::To(VLM_Date& out, const Date& d) {
  const auto byte = [](int value) { return static_cast<int8_t>(value); };
  out = {static_cast<uint16_t>(d.year),
         byte(d.month),
         byte(d.day),
         byte(d.hour),
         byte(d.minute),
         byte(d.second),
         byte(d.zone),
         byte(d.zone_hours),
         byte(d.zone_minutes),
         out.mp_obj};
}

Color Marshal<Color>::From(const VLM_ColorPt& color) {
  // A count of -1 gives no components, and one above VLM_MAX_COLORANTS is cut to it, so the copy
  // stays within the array.
  return {{color.components, color.components + std::clamp<int>(color.count, 0, VLM_MAX_COLORANTS)}};
}

// A colour point always has room for the four components that VLM_ColorPtSet writes.
void Marshal<Color>::To(VLM_ColorPt& out, const Color& color) {
  Require(color.components.size() <= VLM_MAX_COLORANTS, "The colour has too many components");
  // Three components give a count of 4, with the fourth zero, since the braces clear what the copy
  // does not fill.
  out = {std::max(4, static_cast<int32_t>(color.components.size()))};
  std::ranges::copy(color.components, out.components);
}

}  // namespace corvex
