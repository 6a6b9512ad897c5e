/*
 * Converts, scales and splits pixel images. A conversion takes each row through a buffer of four
 * RGBA bytes a pixel, which ReadRgba fills and WriteRgba packs into the target format, so a new
 * format needs a branch in these two and not one for each pair. Resizing works out the weights of
 * both axes first and then runs the two passes in the cheaper order. New bitmaps of a given size
 * come from one constructor, which checks the size and charges WorkBudget before it allocates.
 */
#include "graphics/bitmap.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/workbudget.h"
#include "graphics/colorspace.h"

namespace corvex {
namespace {

using Format = Bitmap::Format;

// With both sides held to 2^24, a product of the two is at most 2^48 and cannot overflow 64 bits.
constexpr int64_t kMaxSide = 1 << 24;
constexpr size_t kMaxBytes = size_t{1} << 31;
// An A4 sheet at 1150 dpi. Colours, opacity, the two together and their conversion hold some twelve bytes a
// pixel at once, so that one decoding stays under 2 GiB.
constexpr int64_t kMaxDecodedPixels = int64_t{1} << 27;

// Scales the distance from white, and the 127 rounds to nearest. Value 100 at alpha 128 is 155
// away, which shrinks to 78 and gives 177. Alpha 0 gives 255 and alpha 255 keeps the value.
uint8_t OnWhite(uint8_t value, uint8_t alpha) {
  return 255 - ((255 - value) * alpha + 127) / 255;
}

// The weights of ISO 32000-1, 10.3.2, in 256ths.
uint8_t Luminance(const uint8_t* rgb) {
  // The weights add up to 256, so white stays exactly 255.
  return (77 * rgb[0] + 151 * rgb[1] + 28 * rgb[2] + 128) >> 8;
}

// Gray is repeated in all three colours, and a format without alpha reads as opaque. CMYK goes
// through RGB first.
void ReadRgba(const Bitmap& bitmap, int y, uint8_t* rgba) {
  const uint8_t* in = bitmap.Row(y);
  std::vector<uint8_t> converted;
  if (bitmap.format == Format::kCmyk) {
    converted.resize(3 * size_t(bitmap.width));
    ColorSpace::Cmyk().ToRgb(in, bitmap.width, converted.data());
    in = converted.data();
  }
  // After the CMYK conversion `in` points at three bytes a pixel, while channels() would still say
  // four.
  const int step = converted.empty() ? bitmap.channels() : 3;
  const bool has_alpha = bitmap.HasAlpha();
  for (int x = 0; x < bitmap.width; ++x, rgba += 4) {
    if (bitmap.format == Format::kBilevel) {
      // The leftmost pixel is the highest bit: pixel 10 is in byte 1, shifted left by 2 to reach
      // the tested bit.
      std::fill_n(rgba, 3, in[x / 8] << x % 8 & 0x80 ? 255 : 0);
    } else {
      for (int i = 0; i < 3; ++i) rgba[i] = in[x * step + (step >= 3 ? i : 0)];
    }
    rgba[3] = has_alpha ? in[x * step + step - 1] : 255;
  }
}

// Changes the caller's buffer when it lays colours on white, so the buffer must be filled again
// for each row. For kBilevel the output row must start as zeros, because bits are only ever
// switched on.
void WriteRgba(Bitmap& bitmap, int y, uint8_t* rgba) {
  uint8_t* out = bitmap.Row(y);
  const bool has_alpha = bitmap.HasAlpha();
  for (int x = 0; x < bitmap.width; ++x, rgba += 4) {
    for (int i = 0; i < 3 && !has_alpha && rgba[3] != 255; ++i) rgba[i] = OnWhite(rgba[i], rgba[3]);
    if (bitmap.format == Format::kBilevel) {
      // Luminance 128 and above becomes white, 127 and below black.
      out[x / 8] |= (Luminance(rgba) & 0x80) >> x % 8;
    } else if (bitmap.format == Format::kCmyk) {
      // Black takes what the lightest component lacks, and the other inks the differences from it:
      // RGB 200, 100, 50 becomes 0, 100, 150, 55.
      const uint8_t lightest = std::max({rgba[0], rgba[1], rgba[2]});
      for (int i = 0; i < 3; ++i) *out++ = lightest - rgba[i];
      *out++ = 255 - lightest;
    } else if (bitmap.format >= Format::kRgb) {
      for (int i = 0; i < 3; ++i) *out++ = rgba[i];
    } else {
      *out++ = Luminance(rgba);
    }
    if (has_alpha) *out++ = rgba[3];
  }
}

// What one pixel of the result takes from the pixels that start at `first`.
struct Taps {
  // The weight at position i belongs to pixel first + i, and together the weights add up to 1,
  // apart from rounding.
  int first;
  std::vector<float> weights;
};

// Weighs each source pixel by how much of it the window covers. From 4 to 2, pixel 0 covers 0 to 2
// and takes two halves. From 2 to 4, pixel 1 covers 0.25 to 1.25 and takes 0.75 and 0.25.
Taps TapsFor(int index, int from, int to) {
  const double scale = static_cast<double>(from) / to;
  // A window of one source pixel gives linear interpolation.
  const double center = (index + 0.5) * scale, radius = std::max(scale, 1.0) / 2;
  // At the edges the window is cut to the image, and the division by what remains keeps the
  // borders from darkening.
  const double low = std::max(center - radius, 0.0), high = std::min<double>(center + radius, from);
  Taps taps{static_cast<int>(low), {}};
  for (int i = taps.first; i < high; ++i) {
    taps.weights.push_back((std::min(i + 1.0, high) - std::max<double>(i, low)) / (high - low));
  }
  return taps;
}

// Copies `count` channels of each pixel.
void CopyChannels(const Bitmap& from, int from_first, Bitmap& to, int to_first, int count) {
  // Treats the image as one run of pixels, so both bitmaps need the same size and a format of
  // whole bytes, not kBilevel.
  const int from_step = from.channels(), to_step = to.channels();
  const uint8_t* in = from.Row(0) + from_first;
  uint8_t* out = to.Row(0) + to_first;
  for (size_t pixel = 0, end = size_t(from.width) * from.height; pixel < end; ++pixel) {
    for (int i = 0; i < count; ++i) out[pixel * to_step + i] = in[pixel * from_step + i];
  }
}

// Leaves alpha itself alone. Opaque pixels are skipped because both callers' formulas would return
// them unchanged.
void ScaleColors(Bitmap& bitmap, auto scale) {
  if (!bitmap.HasAlpha()) return;
  const int colors = bitmap.channels() - 1;
  for (uint8_t *pixel = bitmap.Row(0), *end = bitmap.Row(bitmap.height); pixel != end; pixel += colors + 1) {
    for (int i = 0; i < colors && pixel[colors] != 255; ++i) pixel[i] = scale(pixel[i], pixel[colors]);
  }
}

// Carries the resolution over, which the constructor leaves at 0.
Bitmap BlankLike(const Bitmap& model, Format format) {
  Bitmap blank(model.width, model.height, format);
  blank.x_dpi = model.x_dpi;
  blank.y_dpi = model.y_dpi;
  return blank;
}

}  // namespace

Bitmap::Bitmap(int64_t columns, int64_t rows, Format pixel_format) : format(pixel_format) {
  Require(columns > 0 && rows > 0, "An image cannot be ", columns, " by ", rows, " pixels");
  // Clamped before it is narrowed to int: a width of 2^32 + 1 would otherwise turn into 1 and
  // pass. The comparison with the arguments below then finds what was cut.
  width = std::min(columns, kMaxSide);
  height = std::min(rows, kMaxSide);
  Require(width == columns && height == rows && stride() * height < kMaxBytes, "An image of ", columns,
          " by ", rows, " pixels is too large");
  WorkBudget::Spend(uint64_t(width) * height);
  samples.resize(stride() * height);
}

// The sides are tested before the product is formed. An image of 10000 by 13000 passes with 130
// million pixels, and one of 12000 by 12000 with 144 million does not.
bool IsDecodable(int64_t columns, int64_t rows) {
  return columns > 0 && rows > 0 && columns <= kMaxSide && rows <= kMaxSide &&
         columns * rows <= kMaxDecodedPixels;
}

void RequireDecodable(int64_t columns, int64_t rows) {
  Require(columns > 0 && rows > 0, "An image cannot be ", columns, " by ", rows, " pixels");
  Require(IsDecodable(columns, rows), "An image of ", columns, " by ", rows, " pixels is too large");
}

int Bitmap::channels() const {
  // Indexed by the order of Format, so a change to the enum must be made here too. A kBilevel
  // pixel counts as one channel although it is only a bit.
  return std::array{1, 1, 2, 3, 4, 4}[static_cast<int>(format)];
}

size_t Bitmap::stride() const {
  // Bits are rounded up to whole bytes: 10 pixels take 2.
  return format == Format::kBilevel ? (size_t(width) + 7) / 8 : size_t(width) * channels();
}

void Bitmap::Premultiply() {
  ScaleColors(*this, [](int value, int alpha) { return (value * alpha + 127) / 255; });
}

void Bitmap::Unpremultiply() {
  ScaleColors(*this, [](int value, int alpha) {
    // Alpha 0 has lost its colour and gives 0. The cap is for colours above their alpha: 200 at
    // alpha 100 would come to 510.
    return alpha ? std::min(255, (value * 255 + alpha / 2) / alpha) : 0;
  });
}

Bitmap Bitmap::Converted(Format target) && {
  if (target == format) return std::move(*this);
  const Format source = format;
  // stride(), Row() and channels() all follow `format`, so it is switched to measure the target
  // and then, in the loop, between reading and writing each row.
  format = target;
  const size_t new_stride = stride();
  format = source;
  // A wider row would run over source rows that have not been read yet.
  if (new_stride > stride()) return std::as_const(*this).Converted(target);
  // Row y is read whole before it is written, and its new place ends before the next row begins.
  std::vector<uint8_t> rgba(4 * size_t(width));
  for (int y = 0; y < height; ++y) {
    ReadRgba(*this, y, rgba.data());
    format = target;
    // Clears the old samples, which would otherwise show through where WriteRgba sets single bits.
    std::fill_n(Row(y), new_stride, 0);
    WriteRgba(*this, y, rgba.data());
    format = source;
  }
  format = target;
  samples.resize(new_stride * height);
  return std::move(*this);
}

Bitmap Bitmap::Resized(int columns, int rows) && {
  if (columns == width && rows == height) return std::move(*this);
  return std::as_const(*this).Resized(columns, rows);
}

Bitmap Bitmap::Converted(Format target) const& {
  if (target == format) return *this;
  Bitmap result = BlankLike(*this, target);
  std::vector<uint8_t> rgba(4 * size_t(width));
  for (int y = 0; y < height; ++y) {
    ReadRgba(*this, y, rgba.data());
    WriteRgba(result, y, rgba.data());
  }
  return result;
}

Bitmap Bitmap::Resized(int columns, int rows) const& {
  if (columns == width && rows == height) return *this;
  // Single bits cannot hold averages, so the scaling runs in gray and the way back cuts at half
  // brightness.
  if (format == Format::kBilevel) return Converted(Format::kGray).Resized(columns, rows).Converted(format);
  Bitmap result(columns, rows, format);
  // Keeps the printed size: 600 pixels at 300 dpi scaled to 300 pixels become 150 dpi.
  result.x_dpi = x_dpi * columns / width;
  result.y_dpi = y_dpi * rows / height;
  std::vector<Taps> across, down;
  uint64_t across_taps = 0, down_taps = 0;
  for (int x = 0; x < columns; ++x)
    across_taps += across.emplace_back(TapsFor(x, width, columns)).weights.size();
  for (int y = 0; y < rows; ++y) down_taps += down.emplace_back(TapsFor(y, height, rows)).weights.size();
  // The two passes cost the smaller of these in either order, so the cheaper is never more than the pixels of
  // source and result together: a mask of 65535 by 16 fitted to an image of 1 by 65535 takes a million steps
  // across first, and four billion down first.
  const uint64_t down_first = down_taps * width + uint64_t(rows) * across_taps;
  // For 100 by 10 pixels made 10 by 10, across_taps is 100 and down_taps 10. Across first costs
  // 1000 + 100 steps, down first 1000 + 1000.
  const uint64_t across_first = uint64_t(height) * across_taps + down_taps * columns;
  WorkBudget::Spend(std::min(down_first, across_first));
  const int step = channels();
  if (down_first <= across_first) {
    std::vector<float> row(stride());
    for (int y = 0; y < rows; ++y) {
      std::ranges::fill(row, 0);
      for (int source = down[y].first; const float weight : down[y].weights) {
        const uint8_t* in = Row(source++);
        for (float& sum : row) sum += weight * *in++;
      }
      uint8_t* out = result.Row(y);
      for (const Taps& taps : across) {
        for (int channel = 0; channel < step; ++channel) {
          // Starting at one half makes the cut to a byte round to nearest.
          float sum = 0.5;
          for (size_t x = taps.first; const float weight : taps.weights)
            sum += weight * row[x++ * step + channel];
          *out++ = std::min(sum, 255.f);
        }
      }
    }
    return result;
  }
  // Across first, keeping only the source rows that the result's row at hand still needs.
  const size_t size = size_t(columns) * step;
  // Entry i holds source row window_first + i, already scaled across, so result rows whose taps
  // overlap share it.
  std::vector<std::vector<float>> window;
  int window_first = 0;
  std::vector<float> sums(size);
  for (int y = 0; y < rows; ++y) {
    const Taps& taps_down = down[y];
    // Rows above the first tap are not needed again, because the taps only move down the image.
    // From 4 rows to 2, the second result row drops rows 0 and 1.
    const int drop = std::clamp(taps_down.first - window_first, 0, int(window.size()));
    window.erase(window.begin(), window.begin() + drop);
    window_first += drop;
    if (window.empty()) window_first = taps_down.first;
    while (window_first + int(window.size()) < taps_down.first + int(taps_down.weights.size())) {
      const uint8_t* in = Row(window_first + int(window.size()));
      std::vector<float>& across_row = window.emplace_back(size);
      float* out = across_row.data();
      for (const Taps& taps : across) {
        for (int channel = 0; channel < step; ++channel) {
          float sum = 0;
          for (size_t x = taps.first; const float weight : taps.weights)
            sum += weight * in[x++ * step + channel];
          *out++ = sum;
        }
      }
    }
    std::ranges::fill(sums, 0);
    for (size_t i = 0; const float weight : taps_down.weights) {
      const std::vector<float>& source = window[taps_down.first - window_first + i++];
      for (size_t j = 0; j < size; ++j) sums[j] += weight * source[j];
    }
    uint8_t* out = result.Row(y);
    for (size_t i = 0; i < size; ++i) out[i] = std::min(sums[i] + 0.5f, 255.f);
  }
  return result;
}

// Drops alpha and keeps the colours as stored, whereas Converted would lay them on white.
Bitmap Bitmap::Colors() const {
  if (!HasAlpha()) return *this;
  Bitmap colors = BlankLike(*this, format == Format::kRgba ? Format::kRgb : Format::kGray);
  CopyChannels(*this, 0, colors, 0, colors.channels());
  return colors;
}

Bitmap Bitmap::Alpha() const {
  Bitmap alpha = BlankLike(*this, Format::kGray);
  if (HasAlpha()) {
    CopyChannels(*this, channels() - 1, alpha, 0, 1);
  } else {
    // Without alpha the picture counts as fully opaque.
    std::ranges::fill(alpha.samples, '\xFF');
  }
  return alpha;
}

Bitmap Bitmap::WithAlpha(const Bitmap& alpha) const {
  // Leans on the order of Format: kBilevel and the gray formats become kGrayAlpha, the rest kRgba,
  // CMYK included. Alpha that was already there is overwritten.
  Bitmap result = Converted(format <= Format::kGrayAlpha ? Format::kGrayAlpha : Format::kRgba);
  if (alpha.format == Format::kGray && alpha.width == width && alpha.height == height) {
    CopyChannels(alpha, 0, result, result.channels() - 1, 1);
  } else {
    CopyChannels(alpha.Converted(Format::kGray).Resized(width, height), 0, result, result.channels() - 1, 1);
  }
  return result;
}

}  // namespace corvex
