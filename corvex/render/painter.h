#pragma once

#include "base/mupdf.h"
#include "render/rasterizer.h"

namespace corvex {

// Plays the part of a list that lies in `region` onto a pixmap. It needs no lock.
void Paint(const DisplayList& list, fz_pixmap* pixmap, const Matrix& matrix, const Rect& region,
           const PaintOptions& options, CancelFlag cancel);

}  // namespace corvex
