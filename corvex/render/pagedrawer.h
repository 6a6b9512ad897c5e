#pragma once

#include "graphics/bitmap.h"
#include "render/rasterizer.h"
#include "sdf/options.h"

namespace corvex {

// A rasterizer that also chooses the size of its picture, and owns it.
struct PageDrawer : Rasterizer {
  // Rows from the top, without padding.
  struct Pixels {
    Bytes bytes;
    int width, height, stride;
    double dpi;
  };
  // In pixels. A side of 0 follows from the other.
  struct Size {
    int width, height;
    bool keep_shape;
  };

  void SetDpi(double resolution);
  void SetSize(int width, int height, bool keep_shape);

  Pixels Render(const Page& page, PixelFormat format, bool demultiply) const;
  // In any format but the bilevel one. With alpha, only what is transparent has it.
  Bitmap ToBitmap(const Page& page, Bitmap::Format format) const;
  // `format` is "PNG", "JPEG" or "TIFF".
  Bytes Export(const Page& page, std::string_view format, const Options& parameters) const;
  std::vector<Plate> Separations(const Page& page) const;

  double dpi = 72;
  // Takes the place of `dpi`.
  std::optional<Size> size;
  PageBox box = PageBox::kCrop;
  // In default user space; takes the place of `box`.
  std::optional<Rect> clip;
  int turns = 0;
  bool bottom_up = false;
  bool transparent = false;
  std::array<uint8_t, 3> paper{255, 255, 255};

 private:
  struct Frame {
    int width, height;
    double dpi;
    View view;
  };

  Frame FrameOf(const Page& page) const;
};

// The image file for a name such as "PNG" or "jpg"; any other name is an error.
Bytes EncodeAs(const Bitmap& bitmap, std::string_view format, int quality = 85);
// What follows the last dot of the file's name.
std::string ExtensionOf(std::string_view path);

}  // namespace corvex
