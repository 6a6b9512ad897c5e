/*
 * Lets C callers read and change one element of a page's content. Each function gives Serve a
 * small function, whose parameter type decides what the handle becomes: Element for plain reads,
 * ClientElement where an image is needed or the element is edited through it. Image queries go
 * through ToImage and path edits through AsPath. A path's segment types and its coordinates are
 * read and set by separate calls.
 */
#include <cstring>

#include "base/iterator.h"
#include "content/clientelement.h"
#include "corvex/element.h"
#include "graphics/shading.h"
#include "sdf/filter.h"

using namespace corvex;

template <>
struct corvex::Marshal<Glyph> {
  // The struct is assigned as a whole first, which clears char_data, and ToFlat fills that
  // afterwards; in the other order the assignment would wipe it.
  static void To(VLM_CharData& out, const Glyph& glyph) {
    out = {glyph.code, glyph.origin.x, glyph.origin.y, {}, static_cast<int32_t>(glyph.bytes.size())};
    ToFlat(out.char_data, glyph.bytes);
  }
};

namespace {

// Gives the object of an image or a form, and an empty Obj for any other element.
Obj XObjectOf(ClientElement& held) {
  if (held.element.IsImage()) return held.ToImage().obj();
  return held.element.type == ElementType::kForm ? held.element.object : Obj();
}

FillRule RuleOf(bool winding) {
  return winding ? FillRule::kNonZero : FillRule::kEvenOdd;
}

// The number of segments serves as the number of bytes, so a segment has to stay one byte wide.
Bytes SegmentCodes(const Path& path) {
  return {reinterpret_cast<const char*>(path.segments.data()), path.segments.size()};
}

// Copies the points as they lie in memory, so a change to the layout of Point would change what
// callers receive. SetPathPoints reads its input as doubles in a row.
Bytes PackedCoordinates(const Path& path) {
  return {reinterpret_cast<const char*>(path.points.data()), path.points.size() * sizeof(Point)};
}

// Types and points are set one after the other, so whether they match is checked when the path is used.
void SetPathTypes(ClientElement& held, std::string_view codes, size_t count) {
  // A count below the number of codes is fine, and the rest is ignored; a larger one would promise
  // segments that were not given.
  Require(count <= codes.size(), "The count exceeds the segment types");
  held.AsPath().path.segments = SegmentsOf(codes.substr(0, count));
}

void SetPathPoints(ClientElement& held, ByteView packed, size_t count) {
  // The count is of doubles, not of points, so three points need a count of 6. Dividing the
  // buffer's size, rather than multiplying the count, cannot overflow; 20 bytes hold 2 doubles.
  Require(count <= packed.size() / sizeof(double), "The count exceeds the buffer");
  std::vector<double> coordinates(count);
  for (size_t i = 0; i < count; ++i) {
    // Copied bytewise because the caller's buffer need not be aligned for doubles.
    std::memcpy(&coordinates[i], &packed[i * sizeof(double)], sizeof(double));
    RequireFinite(coordinates[i]);
  }
  // Assigned only after every number has been checked, so a NaN or an infinity leaves the old
  // points in place.
  held.AsPath().path.points = PointsOf(coordinates);
}

// An image's own Intent entry takes precedence over the intent of the graphics state.
RenderingIntent IntentOf(ClientElement& held) {
  const Image image = held.ToImage();
  return image.obj()["Intent"] ? image.intent() : held.element.state.renderingIntent;
}

// Looks only at the first piece, in front of which the adjustment stands; a run without pieces has
// none.
double AdjustmentOf(const Element& element) {
  return element.text.pieces.empty() ? 0 : element.text.pieces[0].adjustment;
}

// Measures from where the first piece starts: the adjustment in front of it moves the run but is
// no part of its length, so its offset is subtracted. Adjustments of later pieces stay in.
// Length() drops the direction.
double TextLength(const Element& element) {
  return (element.text.Advance(element.state) - AdjustmentOffset(AdjustmentOf(element), element.state))
      .Length();
}

// The counterpart of AdjustmentOf. A run that has no pieces yet gets an empty one to carry the
// number.
void SetAdjustment(Element& element, double adjustment) {
  Require(element.type == ElementType::kText, "The element is not a text run");
  if (element.text.pieces.empty()) element.text.pieces.emplace_back();
  element.text.pieces[0].adjustment = adjustment;
}

// The flag has to be set with the matrix, or VLM_ElementHasTextMatrix would not report the new
// one.
void SetTextMatrix(ClientElement& held, const Matrix& matrix) {
  TextRun& text = held.AsText().text;
  text.matrix = matrix;
  text.hasMatrix = true;
}

// Setting an offset on any other element is an error, whereas VLM_ElementGetNewTextLineOffset
// answers zero for it.
void SetLineOffset(Element& element, Point offset) {
  Require(element.type == ElementType::kTextNewLine, "The element is not a new line");
  element.lineOffset = offset;
}

}  // namespace

// Callers get the enumerator's number, so renumbering ElementType would change this interface.
VLM_Exception VLM_ElementGetType(VLM_Element e, int32_t* result) {
  return Serve(
      result, [](const Element& element) { return element.type; }, e);
}

VLM_Exception VLM_ElementGetGState(VLM_Element e, VLM_GState* result) {
  return Serve(result, &ClientElement::state, e);
}

VLM_Exception VLM_ElementGetCTM(VLM_Element e, VLM_Matrix2D* result) {
  return Serve(
      result, [](const Element& element) { return element.state.transform; }, e);
}

VLM_Exception VLM_ElementGetStructMCID(VLM_Element e, int32_t* result) {
  return Serve(
      result, [](const Element& element) { return element.id.mcid; }, e);
}

VLM_Exception VLM_ElementIsOCVisible(VLM_Element e, VLM_Bool* result) {
  return Serve(
      result, [](const Element& element) { return element.visible; }, e);
}

VLM_Exception VLM_ElementGetBBox(VLM_Element e, VLM_Rect* result) {
  return Serve(result, &Element::Bounds, e);
}

VLM_Exception VLM_ElementGetXObject(VLM_Element e, VLM_Obj* result) {
  return Serve(result, XObjectOf, e);
}

VLM_Exception VLM_ElementGetShading(VLM_Element e, VLM_Shading* result) {
  return Serve(
      result,
      [](const Element& element) {
        // The type is tested before a Shading is made, since the object of another element, such
        // as a form, is not a shading. The empty optional stands for no result.
        return element.type == ElementType::kShading ? std::optional(Shading(element.object)) : std::nullopt;
      },
      e);
}

VLM_Exception VLM_ElementGetMCPropertyDict(VLM_Element e, VLM_Obj* result) {
  return Serve(result, &ClientElement::Properties, e);
}

VLM_Exception VLM_ElementGetMCTag(VLM_Element e, VLM_Obj* result) {
  return Serve(result, &ClientElement::Tag, e);
}

// This and the four queries after it read the painting fields of whatever element they get; only
// the setters go through AsPath.
VLM_Exception VLM_ElementIsClippingPath(VLM_Element e, VLM_Bool* result) {
  return Serve(
      result, [](const Element& element) { return element.painting.clip; }, e);
}

VLM_Exception VLM_ElementIsStroked(VLM_Element e, VLM_Bool* result) {
  return Serve(
      result, [](const Element& element) { return element.painting.stroke; }, e);
}

VLM_Exception VLM_ElementIsFilled(VLM_Element e, VLM_Bool* result) {
  return Serve(
      result, [](const Element& element) { return element.painting.fill; }, e);
}

VLM_Exception VLM_ElementIsWindingFill(VLM_Element e, VLM_Bool* result) {
  return Serve(
      result, [](const Element& element) { return element.painting.fillRule == FillRule::kNonZero; }, e);
}

VLM_Exception VLM_ElementIsClipWindingFill(VLM_Element e, VLM_Bool* result) {
  return Serve(
      result, [](const Element& element) { return element.painting.clipRule == FillRule::kNonZero; }, e);
}

// Each of the five setters changes one field of `painting` and leaves the others alone, so stroke,
// fill and clip can be combined freely and set in any order.
VLM_Exception VLM_ElementSetPathClip(VLM_Element e, VLM_Bool clip) {
  return Serve([](ClientElement& held, bool on) { held.AsPath().painting.clip = on; }, e, clip);
}

VLM_Exception VLM_ElementSetPathStroke(VLM_Element e, VLM_Bool stroke) {
  return Serve([](ClientElement& held, bool on) { held.AsPath().painting.stroke = on; }, e, stroke);
}

VLM_Exception VLM_ElementSetPathFill(VLM_Element e, VLM_Bool fill) {
  return Serve([](ClientElement& held, bool on) { held.AsPath().painting.fill = on; }, e, fill);
}

VLM_Exception VLM_ElementSetWindingFill(VLM_Element e, VLM_Bool winding_rule) {
  return Serve([](ClientElement& held, bool winding) { held.AsPath().painting.fillRule = RuleOf(winding); },
               e, winding_rule);
}

VLM_Exception VLM_ElementSetClipWindingFill(VLM_Element e, VLM_Bool winding_rule) {
  return Serve([](ClientElement& held, bool winding) { held.AsPath().painting.clipRule = RuleOf(winding); },
               e, winding_rule);
}

// Gives the types without the points. A caller needs VLM_ElementGetPathPoints as well to rebuild
// the path.
VLM_Exception VLM_ElementGetPathTypes(VLM_Element e, VLM_Bytes* result) {
  return Serve(
      result, [](const Element& element) { return SegmentCodes(element.path); }, e);
}

VLM_Exception VLM_ElementGetPathPoints(VLM_Element e, VLM_Bytes* result) {
  return Serve(
      result, [](const Element& element) { return PackedCoordinates(element.path); }, e);
}

VLM_Exception VLM_ElementSetPathTypes(VLM_Element e, const char* in_seg_types, int32_t count) {
  return Serve(SetPathTypes, e, in_seg_types, count);
}

// `buf_count` is the number of doubles in the buffer, neither its bytes nor its points.
VLM_Exception VLM_ElementSetPathPoints(VLM_Element e, VLM_Bytes buf_in_points, int32_t buf_count) {
  return Serve(SetPathPoints, e, buf_in_points, buf_count);
}

// Hands out the samples as Samples() gives them, whereas the two functions that create RGB and
// RGBA filters convert the image first.
VLM_Exception VLM_ElementGetImageData(VLM_Element e, VLM_Filter* result) {
  return Serve(
      result, [](ClientElement& held) { return Filter::FromBytes(held.ToImage().Samples()); }, e);
}

// The size is clamped because the result is a signed 32-bit number. An image of 30000 by 30000
// pixels at 3 bytes each has 2,700,000,000 bytes and is reported as 2,147,483,647, not as a
// negative number. It comes from the layout, without asking for the samples.
VLM_Exception VLM_ElementGetImageDataSize(VLM_Element e, int32_t* result) {
  return Serve(
      result,
      [](ClientElement& held) { return std::min<size_t>(held.ToImage().Layout().TotalBytes(), INT32_MAX); },
      e);
}

VLM_Exception VLM_ElementGetImageColorSpace(VLM_Element e, VLM_ColorSpace* result) {
  return Serve(
      result, [](ClientElement& held) { return held.ToImage().Layout().space; }, e);
}

VLM_Exception VLM_ElementGetImageWidth(VLM_Element e, int32_t* result) {
  return Serve(
      result, [](ClientElement& held) { return held.ToImage().width(); }, e);
}

VLM_Exception VLM_ElementGetImageHeight(VLM_Element e, int32_t* result) {
  return Serve(
      result, [](ClientElement& held) { return held.ToImage().height(); }, e);
}

VLM_Exception VLM_ElementGetDecodeArray(VLM_Element e, VLM_Obj* result) {
  return Serve(
      result, [](ClientElement& held) { return held.ToImage().obj()["Decode"]; }, e);
}

VLM_Exception VLM_ElementGetBitsPerComponent(VLM_Element e, int32_t* result) {
  return Serve(
      result, [](ClientElement& held) { return held.ToImage().Layout().bits; }, e);
}

VLM_Exception VLM_ElementGetComponentNum(VLM_Element e, int32_t* result) {
  return Serve(
      result,
      [](ClientElement& held) {
        // The layout's color space is optional. Without one the image counts as gray, so the
        // answer is 1.
        return held.ToImage().Layout().space.value_or(ColorSpace::Gray()).components();
      },
      e);
}

VLM_Exception VLM_ElementIsImageMask(VLM_Element e, VLM_Bool* result) {
  // IsImage is tested first, so an element of another type answers false and never gets to
  // ToImage.
  return Serve(
      result, [](ClientElement& held) { return held.element.IsImage() && held.ToImage().IsStencil(); }, e);
}

VLM_Exception VLM_ElementIsImageInterpolate(VLM_Element e, VLM_Bool* result) {
  return Serve(
      result,
      [](ClientElement& held) {
        // Guarded like the stencil query above. The functions for the Decode and Mask entries have
        // no such test and call ToImage at once.
        return held.element.IsImage() && held.ToImage().obj()["Interpolate"].AsBool();
      },
      e);
}

VLM_Exception VLM_ElementGetMask(VLM_Element e, VLM_Obj* result) {
  return Serve(
      result, [](ClientElement& held) { return held.ToImage().obj()["Mask"]; }, e);
}

VLM_Exception VLM_ElementGetImageRenderingIntent(VLM_Element e, int32_t* result) {
  return Serve(result, IntentOf, e);
}

// The whole image is converted before the filter is made, so the filter reads from finished bytes
// and the cost falls on this call.
VLM_Exception VLM_FilterCreateImage2RGBFromElement(VLM_Element elem, VLM_Filter* result) {
  return Serve(
      result, [](ClientElement& held) { return Filter::FromBytes(held.ToImage().ToRgb().samples); }, elem);
}

VLM_Exception VLM_FilterCreateImage2RGBAFromElement(VLM_Element elem, VLM_Bool premultiply,
                                                    VLM_Filter* result) {
  return Serve(
      result,
      [](ClientElement& held, bool multiply) {
        return Filter::FromBytes(held.ToImage().ToRgba(multiply).samples);
      },
      elem, premultiply);
}

VLM_Exception VLM_ElementGetTextString(VLM_Element e, VLM_UString* result) {
  return Serve(result, &Element::TextString, e);
}

VLM_Exception VLM_ElementGetTextData(VLM_Element e, VLM_Bytes* result) {
  return Serve(
      result, [](const Element& element) { return element.text.Codes(); }, e);
}

// Reads the matrix whether or not the run has set one; VLM_ElementHasTextMatrix tells the two
// cases apart.
VLM_Exception VLM_ElementGetTextMatrix(VLM_Element e, VLM_Matrix2D* result) {
  return Serve(
      result, [](const Element& element) { return element.text.matrix; }, e);
}

VLM_Exception VLM_ElementHasTextMatrix(VLM_Element e, VLM_Bool* result) {
  return Serve(
      result, [](const Element& element) { return element.text.hasMatrix; }, e);
}

// The glyphs are handed out as VLM_CharData, the form that Marshal<Glyph> at the top gives them.
VLM_Exception VLM_ElementGetCharIterator(VLM_Element e, VLM_Iterator* result) {
  return Serve(
      result, [](const Element& element) { return Iterate<VLM_CharData>(element.Glyphs()); }, e);
}

VLM_Exception VLM_ElementGetTextLength(VLM_Element e, double* result) {
  return Serve(result, TextLength, e);
}

VLM_Exception VLM_ElementGetPosAdjustment(VLM_Element e, double* result) {
  return Serve(result, AdjustmentOf, e);
}

VLM_Exception VLM_ElementGetNewTextLineOffset(VLM_Element e, VLM_Point* result) {
  return Serve(
      result,
      [](const Element& element) {
        // Any other element answers with a zero offset, not with an error.
        return element.type == ElementType::kTextNewLine ? element.LineOffset() : Point{};
      },
      e);
}

VLM_Exception VLM_ElementSetTextData(VLM_Element e, VLM_Bytes buf_text_data) {
  return Serve(&ClientElement::SetCodes, e, buf_text_data);
}

VLM_Exception VLM_ElementSetTextMatrix(VLM_Element e, const VLM_Matrix2D* mtx) {
  return Serve(SetTextMatrix, e, mtx);
}

VLM_Exception VLM_ElementSetTextMatrixEntries(VLM_Element e, double a, double b, double c, double d, double h,
                                              double v) {
  // Packs the six numbers into the struct that VLM_ElementSetTextMatrix takes, so both functions
  // share one conversion and one setter. `h` and `v` are the translation.
  return Serve(SetTextMatrix, e, VLM_Matrix2D{a, b, c, d, h, v});
}

VLM_Exception VLM_ElementSetPosAdjustment(VLM_Element e, double adjust) {
  return Serve(SetAdjustment, e, adjust);
}

// Metrics are measured whenever they are asked for, so they are never out of date.
VLM_Exception VLM_ElementUpdateTextMetrics(VLM_Element e) {
  // The empty function still takes an Element, so the handle is converted as in the other calls.
  return Serve([](const Element&) {}, e);
}

VLM_Exception VLM_ElementSetNewTextLineOffset(VLM_Element e, double dx, double dy) {
  return Serve(SetLineOffset, e, VLM_Point{dx, dy});
}
