/*
 * Checks, clears and tones pixel buffers that somebody else owns. RequireFit belongs first, as the
 * other methods index rows without checking. LayGround overwrites the rows and so belongs before
 * drawing; Finish tones the drawn picture in place, on colours that it has first divided by their
 * alpha.
 */
#include "render/canvas.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <span>

#include "base/error.h"

namespace corvex {
namespace {

// The reach of MuPDF's coordinates, and two gibibytes of RGBA.
constexpr int64_t kMaxSide = 1 << 20, kMaxPixels = 1 << 29;

using Colors = std::span<uint8_t>;

// Calls change(colors, alpha) for every pixel.
template <class Change>
void ForEachPixel(const Canvas& canvas, Change change) {
  const int step = canvas.channels();
  const bool has_alpha = canvas.HasAlpha();
  for (int y = 0; y < canvas.height; ++y) {
    uint8_t* pixel = canvas.pixels + y * canvas.stride;
    for (int x = 0; x < canvas.width; ++x, pixel += step)
      change(Colors(pixel, step - has_alpha), has_alpha ? pixel[step - 1] : 255);
  }
}

void Demultiply(Colors colors, int alpha) {
  // Alpha 0 would divide by zero, and 255 changes nothing. Otherwise 64 under alpha 128 becomes
  // (64 * 255 + 64) / 128 = 128. The cap is for a colour larger than its alpha.
  if (alpha == 0 || alpha == 255) return;
  for (uint8_t& value : colors) value = std::min(255, (value * 255 + alpha / 2) / alpha);
}

void Premultiply(Colors colors, int alpha) {
  for (uint8_t& value : colors) value = (value * alpha + 127) / 255;
}

// ISO 32000-1, 10.3.2.
int Brightness(Colors colors, PixelFormat format) {
  if (colors.size() == 1) return colors[0];
  const bool blue_first = format == PixelFormat::kBgra || format == PixelFormat::kBgr;
  // The weights add up to 256, so white stays 255. With inks the result is an amount of ink, not
  // of light.
  const int sum = (77 * colors[blue_first ? 2 : 0] + 151 * colors[1] + 28 * colors[blue_first ? 0 : 2]) >> 8;
  return colors.size() == 4 ? std::min(255, sum + colors[3]) : sum;
}

void Apply(ColorEffect effect, Colors colors, PixelFormat format) {
  if (effect == ColorEffect::kNone) return;
  const int brightness = Brightness(colors, format);
  if (colors.size() == 4) {
    // Black is folded into the other three inks and then emptied, so that the effects below work
    // on three components, as for RGB.
    for (uint8_t& value : colors.first(3)) value = std::min(255, value + colors[3]);
    colors[3] = 0;
    colors = colors.first(3);
  }
  for (uint8_t& value : colors) {
    if (effect == ColorEffect::kInvert) value = 255 - value;
    if (effect == ColorEffect::kGray) value = brightness;
    // One shift for all components keeps their differences, up to the clamp: red (255, 0, 0) has
    // brightness 76, so 103 is added and it becomes (255, 103, 103).
    if (effect == ColorEffect::kNight) value = std::clamp(value + 255 - 2 * brightness, 0, 255);
  }
}

std::array<uint8_t, 256> GammaTable(double gamma, bool inks) {
  std::array<uint8_t, 256> table;
  for (int light = 0; light < 256; ++light) {
    // Gamma acts on light, so inks go through their complement: with gamma 2, ink 127 is light
    // 128, toned to 64, which is ink 191.
    const long toned = std::lround(255 * std::pow(light / 255.0, gamma));
    table[inks ? 255 - light : light] = inks ? 255 - toned : toned;
  }
  return table;
}

// Like MuPDF's painters this is hidden from ThreadSanitizer, whose interceptor of memset would report every
// row that a progressive view copies meanwhile.
[[gnu::no_sanitize_thread, gnu::optimize("no-tree-loop-distribute-patterns")]] void FillRow(
    uint8_t* row, const std::array<uint8_t, 5>& pixel, int channels, int width) {
#ifndef __SANITIZE_THREAD__
  if (std::all_of(pixel.begin(), pixel.begin() + channels, [&](uint8_t value) { return value == pixel[0]; }))
    return static_cast<void>(std::memset(row, pixel[0], size_t{1} * channels * width));
#endif
  for (int x = 0; x < width; ++x)
    for (int channel = 0; channel < channels; ++channel) *row++ = pixel[channel];
}

}  // namespace

void RequireCanvasSize(int64_t width, int64_t height) {
  Require(width > 0 && height > 0, "The width and height of a canvas must be positive");
  // The sides are tested first, which keeps their product within 2^40, so it cannot overflow.
  Require(width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels, "A canvas of ", width,
          " by ", height, " pixels is too large");
}

bool Canvas::HasAlpha() const {
  return format == PixelFormat::kRgba || format == PixelFormat::kBgra || format == PixelFormat::kGrayAlpha ||
         format == PixelFormat::kCmykAlpha;
}

bool Canvas::HasInks() const {
  return format == PixelFormat::kCmyk || format == PixelFormat::kCmykAlpha;
}

int Canvas::channels() const {
  // In the order of PixelFormat, whose values index it.
  constexpr int kChannels[] = {4, 4, 3, 3, 1, 2, 4, 5};
  return kChannels[static_cast<int>(format)];
}

void Canvas::RequireFit(size_t size) const {
  RequireCanvasSize(width, height);
  Require(stride >= width * channels(), "The stride is shorter than a row of pixels");
  // Dividing the size avoids an overflow of stride * height. The checks above have made both
  // positive.
  Require(pixels && static_cast<size_t>(stride) <= size / height, "The buffer is too small for the canvas");
}

void Canvas::Finish(const Toning& toning, bool demultiply) const {
  const double gamma = toning.gamma > 0 ? toning.gamma : 1;
  if (gamma == 1 && toning.effect == ColorEffect::kNone) {
    if (demultiply && HasAlpha()) ForEachPixel(*this, Demultiply);
    return;
  }
  const auto table = GammaTable(gamma, HasInks());
  ForEachPixel(*this, [&](Colors colors, int alpha) {
    if (alpha == 0) return;
    // Toning needs undivided colours: half-opaque white, 128 under alpha 128, is 255 here, stays
    // 255 and returns to 128, where gamma 2 on the stored 128 would give 64.
    Demultiply(colors, alpha);
    for (uint8_t& value : colors) value = table[value];
    Apply(toning.effect, colors, format);
    if (!demultiply) Premultiply(colors, alpha);
  });
}

Canvas Canvas::Rows(int top, int bottom) const {
  Canvas rows = *this;
  rows.pixels += top * stride;
  rows.height = bottom - top;
  if (rows.laid_rows) rows.laid_rows += top;
  return rows;
}

void Canvas::LayGround() const {
  if (ground == Ground::kKept) return;
  // Paper takes no ink, and is opaque.
  std::array<uint8_t, 5> pixel{};
  if (ground == Ground::kPaper) {
    pixel.fill(HasInks() ? 0 : 0xFF);
    if (HasAlpha()) pixel[channels() - 1] = 0xFF;
  }
  for (int y = 0; y < height; ++y) {
    FillRow(pixels + y * stride, pixel, channels(), width);
    // The release follows the filling, so a thread that reads 1 here with acquire order also sees
    // the row's ground.
    if (laid_rows) std::atomic_ref(laid_rows[y]).store(1, std::memory_order_release);
  }
}

}  // namespace corvex
