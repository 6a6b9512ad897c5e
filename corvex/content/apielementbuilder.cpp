/*
 * Lets C callers make page elements with an ElementBuilder. The functions pack loose numbers into
 * points, boxes and matrices and give Serve a builder method or a small adapter to run. The
 * builder keeps state between calls: the font for later runs, and the path that the drawing calls
 * extend one after the other between VLM_ElementBuilderPathBegin and VLM_ElementBuilderPathEnd.
 * Functions that make an element return it through `result`; those that only extend the path have
 * no result.
 */
#include <numbers>

#include "content/elementbuilder.h"
#include "content/pagecontent.h"
#include "corvex/elementbuilder.h"
#include "graphics/shading.h"
#include "graphics/shapedtext.h"

using namespace corvex;

namespace {

// Callers give angles in degrees and Path takes radians: 90 * kDegree is pi / 2.
constexpr double kDegree = std::numbers::pi / 180;

// Without a target the form is made in the page's own document. The page is checked first because
// both the document and the form are taken from it.
ClientElement& CreateFormOfPage(ElementBuilder& builder, const Page& page, Document* target) {
  Require(page.IsValid(), "The page is not valid");
  return builder.CreateForm(FormOfPage(page, target ? *target : page.document()));
}

// The type is a template argument, so that each instance is a plain function which Serve can call
// with just the C caller's arguments. An empty `properties` means a mark without a dictionary.
template <ElementType kType>
ClientElement& Mark(ElementBuilder& builder, std::string tag, const std::optional<Obj>& properties) {
  return builder.Mark(kType, std::move(tag), properties);
}

// The font is set on the builder and not just on this element, so runs that are created later
// without a font of their own find it there.
ClientElement& BeginTextWithFont(ElementBuilder& builder, const Font& font, double size) {
  builder.SetFont(font, size);
  return builder.BeginText();
}

// The font has to be set first, as CreateRun takes only the text and relies on the builder for the
// rest. It stays set for the runs that follow.
ClientElement& CreateRunWithFont(ElementBuilder& builder, std::string text, const Font& font, double size) {
  builder.SetFont(font, size);
  return builder.CreateRun(std::move(text));
}

// The point is the center and the other two numbers are radii, although the callers below name
// them width and height. A center of (100, 50) with 30 and 20 gives the box from (70, 30) to (130,
// 70), which is 60 wide and 40 high.
VLM_Rect EllipseBox(double x, double y, double radius_x, double radius_y) {
  return {x - radius_x, y - radius_y, x + radius_x, y + radius_y};
}

// For the operations that continue from the current point: lines, curves, closing and arcs to an
// end point. An empty path has no such point. Calls that can start a path use builder.path()
// directly.
Path& BegunPath(ElementBuilder& builder) {
  Require(!builder.path().empty(), "The path has no current point");
  return builder.path();
}

// Both angles are scaled, as `extent` is the angle that the arc covers and not the angle at which
// it ends.
void Arc(ElementBuilder& builder, const Rect& box, double start, double extent) {
  builder.path().Arc(box, start * kDegree, extent * kDegree);
}

// The arc runs from the current point to `end`, so the path must have begun. `rotation` is the
// only angle here; `large` and `sweep` choose among the arcs that fit the same radii and end
// point.
void ArcTo(ElementBuilder& builder, Point radii, double rotation, bool large, bool sweep, Point end) {
  BegunPath(builder).ArcTo(radii, rotation * kDegree, large, sweep, end);
}

}  // namespace

VLM_Exception VLM_ElementBuilderCreate(VLM_ElementBuilder* result) {
  return Serve(result, Make<ElementBuilder>);
}

VLM_Exception VLM_ElementBuilderDestroy(VLM_ElementBuilder b) {
  return ServeDestroy<ElementBuilder>(b);
}

VLM_Exception VLM_ElementBuilderReset(VLM_ElementBuilder b, VLM_GState gs) {
  // The state is optional, and without one Reset gets null. The pointer leads into this lambda's
  // argument and lasts only for the call, so it must not be kept.
  return Serve([](ElementBuilder& builder,
                  const std::optional<GState>& state) { builder.Reset(state ? &*state : nullptr); },
               b, gs);
}

VLM_Exception VLM_ElementBuilderCreateImage(VLM_ElementBuilder b, VLM_Image img, VLM_Element* result) {
  // The empty braces leave the matrix at its default. `auto&` is needed because a lambda would
  // otherwise return a copy of the builder's element instead of a reference to it.
  return Serve(
      result,
      [](ElementBuilder & builder, const Image& image) -> auto& { return builder.CreateImage(image, {}); }, b,
      img);
}

VLM_Exception VLM_ElementBuilderCreateImageFromMatrix(VLM_ElementBuilder b, VLM_Image img,
                                                      const VLM_Matrix2D* mtx, VLM_Element* result) {
  return Serve(result, &ElementBuilder::CreateImage, b, img, mtx);
}

VLM_Exception VLM_ElementBuilderCreateImageScaled(VLM_ElementBuilder b, VLM_Image img, double x, double y,
                                                  double hscale, double vscale, VLM_Element* result) {
  // An image fills the unit square, so the scales are its width and height on the page, and x and
  // y place its corner. With x 72, y 100, hscale 200 and vscale 150 it covers 72 to 272 across and
  // 100 to 250 up.
  return Serve(result, &ElementBuilder::CreateImage, b, img, VLM_Matrix2D{hscale, 0, 0, vscale, x, y});
}

VLM_Exception VLM_ElementBuilderCreateGroupBegin(VLM_ElementBuilder b, VLM_Element* result) {
  return Serve(result, &ElementBuilder::BeginGroup, b);
}

VLM_Exception VLM_ElementBuilderCreateGroupEnd(VLM_ElementBuilder b, VLM_Element* result) {
  return Serve(result, &ElementBuilder::EndGroup, b);
}

VLM_Exception VLM_ElementBuilderCreateShading(VLM_ElementBuilder b, VLM_Shading sh, VLM_Element* result) {
  return Serve(
      result, [](ElementBuilder & builder, const Shading& shading) -> auto& {
        return builder.CreateShading(shading.obj());
      },
      b, sh);
}

VLM_Exception VLM_ElementBuilderCreateFormFromStream(VLM_ElementBuilder b, VLM_Obj form,
                                                     VLM_Element* result) {
  return Serve(result, &ElementBuilder::CreateForm, b, form);
}

VLM_Exception VLM_ElementBuilderCreateFormFromPage(VLM_ElementBuilder b, VLM_Page page, VLM_Element* result) {
  // The null document makes CreateFormOfPage use the document that the page belongs to.
  return VLM_ElementBuilderCreateFormFromDoc(b, page, nullptr, result);
}

// With `doc` given, the form is made for that document, so a page of one file can be drawn in
// another.
VLM_Exception VLM_ElementBuilderCreateFormFromDoc(VLM_ElementBuilder b, VLM_Page page, VLM_PDFDoc doc,
                                                  VLM_Element* result) {
  return Serve(result, CreateFormOfPage, b, page, doc);
}

VLM_Exception VLM_ElementBuilderCreateMarkedContentBeginInlineProperties(VLM_ElementBuilder b,
                                                                         const char* tag,
                                                                         VLM_Element* result) {
  // The null dictionary arrives in Mark as an empty optional.
  return VLM_ElementBuilderCreateMarkedContentBegin(b, tag, nullptr, result);
}

VLM_Exception VLM_ElementBuilderCreateMarkedContentBegin(VLM_ElementBuilder b, const char* tag,
                                                         VLM_Obj property_dict, VLM_Element* result) {
  return Serve(result, Mark<ElementType::kMarkedContentBegin>, b, tag, property_dict);
}

VLM_Exception VLM_ElementBuilderCreateMarkedContentPointInlineProperties(VLM_ElementBuilder b,
                                                                         const char* tag,
                                                                         VLM_Element* result) {
  return VLM_ElementBuilderCreateMarkedContentPoint(b, tag, nullptr, result);
}

VLM_Exception VLM_ElementBuilderCreateMarkedContentPoint(VLM_ElementBuilder b, const char* tag,
                                                         VLM_Obj property_dict, VLM_Element* result) {
  return Serve(result, Mark<ElementType::kMarkedContentPoint>, b, tag, property_dict);
}

// Ends what VLM_ElementBuilderCreateMarkedContentBegin has begun. A marked point stands alone and
// takes no end.
VLM_Exception VLM_ElementBuilderCreateMarkedContentEnd(VLM_ElementBuilder b, VLM_Element* result) {
  return Serve(result, &ElementBuilder::EndMark, b);
}

VLM_Exception VLM_ElementBuilderCreateTextBeginWithFont(VLM_ElementBuilder b, VLM_Font font, double font_sz,
                                                        VLM_Element* result) {
  return Serve(result, BeginTextWithFont, b, font, font_sz);
}

VLM_Exception VLM_ElementBuilderCreateTextBegin(VLM_ElementBuilder b, VLM_Element* result) {
  return Serve(result, &ElementBuilder::BeginText, b);
}

VLM_Exception VLM_ElementBuilderCreateTextEnd(VLM_ElementBuilder b, VLM_Element* result) {
  return Serve(result, &ElementBuilder::EndText, b);
}

// The pointer carries no length, so codes that contain a zero byte, as two-byte codes often do,
// cannot be passed here.
VLM_Exception VLM_ElementBuilderCreateTextRun(VLM_ElementBuilder b, const char* text_data, VLM_Font font,
                                              double font_sz, VLM_Element* result) {
  return Serve(result, CreateRunWithFont, b, text_data, font, font_sz);
}

VLM_Exception VLM_ElementBuilderCreateTextRunUnsigned(VLM_ElementBuilder b, VLM_ByteString text_data,
                                                      VLM_Font font, double font_sz, VLM_Element* result) {
  return Serve(result, CreateRunWithFont, b, text_data, font, font_sz);
}

// Takes no font and so depends on an earlier call that left one in the builder, such as
// VLM_ElementBuilderCreateTextBeginWithFont or a run created with a font.
VLM_Exception VLM_ElementBuilderCreateNewTextRun(VLM_ElementBuilder b, const char* text_data,
                                                 VLM_Element* result) {
  return Serve(result, &ElementBuilder::CreateRun, b, text_data);
}

VLM_Exception VLM_ElementBuilderCreateNewTextRunUnsigned(VLM_ElementBuilder b, VLM_ByteString text_data,
                                                         VLM_Element* result) {
  return Serve(result, &ElementBuilder::CreateRun, b, text_data);
}

VLM_Exception VLM_ElementBuilderCreateUnicodeTextRun(VLM_ElementBuilder b, VLM_UString text_data,
                                                     VLM_Element* result) {
  return Serve(result, &ElementBuilder::CreateRun, b, text_data);
}

VLM_Exception VLM_ElementBuilderCreateShapedTextRun(VLM_ElementBuilder b, VLM_ShapedText text_data,
                                                    VLM_Element* result) {
  return Serve(result, &ElementBuilder::CreateShapedRun, b, text_data);
}

VLM_Exception VLM_ElementBuilderCreateTextNewLineWithOffset(VLM_ElementBuilder b, double dx, double dy,
                                                            VLM_Element* result) {
  return Serve(
      result, [](ElementBuilder & builder, Point offset) -> auto& { return builder.NewLine(offset); }, b,
      VLM_Point{dx, dy});
}

VLM_Exception VLM_ElementBuilderCreateTextNewLine(VLM_ElementBuilder b, VLM_Element* result) {
  return Serve(
      result, [](ElementBuilder & builder) -> auto& { return builder.NewLine({}); }, b);
}

VLM_Exception VLM_ElementBuilderCreatePath(VLM_ElementBuilder b, VLM_NumberList points_list,
                                           VLM_Bytes buf_seg_types, VLM_Element* result) {
  return Serve(
      result, [](ElementBuilder & builder, const std::vector<double>& coordinates, ByteView codes) -> auto& {
        // Types and coordinates come as two separate lists, converted by the same functions as in
        // VLM_ElementSetPathTypes and VLM_ElementSetPathPoints. Each point takes two numbers, so a
        // triangle's three corners are six.
        return builder.CreatePath({SegmentsOf(codes), PointsOf(coordinates)});
      },
      b, points_list, buf_seg_types);
}

// Fills a Path of its own and makes an element of it at once, whereas VLM_ElementBuilderRect adds
// to the path under construction and returns no element.
VLM_Exception VLM_ElementBuilderCreateRect(VLM_ElementBuilder b, double x, double y, double width,
                                           double height, VLM_Element* result) {
  return Serve(
      result, [](ElementBuilder & builder, Point corner, Point size) -> auto& {
        return builder.CreatePath(Path().AddRect(corner, size));
      },
      b, VLM_Point{x, y}, VLM_Point{width, height});
}

VLM_Exception VLM_ElementBuilderCreateEllipse(VLM_ElementBuilder b, double x, double y, double width,
                                              double height, VLM_Element* result) {
  return Serve(
      result, [](ElementBuilder & builder, const Rect& box) -> auto& {
        return builder.CreatePath(Path().AddEllipse(box));
      },
      b, EllipseBox(x, y, width, height));
}

// Begins the path that the calls below extend. No element exists until VLM_ElementBuilderPathEnd
// makes one from all that was added.
VLM_Exception VLM_ElementBuilderPathBegin(VLM_ElementBuilder b) {
  return Serve(&ElementBuilder::BeginPath, b);
}

VLM_Exception VLM_ElementBuilderPathEnd(VLM_ElementBuilder b, VLM_Element* result) {
  return Serve(result, &ElementBuilder::EndPath, b);
}

// Needs no current point, so a rectangle may be the first thing in a path. The second point holds
// the size, not the opposite corner.
VLM_Exception VLM_ElementBuilderRect(VLM_ElementBuilder b, double x, double y, double width, double height) {
  return Serve(
      [](ElementBuilder& builder, Point corner, Point size) { builder.path().AddRect(corner, size); }, b,
      VLM_Point{x, y}, VLM_Point{width, height});
}

VLM_Exception VLM_ElementBuilderEllipse(VLM_ElementBuilder b, double x, double y, double width,
                                        double height) {
  return Serve([](ElementBuilder& builder, const Rect& box) { builder.path().AddEllipse(box); }, b,
               EllipseBox(x, y, width, height));
}

// Goes around BegunPath because a move is what gives an empty path its current point; the line and
// curve calls below depend on one.
VLM_Exception VLM_ElementBuilderMoveTo(VLM_ElementBuilder b, double x, double y) {
  return Serve([](ElementBuilder& builder, Point p) { builder.path().MoveTo(p); }, b, VLM_Point{x, y});
}

VLM_Exception VLM_ElementBuilderLineTo(VLM_ElementBuilder b, double x, double y) {
  return Serve([](ElementBuilder& builder, Point p) { BegunPath(builder).LineTo(p); }, b, VLM_Point{x, y});
}

VLM_Exception VLM_ElementBuilderCurveTo(VLM_ElementBuilder b, double cx1, double cy1, double cx2, double cy2,
                                        double x2, double y2) {
  // The first two points are the control points and the third is where the curve ends. It starts
  // at the current point, which is why none is passed.
  return Serve([](ElementBuilder& builder, Point first, Point second,
                  Point end) { BegunPath(builder).CurveTo(first, second, end); },
               b, VLM_Point{cx1, cy1}, VLM_Point{cx2, cy2}, VLM_Point{x2, y2});
}

VLM_Exception VLM_ElementBuilderClosePath(VLM_ElementBuilder b) {
  return Serve([](ElementBuilder& builder) { BegunPath(builder).Close(); }, b);
}

VLM_Exception VLM_ElementBuilderArcTo(VLM_ElementBuilder b, double x, double y, double width, double height,
                                      double start, double extent) {
  // Here x and y are a corner and width and height the full size of the box, unlike in the ellipse
  // functions: 0, 0, 100 and 50 give a box 100 wide. The path may still be empty, since the box
  // and the angles alone fix where the arc starts.
  return Serve(Arc, b, VLM_Rect{x, y, x + width, y + height}, start, extent);
}

VLM_Exception VLM_ElementBuilderArcTo2(VLM_ElementBuilder b, double xr, double yr, double rx, VLM_Bool large,
                                       VLM_Bool sweep, double end_x, double end_y) {
  // `xr` and `yr` are the radii, while `rx` is the rotation in degrees that ArcTo turns into
  // radians.
  return Serve(ArcTo, b, VLM_Point{xr, yr}, rx, large, sweep, VLM_Point{end_x, end_y});
}
