/*
 * Turns a page into pixels, a bitmap, an image file or separation plates, at a size set by
 * resolution or in pixels. FrameOf works out that size, with the matrix and the region to draw.
 * Render lays the paper and has the page drawn over it, ToBitmap wraps the result, and Export
 * encodes it. Drawing changes no setting, so ToBitmap can check the frame first and Render then
 * arrives at the same one.
 */
#include "render/pagedrawer.h"

#include <cmath>

#include "base/workbudget.h"
#include "graphics/imagefile.h"

namespace corvex {
namespace {

constexpr double kMaxDpi = 100000;

// One pixel of opaque paper.
Bytes PaperPixel(PixelFormat format, std::array<uint8_t, 3> rgb) {
  const auto [r, g, b] = rgb;
  const int gray = (77 * r + 150 * g + 29 * b) >> 8, lightest = std::max({r, g, b});
  const auto bytes = [](auto... parts) { return Bytes{static_cast<char>(parts)...}; };
  switch (format) {
    case PixelFormat::kRgba: return bytes(r, g, b, 255);
    case PixelFormat::kBgra: return bytes(b, g, r, 255);
    case PixelFormat::kRgb: return bytes(r, g, b);
    case PixelFormat::kBgr: return bytes(b, g, r);
    case PixelFormat::kGray: return bytes(gray);
    case PixelFormat::kGrayAlpha: return bytes(gray, 255);
    // Black takes what the lightest colour lacks, and the inks the rest: 200, 100, 50 gives 0,
    // 100, 150 and black 55.
    case PixelFormat::kCmyk: return bytes(lightest - r, lightest - g, lightest - b, 255 - lightest);
    case PixelFormat::kCmykAlpha: return bytes(lightest - r, lightest - g, lightest - b, 255 - lightest, 255);
  }
  return {};
}

// Rounded up, but not for the error of a float.
int64_t WholePixels(double length) {
  // 612.0004 gives 612, and 612.01 gives 613. The bounds keep at least one pixel, and a value that
  // fits the integer.
  return std::clamp(std::ceil(length - 1e-3), 1.0, 1e15);
}

}  // namespace

void PageDrawer::SetDpi(double resolution) {
  Require(resolution > 0 && resolution <= kMaxDpi, "The resolution must lie above 0 and at most at ",
          kMaxDpi);
  dpi = resolution;
  // FrameOf prefers a size to the resolution, so an old one would hide the new setting.
  size.reset();
}

void PageDrawer::SetSize(int width, int height, bool keep_shape) {
  // A side of 0 is checked as 1 while the other is positive; its real length depends on the page,
  // and FrameOf checks it.
  RequireCanvasSize(width ? width : height > 0, height ? height : width > 0);
  size = {width, height, keep_shape};
}

PageDrawer::Frame PageDrawer::FrameOf(const Page& page) const {
  const Rect region = clip ? clip->Normalized() : page.Box(box);
  const Matrix turned = page.DefaultMatrix(!bottom_up, box, turns);
  const Rect area = turned.Apply(region);
  Require(!area.IsEmpty(), "The area to draw is empty");

  double x = dpi * page.UserUnit() / 72, y = x;
  if (size) {
    // An open side is infinite, so that the minimum picks the other: an area of 600 by 800 at 300
    // by 0 is scaled by 0.5, to 300 by 400. Kept in shape within 300 by 300, it becomes 225 by
    // 300.
    x = size->width ? size->width / area.Width() : INFINITY;
    y = size->height ? size->height / area.Height() : INFINITY;
    if (size->keep_shape || !size->width || !size->height) x = y = std::min(x, y);
  }
  const int64_t width = WholePixels(area.Width() * x), height = WholePixels(area.Height() * y);
  RequireCanvasSize(width, height);
  // The turned area's corner goes to the origin before the scaling, as its offset is in unscaled
  // units.
  const Matrix matrix = turned * Matrix::Translation(-area.x1, -area.y1) * Matrix::Scaling(x, y);
  return {static_cast<int>(width),
          static_cast<int>(height),
          size ? x * 72 / page.UserUnit() : dpi,
          {matrix, region}};
}

PageDrawer::Pixels PageDrawer::Render(const Page& page, PixelFormat format, bool demultiply) const {
  const Frame frame = FrameOf(page);
  // A conversion pays for its canvas before it is made.
  WorkBudget::Spend(uint64_t(frame.width) * frame.height);
  const Bytes pixel = PaperPixel(format, paper);
  Bytes row;
  for (int x = 0; x < frame.width; ++x) row += pixel;
  Canvas canvas{nullptr, frame.width, frame.height, std::ssize(row), format};
  if (transparent && canvas.HasAlpha()) row.assign(row.size(), '\0');

  Pixels pixels{{}, frame.width, frame.height, static_cast<int>(row.size()), frame.dpi};
  pixels.bytes.reserve(row.size() * frame.height);
  for (int y = 0; y < frame.height; ++y) pixels.bytes += row;
  // Taken only after the last row is added, since growing the buffer could move it.
  canvas.pixels = reinterpret_cast<uint8_t*>(pixels.bytes.data());
  Draw(page, canvas, frame.view, demultiply);
  return pixels;
}

Bitmap PageDrawer::ToBitmap(const Page& page, Bitmap::Format format) const {
  using enum Bitmap::Format;
  // A format that is not named here is laid out as RGB, so kBilevel must not come in; Export makes
  // that from gray.
  const PixelFormat layout = format == kGray        ? PixelFormat::kGray
                             : format == kGrayAlpha ? PixelFormat::kGrayAlpha
                             : format == kRgba      ? PixelFormat::kRgba
                             : format == kCmyk      ? PixelFormat::kCmyk
                                                    : PixelFormat::kRgb;
  // What becomes an image passes the gate of images, before its canvas is made: a canvas may hold four
  // times as many pixels, more than a conversion can afford to hold beside its copies and its encoder.
  const Frame frame = FrameOf(page);
  Require(IsDecodable(frame.width, frame.height), "A page drawn at ", frame.width, " by ", frame.height,
          " pixels is too large for an image; choose a lower resolution");
  Pixels pixels = Render(page, layout, true);
  Bitmap bitmap;
  bitmap.width = pixels.width;
  bitmap.height = pixels.height;
  bitmap.format = format;
  bitmap.samples = std::move(pixels.bytes);
  bitmap.x_dpi = bitmap.y_dpi = pixels.dpi;
  return bitmap;
}

Bytes PageDrawer::Export(const Page& page, std::string_view format, const Options& parameters) const {
  using enum Bitmap::Format;
  // In the order of the choices below, whose index picks the format. CMYK stays without alpha even
  // when `transparent` is set.
  constexpr Bitmap::Format kOpaque[] = {kRgb, kGray, kCmyk}, kTransparent[] = {kRgba, kGrayAlpha, kCmyk};
  const int space = parameters["ColorSpace"].Choice({"RGB", "Gray", "CMYK"});
  const int quality = parameters["Quality"].Int(85);
  Require(quality >= 1 && quality <= 100, "The quality must lie between 1 and 100");
  // One bit per component goes by way of gray, whatever the colour space or `transparent`.
  if (parameters["BPC"].Int(8) == 1)
    return EncodeAs(ToBitmap(page, kGray).Converted(kBilevel), format, quality);
  return EncodeAs(ToBitmap(page, (transparent ? kTransparent : kOpaque)[space]), format, quality);
}

std::vector<Plate> PageDrawer::Separations(const Page& page) const {
  const Frame frame = FrameOf(page);
  return Separate(page, frame.width, frame.height, frame.view);
}

Bytes EncodeAs(const Bitmap& bitmap, std::string_view format, int quality) {
  const std::string name = ToLower(format);
  const Call::Unlocked unlocked;
  if (name == "png") return EncodePng(bitmap);
  if (name == "jpeg" || name == "jpg") return EncodeJpeg(bitmap, quality);
  Require(name == "tiff" || name == "tif", "The image format \"", format, "\" is not PNG, JPEG or TIFF");
  return EncodeTiff(bitmap);
}

std::string ExtensionOf(std::string_view path) {
  // A slash found last means that the file's name has no dot: "a.b/scan" gives nothing,
  // "a/Scan.TIF" gives "tif".
  const size_t dot = path.find_last_of("./");
  return dot == path.npos || path[dot] == '/' ? "" : ToLower(path.substr(dot + 1));
}

}  // namespace corvex
