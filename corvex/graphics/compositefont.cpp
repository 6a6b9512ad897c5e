/*
 * Maps the codes of a composite font to CIDs, and the CIDs to widths, vertical metrics and text.
 * The constructor turns the two metrics arrays into tables of ranges, which the lookups then
 * search by CID. Text comes from the font's own map, then from the predefined map of its character
 * collection, then from the embedded program, which is looked for at the first need.
 */
#include "graphics/compositefont.h"

#include "graphics/fontprogram.h"

namespace corvex {
namespace {

constexpr int64_t kMaxCid = 0xFFFF;

}  // namespace

template <size_t N>
CompositeFont::MetricsTable<N>::MetricsTable(const Obj& array) {
  // Cuts a range at kMaxCid and drops one that is negative or runs backwards. Of two ranges with
  // the same first CID the earlier stays, since emplace does not overwrite.
  const auto add = [&](int64_t first, int64_t last, const Obj& source, size_t position) {
    if (first < 0 || first > std::min(last, kMaxCid)) return;
    Range range{static_cast<uint32_t>(std::min(last, kMaxCid)), {}};
    for (size_t i = 0; i < N; ++i) range.numbers[i] = source.At(position + i).AsNumber();
    ranges.emplace(first, range);
  };
  // A list may be referred to many times over, so the work is bounded by what a font can have.
  int64_t budget = 4 * kMaxCid;
  // Two forms may alternate: a CID with a list, or a first and a last CID with N numbers. With N =
  // 1, [5 [500 600] 10 12 700] gives the ranges 5-5, 6-6 and 10-12, while i goes 0, 2, 5.
  for (size_t i = 0; array.IsArray() && i + 1 < array.size();) {
    const int64_t first = array.At(i).AsInt();
    const Obj second = array.At(i + 1);
    if (second.IsArray()) {
      // An incomplete group at the end of a list is left out: with N = 3, seven numbers make two
      // ranges.
      for (size_t k = 0; (k + 1) * N <= second.size() && --budget > 0; ++k)
        add(first + k, first + k, second, k * N);
      i += 2;
    } else {
      if (i + 2 + N <= array.size()) add(first, second.AsInt(), array, i + 2);
      i += 2 + N;
    }
  }
}

template <size_t N>
auto CompositeFont::MetricsTable<N>::Find(uint32_t cid) const -> const Numbers* {
  // Steps back from the first range that starts after the CID. With 5-5 and 10-12, CID 11 lands in
  // 10-12, but CID 7 lands on 5-5, whose last is too low.
  auto range = ranges.upper_bound(cid);
  if (range == ranges.begin()) return nullptr;
  return cid <= (--range)->second.last ? &range->second.numbers : nullptr;
}

// The later members read m_cidFont, so it must stay declared before them. The ordering "Japan1"
// asks for the map "Adobe-Japan1-UCS2".
CompositeFont::CompositeFont(Obj dict)
    : FontModel(std::move(dict)),
      m_cidFont(font().type() == Font::Type::kType0 ? font().Descendant() : font().obj()),
      m_encoding(font().obj()["Encoding"]),
      m_toUnicode(font().obj()["ToUnicode"]),
      m_cidToUnicode(
          CMap::Predefined(Concat("Adobe-", m_cidFont["CIDSystemInfo"]["Ordering"].AsText(), "-UCS2"))),
      m_widths(m_cidFont["W"]),
      m_verticals(m_cidFont["W2"]),
      m_defaultWidth(font().MissingWidth()) {}

CharCode CompositeFont::TakeCode(ByteView& string) const {
  CharCode taken = m_encoding.TakeCode(string);
  taken.width = Width(taken.code);
  return taken;
}

uint32_t CompositeFont::Cid(uint32_t code) const {
  return m_encoding ? m_encoding.Lookup(code).value_or(0) : code;
}

double CompositeFont::Width(uint32_t code) const {
  const auto* width = m_widths.Find(Cid(code));
  return width ? width->front() : m_defaultWidth;
}

VerticalMetrics CompositeFont::Vertical(uint32_t code) const {
  if (const auto* own = m_verticals.Find(Cid(code))) return {(*own)[0], {(*own)[1], (*own)[2]}};
  VerticalMetrics metrics = FontModel::Vertical(code);
  // /DW2 has the position first, /W2 the advance: [880 -1000] sets y to 880 and the advance to
  // -1000.
  if (const std::vector<double> usual = m_cidFont["DW2"].AsNumbers(); usual.size() == 2) {
    metrics.position.y = usual[0];
    metrics.advance = usual[1];
  }
  return metrics;
}

// 9.10.2, and then what the font program knows.
std::u32string CompositeFont::ToUnicode(uint32_t code) const {
  std::u32string text = m_toUnicode.LookupText(code);
  if (text.empty()) text = m_cidToUnicode.LookupText(Cid(code));
  if (const char32_t character = text.empty() ? CharacterInProgram(code) : 0) text += character;
  return text;
}

char32_t CompositeFont::CharacterInProgram(uint32_t code) const {
  // The optional tells whether the search was made, the pointer inside whether it found anything,
  // so a font without a program is searched once.
  if (!m_program) m_program = FontProgram::EmbeddedIn(font());
  const uint32_t glyph = *m_program ? EmbeddedGlyph(code) : 0;
  return glyph ? (*m_program)->CharacterOf(glyph) : 0;
}

std::vector<uint32_t> CompositeFont::Codes() const {
  if (m_encoding && !m_encoding.IsIdentity()) return m_encoding.Codes();
  // The identity maps every code, so those count that the font says something of.
  std::vector<bool> known(kMaxCid + 1);
  // Carried from range to range, so overlapping ones cost nothing extra: after 0-100, a range
  // 50-60 marks nothing.
  uint32_t next = 0;
  for (const auto& [first, range] : m_widths.ranges) {
    for (next = std::max(next, first); next <= range.last; ++next) known[next] = true;
  }
  for (const uint32_t code : (m_toUnicode ? m_toUnicode : m_cidToUnicode).Codes()) {
    if (code <= kMaxCid) known[code] = true;
  }
  std::vector<uint32_t> codes;
  for (uint32_t code = 0; code <= kMaxCid; ++code) {
    if (known[code]) codes.push_back(code);
  }
  return codes;
}

}  // namespace corvex
