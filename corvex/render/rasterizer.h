#pragma once

#include <exception>
#include <functional>

#include "render/canvas.h"
#include "render/displaylist.h"

namespace corvex {

enum class Overprint { kOff, kOn, kPdfXOnly, kLast = kPdfXOnly };

// How the marks of a display list become pixels.
struct PaintOptions {
  bool anti_aliasing = true;
  // Moves the edges of filled upright rectangles onto the pixel grid.
  bool path_hinting = false;
  // The same for thin horizontal and vertical lines.
  bool grid_fit = false;
  // No line is thinner than a pixel.
  bool stroke_adjust = true;
  // Where nothing is said, an image that is enlarged more than twice goes by its /Interpolate.
  std::optional<bool> image_smoothing;
  // Shrinks images from all their samples.
  bool hq_image_resampling = false;
  // False leaves the glyphs out.
  bool text = true;
};

// Where a page goes.
struct View {
  // From default user space to pixels, whose rows count from the top.
  Matrix matrix;
  // The part of the page to draw, in default user space; by default its crop box.
  std::optional<Rect> region;
};

// The ink of one colorant: a byte for each pixel, from 0 for none to 255.
struct Plate {
  std::string name;
  std::array<uint8_t, 4> cmyk;
  Bytes ink;
};

// Draws pages. It needs the document's mutex, and lets go of it once it has the display list.
//
// It throws only before it has drawn anything. A damaged page, or cancelling, leaves what was drawn.
struct Rasterizer {
  // Draws over what the canvas holds, which is taken to be premultiplied.
  void Draw(const Page& page, const Canvas& canvas, const View& view, bool demultiply,
            CancelFlag cancel = {}) const;
  // The same, but it returns once it has the display list, and the band threads paint the page meanwhile;
  // whichever ends the last band calls `then` with the first error, or null. It calls `then` before it
  // returns where the page is painted on this thread: in one piece, for a conversion, or for `report`. The
  // canvas and `cancel` must outlive that. Where it throws, `then` is not called.
  void Start(const Page& page, const Canvas& canvas, const View& view, bool demultiply, CancelFlag cancel,
             std::function<void(std::exception_ptr)> then) const;
  // The four process colours, and then the page's spot colours.
  std::vector<Plate> Separate(const Page& page, int width, int height, const View& view,
                              CancelFlag cancel = {}) const;

  void Hold() const;

  ListOptions content{.annotations = true};
  PaintOptions paint;
  Overprint overprint = Overprint::kOff;
  Toning toning;
  // Hears what is wrong with a page, which is then read anew each time.
  std::function<void(const std::string&)> report;

 private:
  // Draws at once without `then`.
  void Render(const Page& page, const Canvas& canvas, const View& view, bool demultiply, CancelFlag cancel,
              std::function<void(std::exception_ptr)>* then) const;
};

}  // namespace corvex
