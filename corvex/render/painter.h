#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "base/mupdf.h"
#include "render/rasterizer.h"

namespace corvex {

// How many bands of rows a picture of this size is drawn in, on the threads of the BandPool; fewer for a list
// that has meshes (DisplayList::meshes), more for one of few marks (DisplayList::marks).
int BandsFor(int width, int height, bool meshes = false, size_t marks = SIZE_MAX);
// The first row of a band and the row after its last.
std::pair<int, int> BandRows(int height, int bands, int band);

// What a caller does to the rows [top, bottom) of each band of the pixmap, on the thread that paints it,
// before and after it paints them, so that they are in that thread's cache; not once cancelled.
struct BandWork {
  std::function<void(int top, int bottom)> before, after;
};

// Plays the part of a list that lies in `region` onto a pixmap. It needs no lock. The pixmap is drawn in
// bands that give the same pixels as one piece would.
void Paint(const DisplayList& list, fz_pixmap* pixmap, const Matrix& matrix, const Rect& region,
           const PaintOptions& options, CancelFlag cancel, const BandWork& work = {});
// The same, but the pool's threads paint the bands while the caller goes on, and whichever ends the last
// calls `then` with the first error, or null, once it has let go of the list and the pixmap, which it takes.
// What the bands log reaches nobody. Where the page would be painted in one piece, or for a conversion, it
// takes nothing and returns false: Paint then.
bool StartPaint(const std::shared_ptr<const DisplayList>& list, MuPixmap& pixmap, const Matrix& matrix,
                const Rect& region, const PaintOptions& options, CancelFlag cancel, const BandWork& work,
                std::function<void(std::exception_ptr)>& then);

}  // namespace corvex
