/*
 * Draws rectangles of a page into RGBA bitmaps and encodes bitmaps as PNG or JPEG. Drawing runs a
 * display list through a matrix that fits the part to the pixels, either on white with the text or
 * on nothing without it. Encoding first drops the channels that the pixels do not use, so an
 * opaque drawing loses its alpha and can become a JPEG.
 */
#include "convert/export/picture.h"

#include <cmath>
#include <optional>

#include "base/base64.h"
#include "base/crypto.h"
#include "graphics/imagefile.h"
#include "render/painter.h"
#include "sdf/options.h"

namespace corvex {
namespace {

constexpr double kMaxSide = 30000;
// zlib's fastest level. Beside level 4 it takes a third of the time for the soft mask of a large photograph
// and two thirds for a page drawn at 150 dpi, and a page's SVG grows by some 5%.
constexpr int kPictureLevel = 1;

// The smallest format that loses nothing.
Bitmap::Format FormatFor(const Bitmap& bitmap) {
  if (bitmap.format != Bitmap::Format::kRgba) return bitmap.format;
  bool gray = true;
  // Steps straight from the first row to the end of the last, so rows must follow each other
  // without padding. One pixel that is not opaque settles the format at once, while gray has to
  // hold up to the last pixel.
  for (const uint8_t *pixel = bitmap.Row(0), *end = bitmap.Row(bitmap.height); pixel != end; pixel += 4) {
    if (pixel[3] != 255) return Bitmap::Format::kRgba;
    gray = gray && pixel[0] == pixel[1] && pixel[1] == pixel[2];
  }
  return gray ? Bitmap::Format::kGray : Bitmap::Format::kRgb;
}

Bitmap DrawPart(const ShownPage& page, const Rect& part, const PictureOptions& options, bool whole) {
  Bitmap bitmap = BlankBitmap(part, {options.dpi / 72, options.dpi / 72}, options.max_pixels);
  if (whole) bitmap.Invert();
  // The pixmap borrows the bitmap's samples, so painting writes straight into the bitmap.
  const MuPixmap pixmap(Mu(fz_new_pixmap_with_data, Mu(fz_device_rgb), bitmap.width, bitmap.height, nullptr,
                           true, bitmap.stride(), Writable(bitmap.samples)));
  // Taken from the bitmap's real size and not from the dpi, since BlankBitmap may have rounded or
  // shrunk it.
  const Matrix to_pixels = Matrix::Mapping(part, {0, 0, 1.0 * bitmap.width, 1.0 * bitmap.height});
  Paint(*page.list, pixmap.get(), page.matrix * to_pixels, page.matrix.Inverse().Apply(page.box),
        {.text = whole}, {});
  bitmap.Unpremultiply();
  // Some readers let the colour of transparent pixels bleed into their neighbours when they scale.
  for (uint8_t *pixel = bitmap.Row(0), *end = bitmap.Row(bitmap.height); pixel != end; pixel += 4) {
    if (!pixel[3]) std::fill_n(pixel, 3, 255);
  }
  return bitmap;
}

}  // namespace

PictureOptions PictureOptions::From(const Options& options) {
  PictureOptions chosen;
  chosen.dpi = options["DPI"].Number(chosen.dpi);
  Require(chosen.dpi >= 1 && chosen.dpi <= 9600, "\"DPI\" must lie between 1 and 9600");
  // Below 1 the default stays.
  if (const double most = options["MAX_IMAGE_PIXELS"].Number(); most >= 1)
    chosen.max_pixels = std::min(most, 1e8);
  chosen.prefer_jpeg = options["PREFER_JPEG"].Bool();
  chosen.jpeg_quality = std::clamp(options["JPEG_QUALITY"].Number(chosen.jpeg_quality), 1.0, 100.0);
  return chosen;
}

Picture Picture::Of(const Bitmap& bitmap, const PictureOptions& options) {
  const Bitmap::Format format = FormatFor(bitmap);
  // A copy only where the format changes.
  std::optional<Bitmap> converted;
  if (format != bitmap.format) converted = bitmap.Converted(format);
  const Bitmap& plain = converted ? *converted : bitmap;
  // JPEG has no alpha, so a picture with transparency becomes a PNG even where JPEG is preferred.
  const bool as_jpeg = options.prefer_jpeg && !plain.HasAlpha();
  return {as_jpeg ? EncodeJpeg(plain, options.jpeg_quality) : EncodePng(plain, kPictureLevel), as_jpeg,
          plain.width, plain.height};
}

std::string Picture::DataUri() const {
  return Concat("data:image/", Extension(), ";base64,", EncodeBase64(file));
}

Bitmap BlankBitmap(const Rect& box, Point density, double max_pixels) {
  const double width = std::clamp(std::round(box.Width() * density.x), 1.0, kMaxSide);
  const double height = std::clamp(std::round(box.Height() * density.y), 1.0, kMaxSide);
  // The square root spreads the reduction over both sides. A box of 612 by 792 points at 600 dpi
  // asks for 5100 by 6600 pixels; a limit of 16e6 gives a factor of 0.689, so about 3516 by 4550.
  const double shrink = std::min(1.0, std::sqrt(max_pixels / (width * height)));
  return Bitmap(std::max(1.0, width * shrink), std::max(1.0, height * shrink), Bitmap::Format::kRgba);
}

ShownPage::ShownPage(const Page& page, bool annotations)
    : list(DisplayList::Of(page, {.annotations = annotations})),
      matrix(page.DefaultMatrix(true)),
      box{0, 0, page.Width(), page.Height()} {}

Bitmap ShownPage::Draw(const Rect& part, const PictureOptions& options) const {
  return DrawPart(*this, part, options, true);
}

Bitmap ShownPage::DrawWithoutText(const Rect& part, const PictureOptions& options) const {
  return DrawPart(*this, part, options, false);
}

}  // namespace corvex
