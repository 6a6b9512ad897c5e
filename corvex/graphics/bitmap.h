#pragma once

#include <cstdint>

#include "base/strings.h"

namespace corvex {

// Pixels in rows from the top. Each row starts on a byte, and alpha comes last and is not premultiplied.
struct Bitmap {
  // In kBilevel a pixel is one bit, and 1 is white. In the others a component is one byte.
  enum class Format { kBilevel, kGray, kGrayAlpha, kRgb, kRgba, kCmyk };

  Bitmap() = default;
  // Filled with zeros. An empty or absurd size is an error.
  Bitmap(int64_t columns, int64_t rows, Format pixel_format);

  // Alpha included.
  int channels() const;
  bool HasAlpha() const { return format == Format::kGrayAlpha || format == Format::kRgba; }
  size_t stride() const;
  uint8_t* Row(int y) { return reinterpret_cast<uint8_t*>(samples.data()) + y * stride(); }
  const uint8_t* Row(int y) const { return reinterpret_cast<const uint8_t*>(samples.data()) + y * stride(); }

  // Turns each sample into its opposite.
  void Invert() {
    for (char& byte : samples) byte = ~byte;
  }
  // For those who take or give colours multiplied by their alpha. Without alpha they do nothing.
  void Premultiply();
  void Unpremultiply();

  // Where alpha is lost, the picture is laid on white. A bitmap that is given up is converted in place
  // where the target takes no more room, and handed over where nothing changes: at the size that the image
  // gate allows, each copy is up to half a gigabyte.
  Bitmap Converted(Format target) const&;
  Bitmap Converted(Format target) &&;
  // Averages when it shrinks and interpolates when it grows.
  Bitmap Resized(int columns, int rows) const&;
  Bitmap Resized(int columns, int rows) &&;
  // The two halves of a bitmap with alpha, and the way back from a gray or RGB one and a gray one.
  Bitmap Colors() const;
  Bitmap Alpha() const;
  Bitmap WithAlpha(const Bitmap& alpha) const;

  int width = 0, height = 0;
  Format format = Format::kRgb;
  Bytes samples;
  // Pixels per inch; 0 if unknown.
  double x_dpi = 0, y_dpi = 0;
};

// The one gate of every decoding of an image, whatever its kind and whoever asks: sizes come from the file,
// so this is asked before the samples are read or anything is allocated for them. What a decoding holds
// follows the pixels, not the stored bits: a stencil mask of a bit a pixel becomes a byte or four a pixel.
bool IsDecodable(int64_t columns, int64_t rows);
// "An image of ... pixels is too large" where IsDecodable is false.
void RequireDecodable(int64_t columns, int64_t rows);

}  // namespace corvex
