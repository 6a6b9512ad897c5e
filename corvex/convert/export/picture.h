// Parts of a page as image files. Boxes are on the page as it is shown, from its upper left corner.
#pragma once

#include "graphics/bitmap.h"
#include "render/displaylist.h"

namespace corvex {

class Options;

struct PictureOptions {
  static PictureOptions From(const Options& options);

  // Of what has no resolution of its own.
  double dpi = 150;
  double max_pixels = 16e6;
  bool prefer_jpeg = false;
  int jpeg_quality = 85;
  // Whether the format lays a picture's mask over it, so that an image with a soft mask keeps its own file.
  bool masks = false;
};

// A PNG or JPEG file.
struct Picture {
  static Picture Of(const Bitmap& bitmap, const PictureOptions& options = {});

  std::string Extension() const { return is_jpeg ? "jpeg" : "png"; }
  std::string DataUri() const;

  Bytes file;
  bool is_jpeg = false;
  int width = 0, height = 0;
  // Where it is seen, over the same box; null where it is seen whole. Only where PictureOptions::masks.
  std::shared_ptr<const Picture> mask;
};

// Transparent pixels for `box`, at so many to the point, or at fewer if that is more than `max_pixels`.
Bitmap BlankBitmap(const Rect& box, Point density, double max_pixels);

// A page, ready to be drawn in parts.
struct ShownPage {
  ShownPage(const Page& page, bool annotations);

  // On white.
  Bitmap Draw(const Rect& part, const PictureOptions& options) const;
  // On nothing.
  Bitmap DrawWithoutText(const Rect& part, const PictureOptions& options) const;

  std::shared_ptr<const DisplayList> list;
  // From default user space.
  Matrix matrix;
  Rect box;
};

}  // namespace corvex
