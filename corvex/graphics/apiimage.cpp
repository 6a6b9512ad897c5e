/*
 * Exports images through a C interface: their creation, queries of their entries and layout, their
 * masks, and their export to files and filters. Most creators are templates over the source of the
 * bytes, and BytesOf reduces a buffer or a filter to one view, so the exported variants of a
 * creator differ mainly in the template argument. Exports mirror this, with Deliver choosing
 * between a path and a writer by overload. The helpers also deal with hints and colour spaces that
 * the caller leaves out, before Image sees them.
 */
#include "base/files.h"
#include "corvex/image.h"
#include "graphics/image.h"
#include "sdf/entry.h"
#include "sdf/filter.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

using Hints = const std::optional<Obj>&;
using Space = const std::optional<ColorSpace>&;

// Without hints, FromHints gets an empty Obj, so the choice of a default is left to it.
ImageEncoding EncodingFor(Hints hints) {
  return ImageEncoding::FromHints(hints.value_or(Obj()));
}

// The creators take their data from a buffer or from a filter.
ByteView BytesOf(ByteView buffer) {
  return buffer;
}

// Takes part only for types with a bytes member, so a plain buffer goes to the overload above. The
// view refers to what the stream holds and must not be used once the stream is gone.
ByteView BytesOf(const auto& stream) requires requires {
  stream.bytes;
}
{ return stream.bytes; }

template <class Data>
Image FromFile(Document& document, const Data& file, Hints hints) {
  return Image::FromFile(document, BytesOf(file), EncodingFor(hints));
}

// The samples are bare, so the caller has to give their layout. Without a space they count as RGB,
// with three components to a pixel; gray or CMYK samples need theirs given.
template <class Data>
Image FromSamples(Document& document, const Data& data, int width, int height, int bits, Space space,
                  Hints hints) {
  return Image::FromSamples(document, BytesOf(data), {width, height, bits, space.value_or(ColorSpace::Rgb())},
                            EncodingFor(hints));
}

// The absent space is what tells a stencil from a picture of 1 bit. It has to go straight to
// Image, since FromSamples above would put RGB in its place.
template <class Data>
Image Stencil(Document& document, const Data& data, int width, int height, Hints hints) {
  return Image::FromSamples(document, BytesOf(data), {width, height, 1, std::nullopt}, EncodingFor(hints));
}

// The space is fixed to gray, so the RGB default of FromSamples never applies and each pixel has
// one component, at the depth the caller gives.
template <class Data>
Image SoftMask(Document& document, const Data& data, int width, int height, int bits, Hints hints) {
  return FromSamples(document, data, width, height, bits, ColorSpace::Gray(), hints);
}

// The data are already encoded in the given format, so there are no hints for an encoder. The
// layout has to describe what they decode to, again with RGB if no space is given.
template <class Data>
Image FromEncoded(Document& document, const Data& data, int width, int height, int bits, Space space,
                  Image::InputFormat format) {
  return Image::FromEncoded(document, BytesOf(data), {width, height, bits, space.value_or(ColorSpace::Rgb())},
                            format);
}

// A stencil has no space and counts as one component.
size_t CountComponents(const Image& image) {
  const std::optional<ColorSpace> space = image.Layout().space;
  return space ? space->components() : 1;
}

// An export goes to a path or through a writer, a piece at a time as it is encoded.
void Deliver(const std::string& path, const auto& encode) {
  FileWriter file(path);
  encode([&](ByteView piece) { file.Write(piece); });
  // Reached only if the encoding ends without an exception, so an export that fails midway is not
  // committed.
  file.Commit();
}

// A writer has no commit: the pieces go out as they come, and those sent before a failure are not
// taken back here.
void Deliver(const FilterOutput& output, const auto& encode) {
  encode([&](ByteView piece) { output.Write(piece); });
}

template <class Target>
ImageFileType Export(const Image& image, const Target& target) {
  // Set inside the callback, so Deliver has to run encode before it returns, as both overloads do.
  // One that skipped it would leave the value unset.
  ImageFileType type;
  Deliver(target, [&](const ByteSink& sink) { type = image.Export(sink); });
  return type;
}

template <class Target>
void ExportAsPng(const Image& image, const Target& target) {
  Deliver(target, [&](const ByteSink& sink) { image.ExportAsPng(sink); });
}

template <class Target>
void ExportAsTiff(const Image& image, const Target& target) {
  Deliver(target, [&](const ByteSink& sink) { image.ExportAsTiff(sink); });
}

// The whole image is converted before the filter is made, so the cost and a failure of the
// conversion fall on the creation and not on the first read.
FilterPtr RgbFilter(const Image& image) {
  return Filter::FromBytes(image.ToRgb().samples, "Image2RGB");
}

// The choice to premultiply is made once for the whole filter; a caller who needs both forms has
// to create two.
FilterPtr RgbaFilter(const Image& image, bool premultiply) {
  return Filter::FromBytes(image.ToRgba(premultiply).samples, "Image2RGBA");
}

constexpr Entry<bool> kInterpolate{"Interpolate"};
// These are read as objects, not as images, since a Mask entry may be a stream or an array of
// colour ranges.
constexpr ObjEntry kDecode{"Decode"}, kMask{"Mask"}, kSoftMask{"SMask"};

}  // namespace

VLM_Exception VLM_ImageCreateFromFile(VLM_PDFDoc doc, VLM_UString filename, VLM_Obj encoder_hints,
                                      VLM_Image* result) {
  return Serve(
      result,
      [](Document& document, const std::string& path, Hints hints) {
        // What ReadFile returns is a temporary that lives until FromFile is done, which is long
        // enough for the view that BytesOf takes of it.
        return FromFile(document, ReadFile(path), hints);
      },
      doc, filename, encoder_hints);
}

VLM_Exception VLM_ImageCreateFromMemory2(VLM_PDFDoc doc, VLM_Bytes buf, VLM_Obj encoder_hints,
                                         VLM_Image* result) {
  return Serve(result, FromFile<ByteView>, doc, buf, encoder_hints);
}

// This takes a VLM_Filter as TakenFilterData, while the other stream creators take a
// VLM_FilterReader as FilterData.
VLM_Exception VLM_ImageCreateFromStream2(VLM_PDFDoc doc, VLM_Filter no_own_image_data, VLM_Obj encoder_hints,
                                         VLM_Image* result) {
  return Serve(result, FromFile<TakenFilterData>, doc, no_own_image_data, encoder_hints);
}

VLM_Exception VLM_ImageCreateFromMemory(VLM_PDFDoc doc, VLM_Bytes buf, int32_t width, int32_t height,
                                        int32_t bpc, VLM_ColorSpace color_space, VLM_Obj encoder_hints,
                                        VLM_Image* result) {
  return Serve(result, FromSamples<ByteView>, doc, buf, width, height, bpc, color_space, encoder_hints);
}

VLM_Exception VLM_ImageCreateFromStream(VLM_PDFDoc doc, VLM_FilterReader image_data, int32_t width,
                                        int32_t height, int32_t bpc, VLM_ColorSpace color_space,
                                        VLM_Obj encoder_hints, VLM_Image* result) {
  return Serve(result, FromSamples<FilterData>, doc, image_data, width, height, bpc, color_space,
               encoder_hints);
}

VLM_Exception VLM_ImageCreateImageMask(VLM_PDFDoc doc, VLM_Bytes buf, int32_t width, int32_t height,
                                       VLM_Obj encoder_hints, VLM_Image* result) {
  return Serve(result, Stencil<ByteView>, doc, buf, width, height, encoder_hints);
}

VLM_Exception VLM_ImageCreateImageMaskFromStream(VLM_PDFDoc doc, VLM_FilterReader image_data, int32_t width,
                                                 int32_t height, VLM_Obj encoder_hints, VLM_Image* result) {
  return Serve(result, Stencil<FilterData>, doc, image_data, width, height, encoder_hints);
}

VLM_Exception VLM_ImageCreateSoftMask(VLM_PDFDoc doc, VLM_Bytes buf, int32_t width, int32_t height,
                                      int32_t bpc, VLM_Obj encoder_hints, VLM_Image* result) {
  return Serve(result, SoftMask<ByteView>, doc, buf, width, height, bpc, encoder_hints);
}

VLM_Exception VLM_ImageCreateSoftMaskFromStream(VLM_PDFDoc doc, VLM_FilterReader image_data, int32_t width,
                                                int32_t height, int32_t bpc, VLM_Obj encoder_hints,
                                                VLM_Image* result) {
  return Serve(result, SoftMask<FilterData>, doc, image_data, width, height, bpc, encoder_hints);
}

VLM_Exception VLM_ImageCreateDirectFromMemory(VLM_PDFDoc doc, VLM_Bytes buf, int32_t width, int32_t height,
                                              int32_t bpc, VLM_ColorSpace color_space, int32_t input_format,
                                              VLM_Image* result) {
  return Serve(result, FromEncoded<ByteView>, doc, buf, width, height, bpc, color_space, input_format);
}

VLM_Exception VLM_ImageCreateDirectFromStream(VLM_PDFDoc doc, VLM_FilterReader image_data, int32_t width,
                                              int32_t height, int32_t bpc, VLM_ColorSpace color_space,
                                              int32_t input_format, VLM_Image* result) {
  return Serve(result, FromEncoded<FilterData>, doc, image_data, width, height, bpc, color_space,
               input_format);
}

VLM_Exception VLM_ImageCreateFromObj(VLM_Obj image_xobject, VLM_Image* result) {
  return ServeCast(result, image_xobject);
}

VLM_Exception VLM_ImageCopy(VLM_Image c, VLM_Image* result) {
  return ServeCast(result, c);
}

VLM_Exception VLM_ImageGetSDFObj(VLM_Image img, VLM_Obj* result) {
  return Serve(result, &ObjView::obj, img);
}

VLM_Exception VLM_ImageIsValid(VLM_Image img, VLM_Bool* result) {
  return ServeTest(result, &Image::IsValid, img);
}

VLM_Exception VLM_ImageGetImageData(VLM_Image img, VLM_Filter* result) {
  return Serve(
      result, [](const Image& image) { return Filter::FromBytes(image.Samples()); }, img);
}

// The size is worked out from the layout, not by measuring what Samples returns.
VLM_Exception VLM_ImageGetImageDataSize(VLM_Image img, int32_t* result) {
  return Serve(
      result, [](const Image& image) { return image.Layout().TotalBytes(); }, img);
}

// The space is optional in the layout, because a stencil has none.
VLM_Exception VLM_ImageGetImageColorSpace(VLM_Image img, VLM_ColorSpace* result) {
  return Serve(
      result, [](const Image& image) { return image.Layout().space; }, img);
}

VLM_Exception VLM_ImageGetImageWidth(VLM_Image img, int32_t* result) {
  return Serve(result, &Image::width, img);
}

VLM_Exception VLM_ImageGetImageHeight(VLM_Image img, int32_t* result) {
  return Serve(result, &Image::height, img);
}

VLM_Exception VLM_ImageGetDecodeArray(VLM_Image img, VLM_Obj* result) {
  return ServeGet(result, kDecode, img);
}

VLM_Exception VLM_ImageGetBitsPerComponent(VLM_Image img, int32_t* result) {
  return Serve(
      result, [](const Image& image) { return image.Layout().bits; }, img);
}

VLM_Exception VLM_ImageGetComponentNum(VLM_Image img, int32_t* result) {
  return Serve(result, CountComponents, img);
}

VLM_Exception VLM_ImageIsImageMask(VLM_Image img, VLM_Bool* result) {
  return Serve(result, &Image::IsStencil, img);
}

VLM_Exception VLM_ImageIsImageInterpolate(VLM_Image img, VLM_Bool* result) {
  return ServeGet(result, kInterpolate, img);
}

VLM_Exception VLM_ImageGetImageRenderingIntent(VLM_Image img, int32_t* result) {
  return Serve(result, &Image::intent, img);
}

VLM_Exception VLM_ImageGetMask(VLM_Image img, VLM_Obj* result) {
  return ServeGet(result, kMask, img);
}

VLM_Exception VLM_ImageSetMask(VLM_Image img, VLM_Image image_mask) {
  return Serve(&Image::SetMask, img, image_mask);
}

// The setter is the same as for an image handle, but an object can also be an array of colour
// ranges, which an image handle cannot express.
VLM_Exception VLM_ImageSetMaskWithObj(VLM_Image img, VLM_Obj mask) {
  return Serve(&Image::SetMask, img, mask);
}

VLM_Exception VLM_ImageGetSoftMask(VLM_Image img, VLM_Obj* result) {
  return ServeGet(result, kSoftMask, img);
}

VLM_Exception VLM_ImageSetSoftMask(VLM_Image img, VLM_Image soft_mask) {
  return Serve(&Image::SetSoftMask, img, soft_mask);
}

// The image picks the file type and result reports it. The filename is used as given, with no
// extension added, so the caller learns the type only after the file is written.
VLM_Exception VLM_ImageExport(VLM_Image img, VLM_UString filename, int32_t* result) {
  return Serve(result, Export<std::string>, img, filename);
}

VLM_Exception VLM_ImageExportFromStream(VLM_Image img, VLM_FilterWriter writer, int32_t* result) {
  return Serve(result, Export<FilterOutput>, img, writer);
}

// The format is fixed by the call, so unlike VLM_ImageExport there is no type to report.
VLM_Exception VLM_ImageExportAsTiff(VLM_Image img, VLM_UString filename) {
  return Serve(ExportAsTiff<std::string>, img, filename);
}

VLM_Exception VLM_ImageExportAsTiffFromStream(VLM_Image img, VLM_FilterWriter writer) {
  return Serve(ExportAsTiff<FilterOutput>, img, writer);
}

VLM_Exception VLM_ImageExportAsPng(VLM_Image img, VLM_UString filename) {
  return Serve(ExportAsPng<std::string>, img, filename);
}

VLM_Exception VLM_ImageExportAsPngFromStream(VLM_Image img, VLM_FilterWriter writer) {
  return Serve(ExportAsPng<FilterOutput>, img, writer);
}

VLM_Exception VLM_FilterCreateImage2RGB(VLM_Image img, VLM_Filter* result) {
  return Serve(result, RgbFilter, img);
}

// Shares its handler with the version for image handles, so the object has to be one that can
// serve as an Image.
VLM_Exception VLM_FilterCreateImage2RGBFromObj(VLM_Obj obj, VLM_Filter* result) {
  return Serve(result, RgbFilter, obj);
}

VLM_Exception VLM_FilterCreateImage2RGBA(VLM_Image img, VLM_Bool premultiply, VLM_Filter* result) {
  return Serve(result, RgbaFilter, img, premultiply);
}

VLM_Exception VLM_FilterCreateImage2RGBAFromObj(VLM_Obj obj, VLM_Bool premultiply, VLM_Filter* result) {
  return Serve(result, RgbaFilter, obj, premultiply);
}
