// Pictures that stand in for content.
#pragma once

#include "content/element.h"
#include "render/rasterizer.h"

namespace corvex {

// The content of a page within `region`: kRgb on white, or kRgba. `scale` is in pixels per point, and is
// lowered where the picture would exceed `max_pixels`. The caller's documents stay locked meanwhile.
Bitmap PictureOf(const Page& page, const Rect& region, double scale, double max_pixels, Bitmap::Format format,
                 const PaintOptions& paint = {});

// Paints the image into a box of the page, in the default graphics state.
Element ImageElement(const Image& image, const Rect& box);

}  // namespace corvex
