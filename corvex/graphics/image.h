#pragma once

#include <functional>

#include "graphics/bitmap.h"
#include "graphics/colorspace.h"
#include "graphics/imagefile.h"

namespace corvex {

// Table 70.
enum class RenderingIntent {
  kAbsoluteColorimetric,
  kRelativeColorimetric,
  kSaturation,
  kPerceptual,
  kLast = kPerceptual,
};

// How samples are stored. One that does not suit the samples (JPEG for a palette) gives way to Flate.
struct ImageEncoding {
  // kAuto is Flate, but keeps a JPEG or JPEG 2000 file as it is.
  enum class Method { kAuto, kFlate, kNone, kJpeg, kJpeg2000, kCcitt };

  // A name, an array such as [/JPEG /Quality 60], or a dictionary with those keys. Missing means kAuto.
  static ImageEncoding FromHints(const Obj& hints);

  Method method = Method::kAuto;
  int quality = 85;  // For the lossy methods, 1 to 100.
  int level = -1;    // For Flate; the library's setting if negative.
};

struct SampleLayout {
  // Each row starts on a byte. An impossible layout is an error.
  size_t RowBytes() const;
  size_t TotalBytes() const { return RowBytes() * height; }

  int width = 0, height = 0;
  int bits = 8;
  // None for a stencil mask.
  std::optional<ColorSpace> space;
};

// A view of an image XObject (ISO 32000-1, 8.9.5).
class Image : public ObjView {
 public:
  // The filter that data given to FromEncoded has already been through.
  enum class InputFormat {
    kNone,
    kJpeg,
    kJpeg2000,
    kFlate,
    kCcittGroup3,
    kCcittGroup4,
    kAsciiHex,
    kLast = kAsciiHex
  };

  // Takes any object, so that IsValid can tell.
  explicit Image(Obj obj) : ObjView(std::move(obj)) {}

  // The bytes of an image file (graphics/imagefile.h); `page` counts from 0. Alpha becomes a soft mask.
  static Image FromFile(Document& document, ByteView file, const ImageEncoding& encoding = {}, int page = 0);
  static Image FromBitmap(Document& document, const Bitmap& bitmap, const ImageEncoding& encoding = {});
  // Too few samples are an error.
  static Image FromSamples(Document& document, ByteView samples, const SampleLayout& layout,
                           const ImageEncoding& encoding = {});
  static Image FromEncoded(Document& document, ByteView data, const SampleLayout& layout, InputFormat format);
  // Gives the image other samples in place. Its masks and /Decode stay.
  void SetSamples(ByteView samples, const SampleLayout& layout, const ImageEncoding& encoding = {}) const;

  bool IsValid() const;
  int width() const;
  int height() const;
  bool IsStencil() const;
  RenderingIntent intent() const;
  // That of Samples.
  SampleLayout Layout() const;

  // With the filters undone and nothing else; data that ends early is padded.
  Bytes Samples() const;
  // With their layout, which for JPEG 2000 may differ from what the dictionary says.
  std::pair<SampleLayout, Bytes> Read() const;
  // The colours, after /Decode and without masks: bilevel, gray or CMYK if the image is, and otherwise RGB.
  // A stencil is black where it paints.
  Bitmap Colors() const;
  // The opacity that a soft, stencil or colour key mask gives, as gray at the size of the mask.
  std::optional<Bitmap> Opacity() const;
  // Colours and opacity together, at the image's size; never CMYK if there is a mask.
  Bitmap Decode() const;
  // Each row of Decode(), or of Colors() without `with_opacity`, as a bitmap one pixel high, with its index
  // and the height of the image; so that an image need not be held whole where its rows are written as they
  // come.
  using EachRow = std::function<void(const Bitmap& row, int y, int height)>;
  void DecodeEachRow(bool with_opacity, const EachRow& each) const;
  // Three or four bytes for each pixel. ToRgb ignores masks.
  Bitmap ToRgb() const;
  Bitmap ToRgba(bool premultiply = false) const;

  // A stencil image, or an array of colour key ranges.
  void SetMask(const Obj& mask) const;
  void SetSoftMask(const Image& mask) const;

  // In the format that loses nothing: JPEG as it is stored, TIFF for CMYK, otherwise PNG. The file goes to
  // `sink` as it is encoded.
  ImageFileType Export(const ByteSink& sink) const;
  // As PNG or TIFF whatever the colours, and a stencil as its colours.
  void ExportAsPng(const ByteSink& sink) const;
  void ExportAsTiff(const ByteSink& sink) const;

 private:
  // The colours, or with `opacity` (gray, of any size) beside them.
  void DecodeColors(const Bitmap* opacity, const EachRow& each) const;
  // The name of the filter that comes last, and so gives the samples.
  std::string Codec() const;
  // The data as that filter gets it.
  Bytes EncodedData() const;
  // Refuses samples whose decoding would cost far more than the image is worth.
  void RequireDecodable(const SampleLayout& layout) const;
};

}  // namespace corvex
