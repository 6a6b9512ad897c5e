// JBIG2 (ITU-T T.88, whose clauses the comments in this folder cite). MuPDF's decoder lacks intermediate
// regions and several kinds of refinement, and can be neither bounded nor cancelled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace corvex::jbig2 {

// A few bytes can stand for any number of pixels, so all work on one image is counted, and so are the pixels
// of all its planes alive at once (page, regions, symbols and patterns). It outlives the planes it counts.
class Budget {
 public:
  // Fails at the limit, or if the drawing has been cancelled.
  void Spend(uint64_t pixels);
  bool Fits(uint64_t pixels) const;
  // Fails if the planes would hold more than the limit.
  void Hold(uint64_t pixels);
  void Release(uint64_t pixels) { m_held -= pixels; }

 private:
  uint64_t m_spent = 0, m_nextLook = 0, m_held = 0;
};

enum class Operator { kOr, kAnd, kXor, kXnor, kReplace };

// A bi-level picture, with a byte for each pixel. 1 is black.
class Plane {
 public:
  Plane() = default;
  Plane(int64_t width, int64_t height, Budget& budget, bool black = false);
  Plane(Plane&& other) noexcept { *this = std::move(other); }
  Plane& operator=(Plane&& other) noexcept;
  ~Plane();

  int width() const { return m_width; }
  int height() const { return m_height; }
  uint8_t* Row(int y) { return m_pixels.data() + static_cast<size_t>(y) * m_width; }
  const uint8_t* Row(int y) const { return m_pixels.data() + static_cast<size_t>(y) * m_width; }
  // White beyond the edges.
  unsigned At(int64_t x, int64_t y) const {
    return x >= 0 && x < m_width && y >= 0 && y < m_height ? Row(y)[x] : 0;
  }

  void Draw(const Plane& source, int64_t x, int64_t y, Operator how, Budget& budget);
  Plane Cut(int64_t x, int64_t y, int64_t width, int64_t height, Budget& budget) const;
  void GrowTo(int64_t height, bool black, Budget& budget);

 private:
  int m_width = 0, m_height = 0;
  std::vector<uint8_t> m_pixels;
  Budget* m_budget = nullptr;
};

}  // namespace corvex::jbig2
