// Parts of pages as BGRA pixels on nothing, in rows from the top without padding.
#pragma once

#include "annots/annot.h"
#include "render/rasterizer.h"

namespace corvex {

// Unless `path` is empty the pixels also go there: as an image file if its extension names one.
Bytes DrawTile(const Rasterizer& rasterizer, const Page& page, const std::string& path, int width, int height,
               bool demultiply, const View& view);

// The annotation alone, on the whole pixels that `matrix` puts around its rectangle.
Bytes DrawAnnotation(Rasterizer rasterizer, const Annot& annot, const Page& page, const Matrix& matrix,
                     bool demultiply);

}  // namespace corvex
