/*
 * Decodes dictionaries of equally sized patterns, and halftone regions that place one such pattern
 * at each cell of a grid. A dictionary is decoded as one wide plane and cut up. A region first
 * decodes bit planes with one pixel per cell, then combines them into pattern numbers and draws
 * the patterns. The grid may be slanted and may reach beyond the region.
 */
#include "render/jbig2/halftones.h"

#include "render/jbig2/regions.h"

namespace corvex::jbig2 {
namespace {

// In 256ths of a pixel.
struct Grid {
  // A step along a row moves by (step_x, -step_y) and a step to the next row by (step_y, step_x),
  // at right angles to it. With step_x = 2048 and step_y = 0, cells lie 8 pixels apart. The 64-bit
  // products cannot overflow, and the shift rounds down for negative positions too.
  int64_t X(int64_t column, int64_t row) const { return (x + row * step_y + column * step_x) >> 8; }
  int64_t Y(int64_t column, int64_t row) const { return (y + row * step_x - column * step_y) >> 8; }

  uint32_t columns, rows;
  int32_t x, y;
  uint32_t step_x, step_y;
};

Plane CellsOutside(const Plane& region, const Grid& grid, const Plane& pattern, Budget& budget) {
  Plane outside(grid.columns, grid.rows, budget);
  for (int row = 0; row < outside.height(); ++row) {
    for (int column = 0; column < outside.width(); ++column) {
      const int64_t x = grid.X(column, row), y = grid.Y(column, row);
      // A cell counts as outside only if no pixel overlaps: a pattern 8 wide is outside at x = -8
      // but not at -7.
      outside.Row(row)[column] = x + pattern.width() <= 0 || x >= region.width() ||
                                 y + pattern.height() <= 0 || y >= region.height();
    }
  }
  return outside;
}

}  // namespace

std::vector<Plane> DecodePatternDictionary(BitReader& data, Budget& budget) {
  const uint32_t flags = data.Read(8);
  const int width = data.Read(8), height = data.Read(8);
  // The file stores the highest index, so there is at least one pattern; 64 bits keep the addition
  // from wrapping to 0.
  const int64_t count = int64_t{data.Read(32)} + 1;
  Plane all(count * width, height, budget);
  if (BitsOf(flags, 0)) {
    DecodeFax(data.Rest(), all);
  } else {
    ArithmeticDecoder decoder(data.Rest());
    GenericCoding coding = GenericCoding::Nominal(BitsOf(flags, 1, 2));
    // Points the first adaptive pixel at the same place in the pattern to the left.
    coding.adaptive[0] = {-width, 0};
    coding.Decode(decoder, all, budget);
  }
  std::vector<Plane> patterns;
  for (int64_t index = 0; index < count; ++index)
    patterns.push_back(all.Cut(index * width, 0, width, height, budget));
  return patterns;
}

Plane DecodeHalftoneRegion(BitReader& data, int64_t width, int64_t height, std::span<const Plane> patterns,
                           Budget& budget) {
  const uint32_t flags = data.Read(8);
  // The braces guarantee that these reads happen from left to right, in the order of the fields in
  // the file.
  const Grid grid{
      data.Read(32), data.Read(32), static_cast<int32_t>(data.Read(32)), static_cast<int32_t>(data.Read(32)),
      data.Read(16), data.Read(16)};
  Plane region(width, height, budget, BitsOf(flags, 7));
  const Plane outside = CellsOutside(region, grid, patterns[0], budget);

  // Annex C: the bits of each cell's pattern number, in Gray code, from the highest.
  std::vector<Plane> bits;
  ByteView coded = data.Rest();
  ArithmeticDecoder decoder(coded);
  GenericCoding coding = GenericCoding::Nominal(BitsOf(flags, 1, 2));
  // Five patterns take 3 planes; a single pattern takes none, and every cell then gets number 0.
  // The arithmetic decoder runs on from plane to plane, while DecodeFax returns the data at which
  // the next plane starts.
  while (std::ssize(bits) < BitsFor(patterns.size())) {
    Plane& plane = bits.emplace_back(grid.columns, grid.rows, budget);
    if (BitsOf(flags, 0)) {
      coded = DecodeFax(coded, plane);
    } else {
      coding.Decode(decoder, plane, budget, BitsOf(flags, 3) ? &outside : nullptr);
    }
  }

  for (int row = 0; row < outside.height(); ++row) {
    for (int column = 0; column < outside.width(); ++column) {
      size_t number = 0;
      // Each Gray bit is flipped by the binary bit before it: 1, 1, 0 becomes 100, pattern 4.
      for (const Plane& plane : bits) number = number << 1 | (plane.Row(row)[column] ^ (number & 1));
      // The planes can spell numbers beyond the last pattern, such as 7 with five patterns, so
      // these are clamped.
      region.Draw(patterns[std::min(number, patterns.size() - 1)], grid.X(column, row), grid.Y(column, row),
                  Operator(BitsOf(flags, 4, 3)), budget);
    }
  }
  return region;
}

}  // namespace corvex::jbig2
