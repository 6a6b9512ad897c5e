/*
 * Writes a TrueType font from glyph outlines, table by table, into one string of bytes. For each
 * outline a Glyph walks the path once and collects contour ends, flags and coordinate steps. Its
 * data goes into the glyph table, while offsets, widths and the largest counts go into others.
 * Assembly comes last, since the directory and the checksums need the finished tables.
 */
#include "convert/export/outlinefont.h"

#include <bit>
#include <cmath>
#include <map>

#include "base/error.h"

namespace corvex {
namespace {

constexpr int kEm = 2048, kAscent = 1800, kDescent = 450;
constexpr size_t kMaxOutlines = 65000;
// So that the step between two points fits 16 bits too.
constexpr double kMaxCoordinate = 16000;

// As 16-bit numbers, high byte first.
Bytes Words(std::initializer_list<int64_t> numbers) {
  Bytes bytes;
  for (const int64_t number : numbers) bytes += {static_cast<char>(number >> 8), static_cast<char>(number)};
  return bytes;
}

Bytes Long(int64_t number) {
  return Words({number >> 16, number});
}

int Units(double length) {
  // fmax and fmin pass over a NaN, so lround gets a finite number: NaN gives -16000, and 0.5 gives
  // 1024.
  return std::lround(std::fmin(std::fmax(length * kEm, -kMaxCoordinate), kMaxCoordinate));
}

uint32_t Checksum(ByteView table) {
  uint32_t sum = 0;
  // A short end counts as if zeros followed it, which agrees with the padding in Assemble.
  for (size_t i = 0; i < table.size(); ++i)
    sum += uint32_t{static_cast<uint8_t>(table[i])} << (24 - i % 4 * 8);
  return sum;
}

// An entry of the table "glyf".
class Glyph {
 public:
  explicit Glyph(const Path& path) {
    Point at;
    path.ForEach([&](Segment segment, const Point* points) {
      if (segment == Segment::kClose) return;
      // The first move has no contour to end, and EndContour then adds nothing.
      if (segment == Segment::kMove) EndContour();
      if (segment == Segment::kCurve) AddCurve({at, points[0], points[1], points[2]});
      AddPoint(at = points[Path::PointCount(segment) - 1], true);
    });
    EndContour();
  }

  int left() const { return m_box.x1; }
  int64_t points() const { return m_flags.size(); }
  int64_t contours() const { return m_ends.size() / 2; }
  Bytes Data() const {
    // Without data a glyph has equal start and end offsets and shows as blank.
    if (m_flags.empty() || points() > INT16_MAX) return {};
    return Words({contours(), left(), int(m_box.y1), int(m_box.x2), int(m_box.y2)}) + m_ends + Words({0}) +
           m_flags + m_xs + m_ys;
  }

 private:
  // As four quadratic pieces, each through its ends and its middle.
  void AddCurve(const std::array<Point, 4>& curve) {
    for (double t = 0; t < 1; t += 0.25) {
      const Point from = PointOnCurve(curve, t), to = PointOnCurve(curve, t + 0.25);
      if (t > 0) AddPoint(from, true);
      // A quadratic piece passes (from + 2c + to) / 4 at its middle, which is solved for c here:
      // ends 0 and 4 with middle 3 give 4. The constructor adds the end of the last piece.
      AddPoint(PointOnCurve(curve, t + 0.125) * 2 - (from + to) * 0.5, false);
    }
  }

  void AddPoint(Point point, bool on_curve) {
    // Rounding comes before the step is taken, so that the steps add up to the rounded points
    // without drift.
    point = {1.0 * Units(point.x), 1.0 * Units(point.y)};
    m_box = m_flags.empty() ? Rect::Around(point, point) : m_box.Including(point);
    m_flags += static_cast<char>(on_curve);
    m_xs += Words({int(point.x - m_last.x)});
    m_ys += Words({int(point.y - m_last.y)});
    m_last = point;
  }

  void EndContour() {
    if (points()) m_ends += Words({points() - 1});
  }

  Bytes m_ends, m_flags, m_xs, m_ys;
  Rect m_box;
  Point m_last;
};

Bytes NameTable(std::string_view name) {
  Bytes records, text;
  for (const char letter : name) text += Words({letter});
  for (const int id : {1, 2, 3, 4, 6}) records += Words({3, 1, 0x409, id, std::ssize(text), 0});
  return Words({0, 5, 6 + std::ssize(records)}) + records + text;
}

Bytes Assemble(std::map<std::string, Bytes>& tables) {
  // Ten tables give a range of 8, and so 128, 3 and 32 in the header. The map yields the tags in
  // ascending order, as the directory needs them.
  const int64_t count = tables.size(), range = std::bit_floor(tables.size());
  Bytes directory = Words({1, 0, count, 16 * range, std::countr_zero(size_t(range)), 16 * (count - range)}),
        data;
  size_t head = 0;
  for (const auto& [tag, table] : tables) {
    const size_t offset = 12 + 16 * count + data.size();
    if (tag == "head") head = offset;
    directory += tag + Long(Checksum(table)) + Long(offset) + Long(table.size());
    // The unsigned negation gives the bytes missing to a multiple of 4, which is 3 for a size of
    // 5.
    data += table + Bytes(-table.size() % 4, '\0');
  }
  Bytes file = directory + data;
  // This field still holds zero while the file is summed. Filling it brings the sum of the whole
  // file to 0xB1B0AFBA.
  return file.replace(head + 8, 4, Long(0xB1B0AFBA - Checksum(file)));
}

}  // namespace

Bytes WriteOutlineFont(const std::vector<GlyphOutline>& outlines, std::string_view name) {
  Require(outlines.size() <= kMaxOutlines, "The page has too many different glyphs");
  // Glyph 0 is blank and half an em wide. The two offsets are its start and its end, where glyph 1
  // starts.
  std::map<std::string, Bytes> tables{{"loca", Long(0) + Long(0)}, {"hmtx", Words({kEm / 2, 0})}};
  // A map keeps its entries in place, so this reference survives the insertions below.
  Bytes& glyphs = tables["glyf"];
  int64_t points = 0, contours = 0;
  for (const GlyphOutline& outline : outlines) {
    const Glyph glyph(outline.path);
    glyphs += glyph.Data();
    glyphs.append(-glyphs.size() % 4, '\0');
    tables["loca"] += Long(glyphs.size());
    tables["hmtx"] += Words({std::max(0, Units(outline.advance)), glyph.left()});
    points = std::max(points, glyph.points()), contours = std::max(contours, glyph.contours());
  }
  // Keeps the table from being empty if no outline has points.
  glyphs += Long(0);
  const int64_t count = outlines.size() + 1;
  tables["head"] = Words({1, 0, 1, 0, 0, 0, 0x5F0F, 0x3CF5, 3, kEm}) + Bytes(16, '\0') +
                   Words({-kEm, -kEm, 3 * kEm, 2 * kEm, 0, 8, 2, 1, 0});
  tables["hhea"] =
      Words({1, 0, kAscent, -kDescent, 0, 3 * kEm, -kEm, -kEm, 3 * kEm, 1, 0, 0, 0, 0, 0, 0, 0, count});
  tables["maxp"] = Words({1, 0, count, points, contours, 0, 0, 2}) + Bytes(16, '\0');
  tables["cmap"] = Words({0, 1, 3, 1, 0, 12, 4, 24, 0, 2, 2, 0, 0, 0xFFFF, 0, 0xFFFF, 1, 0});
  tables["OS/2"] = Words({1, kEm / 2, 400, 5}) + Bytes(54, '\0') +
                   Words({0x40, 0xFFFF, 0xFFFF, kAscent, -kDescent, 0, kAscent, kDescent, 0, 1, 0, 0});
  tables["post"] = Words({3, 0}) + Bytes(28, '\0');
  tables["name"] = NameTable(name);
  return Assemble(tables);
}

}  // namespace corvex
