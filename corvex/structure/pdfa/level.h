/*
 * Names the conformance levels and packs sets of them into bit masks at compile time, so that one
 * constant tells where a rule holds.
 */
#pragma once

namespace corvex::pdfa {

// The parts of ISO 19005 and their conformance levels.
enum class Level { kNone, k1A, k1B, k2A, k2B, k2U, k3A, k3B, k3U, kLast = k3U };

// Indexed by the order of Level, as is LetterOf: k2B has the value 4 and gives 2 and B. A new
// level needs its place in both strings.
constexpr int PartOf(Level level) {
  return "011222333"[static_cast<int>(level)] - '0';
}

constexpr char LetterOf(Level level) {
  return " ABABUABU"[static_cast<int>(level)];
}

// The levels that a rule holds for.
class Levels {
 public:
  template <class... Each>
  constexpr explicit Levels(Each... levels) : m_bits(((1u << static_cast<int>(levels)) | ...)) {}

  constexpr bool Has(Level level) const { return m_bits >> static_cast<int>(level) & 1; }
  // `other` is a copy, so neither operand changes.
  constexpr Levels operator|(Levels other) const { return other.m_bits |= m_bits, other; }

 private:
  unsigned m_bits;
};

inline constexpr Levels kPart1(Level::k1A, Level::k1B);
inline constexpr Levels kPart2(Level::k2A, Level::k2B, Level::k2U);
inline constexpr Levels kPart3(Level::k3A, Level::k3B, Level::k3U);
inline constexpr Levels kLaterParts = kPart2 | kPart3;
inline constexpr Levels kAllParts = kPart1 | kLaterParts;
inline constexpr Levels kTaggedLevels(Level::k1A, Level::k2A, Level::k3A);
inline constexpr Levels kUnicodeLevels = kTaggedLevels | Levels(Level::k2U, Level::k3U);

}  // namespace corvex::pdfa
