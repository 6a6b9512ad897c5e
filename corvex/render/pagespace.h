#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "base/bandpool.h"
#include "base/mupdf.h"

namespace corvex {

// MuPDF steps through the samples of an image and along the edges of a shading's triangles from the first row
// that it paints. Each is painted in runs of this many rows, which start at multiples of it on the canvas,
// and the borders of bands fall on those multiples.
constexpr int kRowsInRun = 16;

// The first row of the run that holds `row`.
constexpr int RunStart(int row) {
  return row - ((row % kRowsInRun) + kRowsInRun) % kRowsInRun;
}

// What the bands of one canvas share: the images that they decode, and those converted to the canvas's
// colours, which MuPDF would convert whole in every band.
class SharedPixmaps {
 public:
  SharedPixmaps() = default;
  ~SharedPixmaps();
  SharedPixmaps(const SharedPixmaps&) = delete;
  SharedPixmaps& operator=(const SharedPixmaps&) = delete;

 private:
  friend struct SharedPixmapsAccess;

  struct Conversion {
    const fz_pixmap* from;
    fz_colorspace *space, *proof;
    fz_default_colorspaces* defaults;
    fz_color_params params;
    int keep_alpha;
    fz_pixmap* converted = nullptr;
    // Its rows are converted in parts, by the bands that need it and by the pool's threads.
    std::unique_ptr<SharedJob> job;
  };

  std::mutex m_mutex;
  // Kept, so that no other pixmap comes to their addresses meanwhile.
  std::vector<fz_pixmap*> m_images;
  std::vector<std::unique_ptr<Conversion>> m_conversions;
};

// While it lives, the images that this thread draws are sampled as on the whole canvas `area`, in pixels,
// whatever part of it the thread paints, so that a canvas drawn in bands has the pixels of one piece.
class PageSpace {
 public:
  explicit PageSpace(const fz_irect& area, SharedPixmaps* shared = nullptr);
  ~PageSpace();
  PageSpace(const PageSpace&) = delete;
  PageSpace& operator=(const PageSpace&) = delete;

  // The whole canvas of the PageSpace that lives on this thread, or null.
  static const fz_irect* Canvas();

 private:
  const fz_irect* m_saved;
  SharedPixmaps* m_savedShared;
  fz_irect m_area;
};

}  // namespace corvex
