/*
 * Draws each page small into memory and stores the pixels as an RGB image under the page's Thumb
 * key.
 */
#include "render/thumbnails.h"

#include <cmath>

#include "base/error.h"
#include "pdf/pagetree.h"
#include "render/rasterizer.h"

namespace corvex {
namespace {

constexpr int kMaxSize = 4096;

Obj DrawThumbnail(const Page& page, int size) {
  // For 612 by 792 points and size 100, the scale is about 0.126, which gives 77 by 100 pixels.
  const double scale = size / std::max(page.Width(), page.Height());
  const auto pixels_of = [&](double length) {
    // A very narrow page would round to no pixels at all, so a side has at least one.
    return std::max(static_cast<int>(std::lround(length * scale)), 1);
  };
  const int width = pixels_of(page.Width()), height = pixels_of(page.Height());
  // White paper, since Draw paints over what the canvas holds.
  Bytes samples(size_t{3} * width * height, '\xff');
  const Canvas canvas{reinterpret_cast<uint8_t*>(samples.data()), width, height, 3 * width,
                      PixelFormat::kRgb};
  // Scales by the rounded sizes, 77 / 612 rather than 100 / 792, so the page fills the canvas
  // exactly.
  const Matrix matrix =
      page.DefaultMatrix(true) * Matrix::Scaling(width / page.Width(), height / page.Height());
  Rasterizer{.content = {.annotations = true, .caching = false}}.Draw(page, canvas, {matrix}, false);
  return page.document().NewStream(samples, {{"Type", Name("XObject")},
                                             {"Subtype", Name("Image")},
                                             {"Width", width},
                                             {"Height", height},
                                             {"ColorSpace", Name("DeviceRGB")},
                                             {"BitsPerComponent", 8}});
}

}  // namespace

void GenerateThumbnails(Document& document, int size) {
  Require(size >= 1 && size <= kMaxSize, "The size of a thumbnail must lie between 1 and ", kMaxSize);
  for (const Page& page : PagesOf(document).All()) page.obj().Put("Thumb", DrawThumbnail(page, size));
}

}  // namespace corvex
