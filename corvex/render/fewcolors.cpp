// Installs the handler of MuPDF's hook (base/muhooks.h): fz_clone_pixmap_area_with_different_seps.
//
// MuPDF draws a shading in a DeviceN or Separation space (ISO 32000-1, 8.6.6.4 and 8.6.6.5) in that space
// first, and then converts it to the canvas's colours pixel by pixel through the space's tint transform,
// which may be a PostScript function: a page-wide gradient took more time than the rest of its page. Such a
// picture has few colours, one for each of the samples of its function and each opacity along its edges. Each
// colour is converted once, by MuPDF, in a row of them; since MuPDF converts every pixel by itself, the
// pixels are those that it would give.
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "base/mufields.h"
#include "base/muhooks.h"

namespace corvex {
namespace {

// Below this, there is little to save.
constexpr int64_t kMinPixels = 1 << 12;
// A picture with more colours than one in this many pixels, or than kMaxColors, is converted as MuPDF does.
constexpr int64_t kMinPixelsPerColor = 8, kMaxColors = 1 << 16;
// The most components, with opacity, that a colour is looked up by.
constexpr int kMaxComponents = 8;

bool Within(const fz_irect& inner, const fz_irect& outer) {
  return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

uint64_t KeyOf(const uint8_t* pixel, int n) {
  uint64_t key = 0;
  std::memcpy(&key, pixel, n);
  return key;
}

fz_pixmap* Converted(fz_pixmap* pixmap, const fz_irect* area, fz_colorspace* space, fz_separations* seps,
                     fz_color_params params, fz_default_colorspaces* defaults) {
  const auto own = [&] {
    return Mu(mu::fz_clone_pixmap_area_with_different_seps.own, pixmap, area, space, seps, params, defaults);
  };
  const MuPixmapShape from = MuShapeOf(pixmap);
  const fz_irect whole{from.x, from.y, from.x + from.w, from.y + from.h};
  const fz_irect box = area ? *area : whole;
  const int64_t pixels = int64_t{std::max(0, box.x1 - box.x0)} * std::max(0, box.y1 - box.y0);
  if (pixels < kMinPixels || from.n > kMaxComponents || !Within(box, whole)) return own();

  // The colours, numbered in the order that they come.
  std::vector<uint8_t> palette;
  std::unordered_map<uint64_t, uint32_t> numbers;
  const int width = box.x1 - box.x0, n = from.n;
  // Calls `take(x, y, number)` with each pixel of the box and the number of its colour. Adding, it numbers
  // the colours that it meets, and answers false as soon as they are too many to be worth it.
  const auto walk = [&](bool adding, const auto& take) {
    uint64_t last_key = 0;
    uint32_t last = UINT32_MAX;
    for (int y = box.y0; y < box.y1; ++y) {
      const uint8_t* pixel = from.samples + (y - from.y) * from.stride + ptrdiff_t{box.x0 - from.x} * n;
      for (int x = 0; x < width; ++x, pixel += n) {
        const uint64_t key = KeyOf(pixel, n);
        if (key != last_key || last == UINT32_MAX) {
          auto found = numbers.find(key);
          if (found == numbers.end()) {
            const int64_t count = static_cast<int64_t>(numbers.size()) + 1;
            if (!adding || count * kMinPixelsPerColor > pixels || count > kMaxColors) return false;
            found = numbers.emplace(key, static_cast<uint32_t>(numbers.size())).first;
            palette.insert(palette.end(), pixel, pixel + n);
          }
          last_key = key;
          last = found->second;
        }
        take(x, y, last);
      }
    }
    return true;
  };
  if (!walk(true, [](int, int, uint32_t) {})) return own();

  const MuPixmap row(
      Mu(fz_new_pixmap, from.colorspace, static_cast<int>(numbers.size()), 1, from.seps, from.alpha));
  std::memcpy(MuShapeOf(row.get()).samples, palette.data(), palette.size());
  const MuPixmap converted_row(Mu(mu::fz_clone_pixmap_area_with_different_seps.own, row.get(), nullptr, space,
                                  seps, params, defaults));
  MuPixmap converted(Mu(fz_new_pixmap_with_bbox, space, box, seps, from.alpha));
  MuSetInterpolating(converted.get(), MuIsInterpolating(pixmap));
  const MuPixmapShape to = MuShapeOf(converted.get());
  const uint8_t* const colors = MuShapeOf(converted_row.get()).samples;
  walk(false, [&](int x, int y, uint32_t number) {
    std::memcpy(to.samples + (y - box.y0) * to.stride + ptrdiff_t{x} * to.n,
                colors + ptrdiff_t{number} * to.n, to.n);
  });
  return converted.release();
}

fz_pixmap* CloneWithDifferentSeps(fz_context* context, fz_pixmap* pixmap, const fz_irect* area,
                                  fz_colorspace* space, fz_separations* seps, fz_color_params params,
                                  fz_default_colorspaces* defaults) {
  return MuCallback(context, [&] { return Converted(pixmap, area, space, seps, params, defaults); });
}

const MuInstall kCloneWithDifferentSeps(mu::fz_clone_pixmap_area_with_different_seps, CloneWithDifferentSeps);

}  // namespace
}  // namespace corvex
