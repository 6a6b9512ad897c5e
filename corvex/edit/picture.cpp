/*
 * Renders a region of a page into a bitmap, and wraps an image as an element that fills a box. The
 * size in whole pixels is settled before the matrix, which maps the region onto the bitmap as it
 * was rounded, so that the picture fills it to the edges.
 */
#include "edit/picture.h"

#include <cmath>

namespace corvex {

Bitmap PictureOf(const Page& page, const Rect& region, double scale, double max_pixels, Bitmap::Format format,
                 const PaintOptions& paint) {
  // For 100 by 100 points and 250000 pixels at most, the root is 5, so a scale of 10 is lowered to
  // 5 and gives 500 by 500 pixels.
  scale = std::min(scale, std::sqrt(max_pixels / (region.Width() * region.Height())));
  const auto pixels = [&](double length) {
    // The small addition keeps a product just below a whole number from losing a pixel, and a very
    // thin region still gets one pixel.
    return std::fmax(1, std::fmin(length * scale + 1e-6, max_pixels));
  };
  Bitmap picture(pixels(region.Width()), pixels(region.Height()), format);
  if (!picture.HasAlpha()) picture.Invert();

  const Canvas canvas{picture.Row(0), picture.width, picture.height, static_cast<ptrdiff_t>(picture.stride()),
                      picture.HasAlpha() ? PixelFormat::kRgba : PixelFormat::kRgb};
  // The second matrix turns the picture over, since y grows upwards on the page and rows are
  // counted downwards.
  const Matrix to_pixels = Matrix::Mapping(region, Rect{0, 0, 1.0 * picture.width, 1.0 * picture.height}) *
                           Matrix{1, 0, 0, -1, 0, 1.0 * picture.height};
  // The rasterizer lets go of the mutexes of the innermost call, and this one has none.
  const Call shield;
  Rasterizer{.content = {.caching = false}, .paint = paint}.Draw(page, canvas, {to_pixels, region}, true);
  return picture;
}

Element ImageElement(const Image& image, const Rect& box) {
  Element element{ElementType::kImage};
  element.object = image.obj();
  element.state.transform = Matrix::Mapping({0, 0, 1, 1}, box);
  return element;
}

}  // namespace corvex
