/*
 * Decodes bi-level pictures pixel by pixel into planes that the caller has sized. Pixels already
 * known near the current one form a context, which picks the adaptive state used to read the next
 * bit. Generic coding builds it from the plane itself, refinement also from a reference plane.
 * Both coding structs keep their learnt states next to their parameters, so using one object for
 * several planes carries the learning on. Fax data goes through MuPDF and Unpack instead.
 */
#include "render/jbig2/regions.h"

#include <algorithm>

#include "base/mupdf.h"

namespace corvex::jbig2 {
namespace {

// Figures 3 to 6 and 8 to 11. With the adaptive pixels in their usual places, a context is three runs of
// pixels: from its lowest bit, those before the one to decode, those in the row above and those above that.
struct Template {
  // Template 0 has runs of 4, 7 and 5: bits 0 to 3 hold the current row, 4 to 10 the row above and
  // 11 to 15 the one above that. The sum must not pass 16, the width of an entering word.
  int run[3];
  int reach[3];  // How far to the right each run starts.
  int adaptive_count;
  std::array<Offset, 4> nominal;
  int adaptive_bit[4];
  unsigned prediction_context;
};

constexpr Template kTemplates[] = {
    {{4, 7, 5}, {-1, 3, 2}, 4, {{{3, -1}, {-3, -1}, {2, -2}, {-2, -2}}}, {4, 10, 11, 15}, 0x9B25},
    {{3, 6, 4}, {-1, 3, 2}, 1, {{{3, -1}}}, {3}, 0x0795},
    {{2, 5, 3}, {-1, 2, 1}, 1, {{{2, -1}}}, {2}, 0x00E5},
    {{4, 6, 0}, {-1, 2, 0}, 1, {{{2, -1}}}, {4}, 0x0195},
};
constexpr int kMaxReach = 3;

// The braces fix the order of the two reads, x first. The cast restores the sign: a byte of 0xFD
// gives -3.
Offset ReadOffset(BitReader& data) {
  return {static_cast<int8_t>(data.Read(8)), static_cast<int8_t>(data.Read(8))};
}

// For each pixel of row `y`, and from kMaxReach before it, the bits that enter the context from above.
void GatherRowsAbove(const Template& shape, const Plane& plane, int y, std::vector<uint16_t>& entering) {
  entering.assign(plane.width() + kMaxReach, 0);
  for (int up = 1, bit = shape.run[0]; up <= std::min(y, 2) && shape.run[up]; bit += shape.run[up++]) {
    const uint8_t* row = plane.Row(y - up);
    // A pixel enters the window `reach` places before the window stands under it. With a reach of
    // 3, pixel 0 goes to entering[0], which is used at x = -3, and by x = 0 it has moved up three
    // bits.
    uint16_t* to = entering.data() + kMaxReach - shape.reach[up];
    for (int x = 0; x < plane.width(); ++x) to[x] |= row[x] << bit;
  }
}

// The 3 by 3 pixels about a place, row by row from the highest bit.
class Neighbourhood {
 public:
  static constexpr unsigned kAll = 0777, kCentre = 0020, kUpperLeft = 0400;

  // It starts just before `x`.
  Neighbourhood(const Plane& plane, int64_t x, int64_t y) : m_plane(plane), m_right(x - 1), m_y(y) {
    // Two steps load columns x - 1 and x, so the caller's first Step brings in x + 1 and returns
    // the pixels centred on x.
    Step();
    Step();
  }

  unsigned Step() {
    const int64_t x = m_right++;
    // The mask clears the lowest bit of each row of three, so that a pixel leaving one row does
    // not slide into the row above it.
    m_bits =
        (m_bits << 1 & 0666) | m_plane.At(x, m_y - 1) << 6 | m_plane.At(x, m_y) << 3 | m_plane.At(x, m_y + 1);
    return m_bits;
  }

 private:
  const Plane& m_plane;
  int64_t m_right, m_y;
  unsigned m_bits = 0;
};

}  // namespace

GenericCoding GenericCoding::Nominal(int template_number) {
  return {template_number, kTemplates[template_number].nominal};
}

GenericCoding GenericCoding::Read(BitReader& data, int template_number) {
  GenericCoding coding = Nominal(template_number);
  for (int index = 0; index < kTemplates[template_number].adaptive_count; ++index)
    coding.adaptive[index] = ReadOffset(data);
  return coding;
}

void GenericCoding::Decode(ArithmeticDecoder& decoder, Plane& plane, Budget& budget, const Plane* skipped) {
  const Template& shape = kTemplates[template_number];
  const auto [own, above, top] = shape.run;
  // A shift pushes the last pixel of one run into the lowest bit of the next. Those two bits are
  // cleared here, and the pixels from the rows above enter there.
  const unsigned kept = ((1u << (own + above + top)) - 1) & ~(1u << own | 1u << (own + above));
  // With the usual places the window is already the whole context, and the slower lookups through
  // At are skipped.
  const int moved = adaptive == shape.nominal ? 0 : shape.adaptive_count;
  const int width = plane.width();
  // From the second plane on, the size is unchanged and the learnt states stay.
  contexts.resize(1 << 16);
  uint8_t* const states = contexts.data();
  std::vector<uint16_t> entering;
  bool repeats = false;

  for (int y = 0; y < plane.height(); ++y) {
    budget.Spend(width);
    uint8_t* row = plane.Row(y);
    // The bit tells whether repeating starts or stops, not whether this row repeats. A repeated
    // first row is left as the plane came, white.
    if (predicts && (repeats ^= decoder.ReadBit(states[shape.prediction_context]))) {
      if (y > 0) std::copy_n(plane.Row(y - 1), width, row);
      continue;
    }
    GatherRowsAbove(shape, plane, y, entering);
    const uint16_t* next = entering.data();
    unsigned window = 0, pixel = 0;
    for (int x = -kMaxReach; x < width; ++x) {
      window = (window << 1 & kept) | *next++ | pixel;
      if (x < 0) continue;
      unsigned context = window;
      for (int index = 0; index < moved; ++index) {
        const int bit = shape.adaptive_bit[index];
        context = (context & ~(1u << bit)) | plane.At(x + adaptive[index].x, y + adaptive[index].y) << bit;
      }
      // A skipped pixel takes no bit from the decoder, but still moves into the window as white.
      row[x] = pixel = skipped && skipped->At(x, y) ? 0 : decoder.ReadBit(states[context]);
    }
  }
}

RefinementCoding RefinementCoding::Read(BitReader& data, int template_number) {
  if (template_number == 1) return {1};
  return {0, ReadOffset(data), ReadOffset(data)};
}

void RefinementCoding::Decode(ArithmeticDecoder& decoder, Plane& plane, const Plane& reference,
                              int64_t reference_x, int64_t reference_y, Budget& budget) {
  // Figures 12 and 13. The low nine bits of a context are the reference's neighbourhood.
  constexpr unsigned kUsedBySmallTemplate = 0273;
  const Offset own = template_number == 0 ? adaptive : Offset{-1, -1};
  contexts.resize(1 << 13);
  bool is_typical = false;

  for (int y = 0; y < plane.height(); ++y) {
    budget.Spend(plane.width());
    if (predicts) is_typical ^= decoder.ReadBit(contexts[Neighbourhood::kCentre]);
    // Pixel 0 of the plane lies over pixel -reference_x of the reference.
    Neighbourhood neighbourhood(reference, -reference_x, y - reference_y);
    for (int x = 0; x < plane.width(); ++x) {
      unsigned context = neighbourhood.Step();
      // Nine equal reference pixels settle the colour without a coded bit. The test comes before
      // the adaptive pixel replaces the upper left one, since it needs the true neighbours.
      if (is_typical && (context == 0 || context == Neighbourhood::kAll)) {
        plane.Row(y)[x] = context & 1;
        continue;
      }
      if (template_number == 0) {
        context &= ~Neighbourhood::kUpperLeft;
        if (reference.At(x - reference_x + adaptive_in_reference.x,
                         y - reference_y + adaptive_in_reference.y))
          context |= Neighbourhood::kUpperLeft;
      } else {
        context &= kUsedBySmallTemplate;
      }
      context |= plane.At(x - 1, y) << 9 | plane.At(x + 1, y - 1) << 10 | plane.At(x, y - 1) << 11 |
                 plane.At(x + own.x, y + own.y) << 12;
      plane.Row(y)[x] = decoder.ReadBit(contexts[context]);
    }
  }
}

void Unpack(ByteView rows, Plane& plane) {
  // A width of 10 takes 2 bytes, and pixel 9 is bit 6 of the second. If the data is short, the
  // remaining rows keep their colour.
  const size_t stride = (plane.width() + 7) / 8;
  for (int y = 0; y < plane.height() && rows.size() >= stride; ++y, rows.remove_prefix(stride)) {
    uint8_t* row = plane.Row(y);
    for (int x = 0; x < plane.width(); ++x) row[x] = BitsOf(rows[x / 8], 7 - x % 8);
  }
}

ByteView DecodeFax(ByteView data, Plane& plane) {
  if (plane.width() > 0 && plane.height() > 0) {
    // The K of -1 selects Group 4 coding, and the last argument makes black 1, as in a Plane.
    const MuStream coded(Mu(fz_open_memory, reinterpret_cast<const uint8_t*>(data.data()), data.size()));
    const MuStream rows(
        Mu(fz_open_faxd, coded.get(), -1, false, false, plane.width(), plane.height(), false, true));
    Unpack(ReadAll(rows.get()), plane);
  }
  // No run of codes holds the eleven zeros of the end mark.
  constexpr uint32_t kEndMark = 0x001001;
  BitReader bits(data);
  // MuPDF's stream does not tell where the codes ended, so the mark is sought bit by bit from the
  // start. Beginning with ones keeps the initial value from passing for the mark's leading zeros.
  for (uint32_t last = ~0u; !bits.Rest().empty() && BitsOf(last, 0, 24) != kEndMark;)
    last = last << 1 | bits.Read(1);
  return bits.Rest();
}

}  // namespace corvex::jbig2
