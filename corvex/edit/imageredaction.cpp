#include "edit/imageredaction.h"

#include <cmath>

#include "content/resources.h"
#include "edit/reach.h"
#include "sdf/document.h"
#include "sdf/walk.h"

namespace corvex {
namespace {

// In points. A finer pixel goes if it touches the area at all. A coarser one, whose loss would show beside
// the area, goes only if none of it can be seen.
constexpr double kCoarsePixel = 2;
// In pixels: an edge on the grid takes nothing of the next pixel.
constexpr double kRounding = 1e-4;

using Pixel = std::vector<uint32_t>;

// Where a convex figure lies between two heights; the first exceeds the second if it does not.
std::pair<double, double> SpanOf(const Quad& quad, double top, double bottom) {
  double left = INFINITY, right = -INFINITY;
  for (size_t i = 0; i < 4; ++i) {
    Point a = quad.corners[i], b = quad.corners[(i + 1) % 4];
    if (a.y > b.y) std::swap(a, b);
    if (b.y < top || a.y > bottom) continue;
    const auto x_at = [&](double y) { return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y); };
    for (const double x : {a.y < top ? x_at(top) : a.x, b.y > bottom ? x_at(bottom) : b.x}) {
      left = std::fmin(left, x);
      right = std::fmax(right, x);
    }
  }
  return {left, right};
}

void PutSample(char* row, size_t index, int bits, uint32_t value) {
  if (bits == 16) {
    row[2 * index] = value >> 8;
    row[2 * index + 1] = value;
    return;
  }
  const int shift = 8 - bits - index * bits % 8;
  char& byte = row[index * bits / 8];
  byte = (byte & ~(((1 << bits) - 1) << shift)) | value << shift;
}

void Blank(Bytes& samples, const SampleLayout& layout, const Pixel& blank, const Matrix& to_page,
           const Area& area) {
  const Matrix from_pixels = Matrix{1.0 / layout.width, 0, 0, -1.0 / layout.height, 0, 1} * to_page;
  const Matrix to_pixels = from_pixels.Inverse();
  const bool is_coarse = StretchOf(from_pixels) > kCoarsePixel;
  const Rect box = to_page.Apply(Rect{0, 0, 1, 1});
  std::vector<Quad> quads;
  for (const Rect& rect : is_coarse ? area.Outside(box) : area.Inside(box))
    quads.push_back(to_pixels.Apply(Quad::Of(rect)));

  const size_t row_bytes = layout.RowBytes();
  const auto column = [&](double x) { return static_cast<int>(std::fmin(std::fmax(x, 0), layout.width)); };
  std::vector<char> goes;
  for (int y = 0; y < layout.height; ++y) {
    goes.assign(layout.width, is_coarse);
    for (const Quad& quad : quads) {
      const auto [left, right] = SpanOf(quad, y + kRounding, y + 1 - kRounding);
      const int first = column(std::floor(left + kRounding)), end = column(std::ceil(right - kRounding));
      if (first < end) std::fill(goes.begin() + first, goes.begin() + end, !is_coarse);
    }
    for (int x = 0; x < layout.width; ++x) {
      for (size_t i = 0; goes[x] && i < blank.size(); ++i)
        PutSample(&samples[y * row_bytes], x * blank.size() + i, layout.bits, blank[i]);
    }
  }
}

uint32_t LightestEntry(const ColorSpace& palette, uint32_t highest) {
  const auto lightness = [&](uint32_t index) { return palette.ToGray({{1.0 * index}})[0]; };
  uint32_t lightest = 0;
  for (uint32_t index = 1; index <= std::min<uint32_t>(palette.HighValue(), highest); ++index) {
    if (lightness(index) > lightness(lightest)) lightest = index;
  }
  return lightest;
}

// What is least conspicuous on paper: white, or in a mask what paints nothing.
Pixel BlankPixel(const SampleLayout& layout, const std::vector<double>& decode, bool is_soft_mask) {
  const uint32_t highest = (1 << layout.bits) - 1;
  const ColorSpace space = layout.space.value_or(ColorSpace::Gray());
  if (space.type() == ColorSpace::Type::kIndexed) return {LightestEntry(space, highest)};
  if (space.type() == ColorSpace::Type::kLab) return {highest, (highest + 1) / 2, (highest + 1) / 2};
  const bool is_low = is_soft_mask || space.components() == 4 || !space.colorants().empty();
  Pixel pixel;
  for (size_t i = 0; i < space.components(); ++i) {
    const bool is_inverted = 2 * i + 1 < decode.size() && decode[2 * i] > decode[2 * i + 1];
    pixel.push_back(is_low != is_inverted ? 0 : highest);
  }
  return pixel;
}

// Never a lossy one, which would change the pixels that stay.
ImageEncoding EncodingFor(const Image& image) {
  const bool is_fax = std::ranges::any_of(OneOrMany(image.obj()["Filter"]), [](const Obj& filter) {
    return filter.IsName("CCITTFaxDecode") || filter.IsName("JBIG2Decode");
  });
  return {is_fax ? ImageEncoding::Method::kCcitt : ImageEncoding::Method::kFlate};
}

Image BlankedCopy(const Image& image, const Matrix& to_page, const Area& area, bool is_soft_mask) {
  auto [layout, samples] = image.Read();
  Blank(samples, layout, BlankPixel(layout, image.obj()["Decode"].AsNumbers(), is_soft_mask), to_page, area);
  // Only what it takes to show the samples is kept: alternates, metadata and private data may repeat them.
  const Obj copy = image.document().NewStream({}, {{"Type", Name("XObject")}, {"Subtype", Name("Image")}});
  for (const char* key : {"Decode", "Intent", "Interpolate", "Matte", "OC", "StructParent"})
    copy.Put(key, image.obj()[key]);
  Image(copy).SetSamples(samples, layout, EncodingFor(image));
  return Image(copy);
}

}  // namespace

Image RedactedImage(const Image& image, const Matrix& to_page, const Area& area) {
  const Image copy = BlankedCopy(image, to_page, area, false);
  Image soft_mask(image.obj()["SMask"]);
  if (!soft_mask.IsValid() && image.obj()["SMaskInData"].AsInt() != 0) {
    if (const auto opacity = image.Opacity()) soft_mask = Image::FromBitmap(image.document(), *opacity);
  }
  if (soft_mask.IsValid()) copy.obj().Put("SMask", BlankedCopy(soft_mask, to_page, area, true));
  const Obj mask = image.obj()["Mask"];
  if (Image(mask).IsValid()) copy.obj().Put("Mask", BlankedCopy(Image(mask), to_page, area, false));
  if (mask.IsArray()) copy.obj().Put("Mask", mask);
  return copy;
}

}  // namespace corvex
