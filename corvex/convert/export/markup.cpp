/*
 * Spells numbers, colours, paths and matrices as markup text, with Rounded applied to each number
 * of a path or matrix.
 */
#include "convert/export/markup.h"

#include <cmath>
#include <cstdio>

#include "base/xml.h"

namespace corvex {

double Rounded(double value, int decimals) {
  const double unit = std::pow(10, decimals);
  // Limits first, then rounds: 2.346 becomes 2.35. For NaN, fmax returns its other argument, so
  // the result is -1000000 and stays a valid number.
  return std::round(std::fmin(std::fmax(value, -1e6), 1e6) * unit) / unit;
}

std::string HexColor(const Rgb& rgb) {
  char digits[7];
  std::snprintf(digits, sizeof digits, "%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
  return digits;
}

std::string PathData(const Path& path, int decimals) {
  std::string data;
  path.ForEach([&](Segment segment, const Point* points) {
    // The value of the segment is the index of its letter, so Segment must count from 1 in this
    // order.
    data += " MLCZ"[static_cast<int>(segment)];
    for (size_t i = 0; i < Path::PointCount(segment); ++i)
      data += Concat(i ? " " : "", Rounded(points[i].x, decimals), ',', Rounded(points[i].y, decimals));
  });
  return data;
}

std::string MatrixData(const Matrix& m) {
  return Concat(Rounded(m.a, 5), ',', Rounded(m.b, 5), ',', Rounded(m.c, 5), ',', Rounded(m.d, 5), ',',
                Rounded(m.h), ',', Rounded(m.v));
}

std::string TextAttribute(std::string_view name, std::string_view value) {
  return Concat(' ', name, "=\"", EscapeXml(value), '"');
}

}  // namespace corvex
