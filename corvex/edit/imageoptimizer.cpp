/*
 * Decides for one use of an image how far to shrink it and which compression to give it, then
 * replaces its samples in place. The scale comes first, from resolution and pixel count, then the
 * method, and both may be overruled for images whose samples must stay exact. Unless growth is
 * allowed, the result is encoded once on trial, and the image is only touched if that came out
 * smaller.
 */
#include "edit/imageoptimizer.h"

#include <cmath>

#include "sdf/document.h"
#include "sdf/walk.h"

namespace corvex {
namespace {

using Method = ImageEncoding::Method;

// Filters are listed in the order of decoding, so the last one is the image's own codec:
// [ASCII85Decode DCTDecode] is a JPEG. Others, such as LZWDecode, count as kNone.
Method MethodOf(const Image& image) {
  const std::vector<Obj> filters = OneOrMany(image.obj()["Filter"]);
  const std::string last = filters.empty() ? "" : filters.back().AsName();
  if (last == "DCTDecode") return Method::kJpeg;
  if (last == "JPXDecode") return Method::kJpeg2000;
  if (last == "CCITTFaxDecode" || last == "JBIG2Decode") return Method::kCcitt;
  return last == "FlateDecode" ? Method::kFlate : Method::kNone;
}

bool IsLossy(Method method) {
  return method == Method::kJpeg || method == Method::kJpeg2000;
}

// Its samples must stay exactly as they are, or in step with another image's.
bool IsExact(const Obj& image) {
  // A /Mask array compares raw sample values, so an averaged pixel could fall in or out of its
  // range. /Matte ties the size of a soft mask to that of its image.
  return image["Mask"].IsArray() || image["Matte"] || image["SMask"]["Matte"];
}

// The samples as a bitmap, whatever they mean; nothing where averaging them makes no sense.
std::optional<Bitmap> AsBitmap(const Image& image, const SampleLayout& layout) {
  using Format = Bitmap::Format;
  const size_t components = layout.space ? layout.space->components() : 1;
  const bool is_indexed = layout.space && layout.space->type() == ColorSpace::Type::kIndexed;
  // Averaging palette indices 2 and 6 would give the unrelated entry 4. Of the rest, 8-bit samples
  // with 1, 3 or 4 components pass, and 1-bit samples with a single component.
  if (is_indexed || components == 2 || components > 4 || (layout.bits != 8 && layout.bits * components != 1))
    return std::nullopt;
  Bytes samples = image.Samples();
  Bitmap bitmap(layout.width, layout.height,
                layout.bits == 1  ? Format::kBilevel
                : components == 1 ? Format::kGray
                : components == 3 ? Format::kRgb
                                  : Format::kCmyk);
  bitmap.samples = std::move(samples);
  return bitmap;
}

struct Pixels {
  Bytes samples;
  SampleLayout layout;
  // Whether /Decode has been applied to them.
  bool decoded = false;
};

Pixels Resampled(const Image& image, double x_factor, double y_factor) {
  SampleLayout layout = image.Layout();
  if (x_factor == 1 && y_factor == 1) return {image.Samples(), layout};
  const std::optional<Bitmap> raw = AsBitmap(image, layout);
  // Raw samples keep their colour space and /Decode. Colors() is the fallback, and its result is
  // described by a device space instead.
  const Bitmap source = raw ? *raw : image.Colors();
  // At least one pixel is left in each direction, however small the factor.
  const auto scaled = [](int count, double factor) { return std::max<int>(1, std::lround(count * factor)); };
  Bitmap result = source.Resized(scaled(source.width, x_factor), scaled(source.height, y_factor))
                      .Converted(source.format);
  const int bits = result.format == Bitmap::Format::kBilevel ? 1 : 8;
  return {std::move(result.samples),
          {result.width, result.height, bits, raw ? layout.space : ColorSpace::Device(result.channels())},
          !raw};
}

// Encodes into a scratch document, so that a rejected trial leaves no object behind in the real
// one.
size_t EncodedSize(const Pixels& pixels, const ImageEncoding& encoding) {
  const DocumentPtr scratch = Document::Create();
  return Image::FromSamples(*scratch, pixels.samples, pixels.layout, encoding).obj().RawStreamData().size();
}

}  // namespace

void ImageOptimizer::Optimize(const ImageUse& use) const {
  const Image& image = use.image;
  // The opacity is inside the image data here, and new samples would not carry it.
  if (image.obj()["SMaskInData"].AsInt() != 0) return;
  const auto factor = [&](int samples, double points) {
    // 1200 samples across 288 points are 300 dpi; with max_dpi 200 and resample_dpi 150 the factor
    // is 0.5. Each axis is judged by itself.
    const double dpi = samples * 72.0 / points;
    return max_dpi > 0 && points > 0 && dpi > max_dpi ? std::min(resample_dpi / dpi, 1.0) : 1;
  };
  double x = factor(image.width(), use.size.x), y = factor(image.height(), use.size.y);
  if (const double count = x * image.width() * y * image.height(); max_pixels > 0 && count > max_pixels) {
    // The root spreads the cut over both axes: 16 million pixels with a limit of 4 million give
    // 0.5 for each.
    const double further = std::sqrt(max_pixels / count);
    x *= further, y *= further;
  }

  const Method present = MethodOf(image);
  ImageEncoding wanted = encoding;
  if (wanted.method == Method::kAuto) wanted.method = present == Method::kNone ? Method::kFlate : present;
  const bool exact = IsExact(image.obj());
  if (exact) x = y = 1;
  // Comes after kAuto is resolved, so that a soft mask stored as JPEG is caught too and becomes
  // Flate.
  if ((exact || use.is_soft_mask) && IsLossy(wanted.method)) wanted.method = Method::kFlate;
  if (x == 1 && y == 1 && wanted.method == present && !force_recompression) return;

  const Pixels pixels = Resampled(image, x, y);
  // Uncompressed data is hardly ever smaller, so asking for kNone waives the comparison.
  const bool may_grow = force_changes || wanted.method == Method::kNone;
  if (!may_grow && EncodedSize(pixels, wanted) >= image.obj().RawStreamData().size()) return;
  // These samples have /Decode applied already. If it stayed, an inverting [1 0] would invert them
  // a second time.
  if (pixels.decoded) image.obj().Erase("Decode");
  image.SetSamples(pixels.samples, pixels.layout, wanted);
}

}  // namespace corvex
