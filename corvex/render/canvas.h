#pragma once

#include <cstddef>
#include <cstdint>

namespace corvex {

// The components of a pixel, a byte each, in the order of memory.
enum class PixelFormat { kRgba, kBgra, kRgb, kBgr, kGray, kGrayAlpha, kCmyk, kCmykAlpha, kLast = kCmykAlpha };

// kNight inverts brightness and keeps hues.
enum class ColorEffect { kNone, kInvert, kGray, kNight, kLast = kNight };

// What a canvas holds under the page: the caller's bytes, nothing (every byte 0), or white paper.
enum class Ground { kKept, kTransparent, kPaper, kLast = kPaper };

// What is done to the colours of a finished picture.
struct Toning {
  // The exponent of every component, so that more than 1 darkens. 0 counts as 1.
  double gamma = 1;
  ColorEffect effect = ColorEffect::kNone;
};

// An error for a size that is not positive, or too large to be drawn.
void RequireCanvasSize(int64_t width, int64_t height);

// Somebody else's pixels, in rows from the top.
struct Canvas {
  bool HasAlpha() const;
  bool HasInks() const;
  // Alpha included.
  int channels() const;
  // An error unless the rows lie within `size` bytes.
  void RequireFit(size_t size) const;
  // Takes premultiplied pixels, and leaves them so unless `demultiply`.
  void Finish(const Toning& toning, bool demultiply) const;
  // The rows [top, bottom) alone.
  Canvas Rows(int top, int bottom) const;
  // Lays the ground on every pixel, unless it is kKept, and then notes each row in `laid_rows`. A progressive
  // view may copy the canvas meanwhile.
  void LayGround() const;

  uint8_t* pixels;
  int width, height;
  ptrdiff_t stride;
  PixelFormat format;
  Ground ground = Ground::kKept;
  // A byte for each row, or null: see VLM_Canvas.
  uint8_t* laid_rows = nullptr;
};

}  // namespace corvex
