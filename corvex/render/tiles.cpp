/*
 * Renders a page, or a single annotation, into a pixel buffer and returns it as BGRA bytes.
 * Drawing and image encoding work on RGBA; the channels are swapped only afterwards, for the raw
 * file and the result. An annotation takes the same path, on a canvas fitted to its transformed
 * rectangle.
 */
#include "render/tiles.h"

#include <cmath>

#include "base/files.h"
#include "render/pagedrawer.h"

namespace corvex {

Bytes DrawTile(const Rasterizer& rasterizer, const Page& page, const std::string& path, int width, int height,
               bool demultiply, const View& view) {
  RequireCanvasSize(width, height);
  Bitmap tile(width, height, Bitmap::Format::kRgba);
  rasterizer.Draw(page,
                  {tile.Row(0), width, height, static_cast<ptrdiff_t>(tile.stride()), PixelFormat::kRgba},
                  view, demultiply);

  const std::string extension = ExtensionOf(path);
  const bool is_image = std::ranges::count(std::array{"png", "jpg", "jpeg", "tif", "tiff"}, extension);
  if (is_image) {
    // The image file gets straight alpha from a copy, so the returned pixels stay premultiplied
    // when `demultiply` is false.
    Bitmap straight = tile;
    if (!demultiply) straight.Unpremultiply();
    WriteFile(path, EncodeAs(straight, extension));
  }
  for (size_t at = 0; at < tile.samples.size(); at += 4) std::swap(tile.samples[at], tile.samples[at + 2]);
  if (!is_image && !path.empty()) WriteFile(path, tile.samples);
  return std::move(tile.samples);
}

Bytes DrawAnnotation(Rasterizer rasterizer, const Annot& annot, const Page& page, const Matrix& matrix,
                     bool demultiply) {
  Require(&annot.document() == &page.document(), "The annotation and the page belong to different documents");
  const Rect box = matrix.Apply(annot.rect());
  const Point corner{std::floor(box.x1), std::floor(box.y1)};
  // A box from 10.2 to 19.5 has its corner at 10 and a side of 20 - 10 = 10. A side below 1, too
  // large for an int or NaN becomes 0, so the cast cannot overflow.
  const auto side = [](double length) {
    return length >= 1 && length < INT32_MAX ? static_cast<int>(length) : 0;
  };
  rasterizer.content.only_annotation = annot.obj();
  return DrawTile(rasterizer, page, "", side(std::ceil(box.x2) - corner.x),
                  side(std::ceil(box.y2) - corner.y), demultiply,
                  {matrix * Matrix::Translation(-corner.x, -corner.y), annot.rect()});
}

}  // namespace corvex
