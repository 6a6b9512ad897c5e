// The codings that go pixel by pixel.
#pragma once

#include <array>

#include "render/jbig2/arithmetic.h"
#include "render/jbig2/bits.h"
#include "render/jbig2/plane.h"

namespace corvex::jbig2 {

struct Offset {
  bool operator==(const Offset&) const = default;

  int x = 0, y = 0;
};

// 6.2.5. Its contexts go on learning from one plane to the next.
struct GenericCoding {
  // Reads the template's adaptive pixels.
  static GenericCoding Read(BitReader& data, int template_number);
  // With the adaptive pixels in their usual places.
  static GenericCoding Nominal(int template_number);

  // Fills a white plane, but for the pixels that are black in `skipped`.
  void Decode(ArithmeticDecoder& decoder, Plane& plane, Budget& budget, const Plane* skipped = nullptr);

  int template_number = 0;
  std::array<Offset, 4> adaptive;
  bool predicts = false;
  Contexts contexts;
};

// 6.3.5.
struct RefinementCoding {
  static RefinementCoding Read(BitReader& data, int template_number);

  // The reference lies at `x`, `y` in the plane.
  void Decode(ArithmeticDecoder& decoder, Plane& plane, const Plane& reference, int64_t x, int64_t y,
              Budget& budget);

  int template_number = 0;
  Offset adaptive, adaptive_in_reference;
  bool predicts = false;
  Contexts contexts;
};

// 6.2.6. Returns the data that follows the block's end mark.
ByteView DecodeFax(ByteView data, Plane& plane);
// Rows of bits, each starting on a byte.
void Unpack(ByteView rows, Plane& plane);

}  // namespace corvex::jbig2
