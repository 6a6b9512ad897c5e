#include "render/jbig2/plane.h"

#include <algorithm>

#include "base/mupdf.h"
#include "render/watchdog.h"

namespace corvex::jbig2 {
namespace {

// An A1 sheet at 600 dpi: the page, a region that fills it, its decoding and its drawing.
constexpr uint64_t kMaxPixels = 1'200'000'000;
// At a byte a pixel, what the planes of one image may hold at once: an A4 sheet at 1200 dpi and a region as
// large.
constexpr uint64_t kMaxHeld = uint64_t{1} << 28;
constexpr uint64_t kPixelsBetweenLooks = 1 << 18;
constexpr int64_t kMaxSide = 1 << 24;
// What even an empty plane or drawing costs.
constexpr uint64_t kOverhead = 128;

void RequireSide(int64_t length) {
  Require(length >= 0 && length <= kMaxSide, "A JBIG2 bitmap has an impossible size");
}

uint8_t Combined(uint8_t old, uint8_t drawn, Operator how) {
  switch (how) {
    case Operator::kOr: return old | drawn;
    case Operator::kAnd: return old & drawn;
    case Operator::kXor: return old ^ drawn;
    case Operator::kXnor: return old == drawn;
    default: return drawn;
  }
}

}  // namespace

void Budget::Spend(uint64_t pixels) {
  m_spent += pixels;
  if (m_spent < m_nextLook) return;
  Require(m_spent <= kMaxPixels, "The JBIG2 image is too large");
  m_nextLook = m_spent + kPixelsBetweenLooks;
  Mu(+[](fz_context*) { Watchdog::Interrupt(); });
}

bool Budget::Fits(uint64_t pixels) const {
  return m_held + pixels <= kMaxHeld;
}

void Budget::Hold(uint64_t pixels) {
  Require(Fits(pixels), "The JBIG2 image is too large");
  m_held += pixels;
}

Plane::Plane(int64_t width, int64_t height, Budget& budget, bool black) : m_width(width), m_budget(&budget) {
  RequireSide(width);
  RequireSide(height);
  budget.Spend(kOverhead);
  GrowTo(height, black, budget);
}

void Plane::GrowTo(int64_t height, bool black, Budget& budget) {
  if (height <= m_height) return;
  RequireSide(height);
  budget.Spend((height - m_height) * (m_width + 1));
  // A page that grows stripe by stripe doubles its room, and is counted by what it reserves.
  const uint64_t size = height * m_width, room = m_pixels.capacity();
  if (size > room) {
    const uint64_t reserved = budget.Fits(room) ? std::max(size, room * 2) : size;
    budget.Hold(reserved - room);
    m_budget = &budget;
    m_pixels.reserve(reserved);
  }
  m_pixels.resize(size, black);
  m_height = height;
}

Plane& Plane::operator=(Plane&& other) noexcept {
  if (this == &other) return *this;
  if (m_budget) m_budget->Release(m_pixels.capacity());
  m_width = std::exchange(other.m_width, 0);
  m_height = std::exchange(other.m_height, 0);
  m_pixels = std::exchange(other.m_pixels, {});
  m_budget = std::exchange(other.m_budget, nullptr);
  return *this;
}

Plane::~Plane() {
  if (m_budget) m_budget->Release(m_pixels.capacity());
}

void Plane::Draw(const Plane& source, int64_t x, int64_t y, Operator how, Budget& budget) {
  const int64_t left = std::max<int64_t>(x, 0), right = std::min<int64_t>(x + source.m_width, m_width);
  const int64_t top = std::max<int64_t>(y, 0), bottom = std::min<int64_t>(y + source.m_height, m_height);
  budget.Spend(kOverhead / 8);
  for (int64_t row = top; row < bottom && left < right; ++row) {
    budget.Spend(right - left);
    const uint8_t* from = source.Row(row - y) + (left - x);
    uint8_t* to = Row(row) + left;
    if (how == Operator::kOr) {
      std::transform(to, to + (right - left), from, to, std::bit_or());
    } else {
      std::transform(to, to + (right - left), from, to,
                     [how](uint8_t old, uint8_t drawn) { return Combined(old, drawn, how); });
    }
  }
}

Plane Plane::Cut(int64_t x, int64_t y, int64_t width, int64_t height, Budget& budget) const {
  Plane part(width, height, budget);
  part.Draw(*this, -x, -y, Operator::kOr, budget);
  return part;
}

}  // namespace corvex::jbig2
