/*
 * Builds lines of text from single glyphs by geometry alone. FindFragments first chains glyphs
 * that follow each other in drawing order, then joins chains that were drawn at different times
 * but share a line, and sorts each from left to right. SpellOut later splits each fragment into
 * words, puts right-to-left text into logical order and appends the characters to the page.
 * Fragments hold pointers to the caller's glyphs, which must stay where they are until SpellOut
 * has finished.
 */
#include "text/fragments.h"

#include <cmath>
#include <map>

#include "text/unicode.h"

namespace corvex {
namespace {

// All in units of the font size.
constexpr double kWordGap = 0.15;
constexpr double kLineGap = 1.5;
// Text that is drawn at different times must be nearer, or the columns of a page would run together.
constexpr double kJoinGap = 0.7;
// Wide enough for raised and lowered characters: at size 10, baselines less than 5.5 apart can
// share a line.
constexpr double kBaselineShift = 0.55;
constexpr double kOverprint = 0.1;
// Bounds the work for each fragment on pages where very many baselines lie close together.
constexpr int kMaxCandidates = 400;

using Glyphs = std::vector<const DrawnGlyph*>;

bool IsBlank(const DrawnGlyph* glyph) {
  return IsSpace(glyph->text[0]);
}

// The glyph list stays empty; FindFragments adds the glyph itself after extending the fragment.
Fragment FragmentOf(const DrawnGlyph& glyph) {
  Fragment fragment{{}, glyph.direction};
  fragment.start = fragment.Along(glyph.origin);
  fragment.end = fragment.start + glyph.advance;
  fragment.baseline = fragment.Across(glyph.origin);
  fragment.size = glyph.size;
  return fragment;
}

// Negative where they overlap.
double Gap(const Fragment& a, const Fragment& b) {
  // For 0 to 10 and 12 to 20 this is max(2, -20) = 2; if the second starts at 8, it is -2. The
  // order of the two does not matter.
  return std::max(b.start - a.end, a.start - b.end);
}

bool ShareLine(const Fragment& a, const Fragment& b, double gap) {
  const double size = std::max(a.size, b.size);
  return a.IsParallel(b.direction) && std::abs(a.baseline - b.baseline) < kBaselineShift * size &&
         Gap(a, b) < gap * size;
}

// The baseline follows the largest text, so a small raised character at the start does not set it:
// size 6 at 104, extended by size 10 at 100, becomes size 10 at 100. The glyphs are only appended,
// and SortAlongLine orders them later.
void Extend(Fragment& fragment, const Fragment& more) {
  fragment.start = std::min(fragment.start, more.start);
  fragment.end = std::max(fragment.end, more.end);
  if (more.size > fragment.size)
    std::tie(fragment.size, fragment.baseline) = std::pair(more.size, more.baseline);
  fragment.glyphs.insert(fragment.glyphs.end(), more.glyphs.begin(), more.glyphs.end());
}

// A glyph may step back for an accent, but one that starts the line over belongs to other text.
bool Continues(const Fragment& fragment, const Fragment& glyph) {
  // Needs a fragment that has a glyph. At size 10 a step back of less than 12 passes; a longer one
  // passes only if the glyph ends no more than 1 past the fragment's start, as when a line is
  // drawn from right to left.
  const double step = glyph.start - fragment.Along(fragment.glyphs.back()->origin);
  return ShareLine(fragment, glyph, kLineGap) &&
         (step > -1.2 * fragment.size || glyph.end <= fragment.start + kOverprint * fragment.size);
}

bool Repeats(const DrawnGlyph* a, const DrawnGlyph* b) {
  // Half the advance keeps narrow double letters apart. A glyph without advance has a reach of 0
  // and so never repeats another.
  const double reach = std::min(kOverprint * a->size, a->advance / 2);
  return a->text == b->text && std::abs(a->origin.x - b->origin.x) < reach &&
         std::abs(a->origin.y - b->origin.y) < reach;
}

bool Repeats(const Fragment& a, const Fragment& b) {
  return std::ranges::equal(a.glyphs, b.glyphs, [](auto* x, auto* y) { return Repeats(x, y); });
}

// Works with pointers into the vector, which must not grow meanwhile. Absorbed and repeated
// fragments are only emptied, and the caller erases them afterwards.
void JoinNeighbours(std::vector<Fragment>& fragments) {
  std::multimap<double, Fragment*> by_baseline;
  for (Fragment& fragment : fragments) {
    Fragment* owner = nullptr;
    // The map holds the earlier fragments, so each pair meets once. This window only narrows the
    // choice, and ShareLine decides.
    auto at = by_baseline.lower_bound(fragment.baseline - fragment.size);
    for (int seen = 0;
         at != by_baseline.end() && at->first < fragment.baseline + fragment.size && seen < kMaxCandidates;
         ++at, ++seen) {
      Fragment& other = *at->second;
      Fragment& own = owner ? *owner : fragment;
      // A fragment that was emptied after it entered the map is still found there.
      if (other.glyphs.empty() || !ShareLine(other, own, kJoinGap)) continue;
      if (Repeats(other, own)) {
        own.glyphs.clear();
        break;
      }
      // Text that overlaps by more than half the smaller size, or is more than twice as large,
      // stays apart, such as a large initial beside its line.
      if (Gap(other, own) < -0.5 * std::min(own.size, other.size) ||
          std::max(own.size, other.size) > 2 * std::min(own.size, other.size))
        continue;
      // The fragment that was drawn first lives on; a third may still bridge to it.
      owner = std::min(&own, &other);
      // Both lie in one vector, so the lower address is the fragment that was drawn first.
      Fragment& absorbed = *std::max(&own, &other);
      Extend(*owner, absorbed);
      absorbed.glyphs.clear();
    }
    if (!fragment.glyphs.empty()) by_baseline.emplace(fragment.baseline, &fragment);
  }
}

// Marks have no width and stay behind the glyph that they were drawn after.
void SortAlongLine(Fragment& fragment) {
  std::vector<std::pair<double, const DrawnGlyph*>> placed;
  for (const DrawnGlyph* glyph : fragment.glyphs) {
    // Taking the position of the glyph before it, together with the stable sort, keeps a mark
    // behind its letter.
    const bool is_mark = glyph->advance < 0.01 * glyph->size && !placed.empty();
    placed.emplace_back(is_mark ? placed.back().first : fragment.Along(glyph->origin), glyph);
  }
  if (!std::ranges::is_sorted(placed, {}, &decltype(placed)::value_type::first)) {
    std::ranges::stable_sort(placed, {}, &decltype(placed)::value_type::first);
  }
  fragment.glyphs.clear();
  for (const auto& [position, glyph] : placed) {
    // Sorting has brought doubled glyphs next to each other, so comparing with the last one kept
    // is enough.
    if (fragment.glyphs.empty() || !Repeats(fragment.glyphs.back(), glyph)) fragment.glyphs.push_back(glyph);
  }
}

// The glyphs that show, with a null between words.
Glyphs SplitWords(const Fragment& fragment) {
  const auto gap_before = [&](size_t i) {
    const DrawnGlyph &left = *fragment.glyphs[i - 1], &right = *fragment.glyphs[i];
    return (fragment.Along(right.origin - left.origin) - left.advance) / std::max(left.size, right.size);
  };
  // Letter spacing widens every gap of a line, so the narrowest is taken off.
  double spacing = fragment.glyphs.size() > 3 ? 1 : 0;
  for (size_t i = 1; i < fragment.glyphs.size(); ++i) spacing = std::min(spacing, gap_before(i));
  // A negative minimum comes from overlapping glyphs and says nothing about spacing. A wide one on
  // a line without spaces is taken for real distance between words.
  if (spacing < 0 || (spacing > 0.25 && std::ranges::none_of(fragment.glyphs, IsBlank))) spacing = 0;

  Glyphs split;
  double reach = 0;
  bool after_blank = false;
  for (const DrawnGlyph* glyph : fragment.glyphs) {
    if (IsBlank(glyph)) {
      after_blank = true;
      continue;
    }
    const double start = fragment.Along(glyph->origin);
    const double gap = split.empty() ? 0 : (start - reach) / std::max(glyph->size, split.back()->size);
    // After a space a tiny gap is enough, but a space that the next glyph covers does not part
    // words unless the text is a replacement.
    const bool apart = after_blank ? gap > 0.03 || glyph->respelled : gap > kWordGap + spacing;
    // Added only between two glyphs, so the result never starts or ends with a null or has two in
    // a row; AddWord relies on this for words that are not empty.
    if (!split.empty() && apart) split.push_back(nullptr);
    // The furthest end so far, so that a mark drawn over a wide letter does not open a false gap
    // behind it.
    reach = split.empty() ? start + glyph->advance : std::max(reach, start + glyph->advance);
    split.push_back(glyph);
    after_blank = false;
  }
  return split;
}

// Undoes the reversal that right-to-left text undergoes for display (Unicode annex 9, without embeddings).
void ToLogicalOrder(Glyphs& glyphs, bool prefer_right_to_left) {
  const auto direction = [](const DrawnGlyph* glyph) {
    return glyph ? DirectionOf(glyph->text[0]) : Direction::kNeutral;
  };
  // Hebrew, the first right-to-left script in Unicode, starts at 0x590, so most lines end here.
  if (std::ranges::all_of(glyphs, [](auto* glyph) { return !glyph || glyph->text[0] < 0x590; })) return;
  const auto leftwards = std::ranges::count(glyphs, Direction::kRightToLeft, direction);
  if (leftwards == 0) return;
  // A tie counts as left to right unless the caller prefers otherwise. Shown as "abc CBA", with
  // capitals for Hebrew, a line that prefers right to left is reversed to "ABC cba", and the loop
  // below turns the Latin run back into "ABC abc".
  const bool right_to_left =
      prefer_right_to_left || leftwards > std::ranges::count(glyphs, Direction::kLeftToRight, direction);
  if (right_to_left) std::ranges::reverse(glyphs);

  const Direction main = right_to_left ? Direction::kRightToLeft : Direction::kLeftToRight;
  const Direction other = right_to_left ? Direction::kLeftToRight : Direction::kRightToLeft;
  for (auto at = glyphs.begin();
       (at = std::ranges::find(at, glyphs.end(), other, direction)) != glyphs.end();) {
    // The run stops at its last glyph of the other direction, so neutral glyphs and word breaks
    // behind it keep their place.
    auto end = std::ranges::find(at, glyphs.end(), main, direction);
    while (direction(end[-1]) != other) --end;
    std::reverse(at, end);
    at = end;
  }
}

// Files spell the ligature of lam and alef in either order, and Arabic has none of alef and lam.
bool IsReversedLamAlef(std::u32string_view text) {
  constexpr std::u32string_view kAlefs = U"\u0622\u0623\u0625\u0627";
  return text.size() == 2 && text[1] == U'\u0644' && kAlefs.find(text[0]) != kAlefs.npos;
}

void AddWord(std::span<const DrawnGlyph* const> drawn, Point direction, PageText& page) {
  const auto size = [](const auto& items) { return static_cast<uint32_t>(items.size()); };
  // SpellOut adds the line after its words, so the present number of lines is this line's index.
  // The count of characters is set below, because one character can take two UTF-16 units.
  ExtractedWord word{
      .glyphs = {size(page.glyphs), size(drawn)}, .chars = {size(page.text)}, .line = size(page.lines)};
  for (const DrawnGlyph* glyph : drawn) {
    const uint32_t first = size(page.text);
    for (char32_t character : glyph->text) AppendUtf16(page.text, character);
    // Both letters take one UTF-16 unit each, so swapping two units swaps the letters.
    if (IsReversedLamAlef(glyph->text)) std::swap(page.text[first], page.text[first + 1]);
    page.glyphs.push_back({glyph->quad, glyph->origin, {first, size(page.text) - first}, glyph->style});
  }
  word.chars.count = size(page.text) - word.chars.first;
  word.quad = Enclose(page.GlyphsOf(word), direction);
  page.words.push_back(word);
}

}  // namespace

std::vector<Fragment> FindFragments(const std::vector<DrawnGlyph>& glyphs) {
  std::vector<Fragment> fragments;
  for (const DrawnGlyph& glyph : glyphs) {
    const Fragment single = FragmentOf(glyph);
    const bool continues = !fragments.empty() && Continues(fragments.back(), single);
    // A space that continues nothing is dropped, so every fragment starts with a glyph that shows.
    if (!continues && IsBlank(&glyph)) continue;
    if (!continues) fragments.push_back(single);
    // Spaces do not lengthen a fragment, so that a run of them is a gap like any other.
    if (!IsBlank(&glyph)) Extend(fragments.back(), single);
    fragments.back().glyphs.push_back(&glyph);
  }
  JoinNeighbours(fragments);
  std::erase_if(fragments, [](const Fragment& fragment) { return fragment.glyphs.empty(); });
  // Sorting comes last, since joining appends glyphs without regard to their place.
  for (Fragment& fragment : fragments) SortAlongLine(fragment);
  return fragments;
}

void SpellOut(const std::vector<Fragment>& fragments, bool right_to_left, PageText& page) {
  for (const Fragment& fragment : fragments) {
    Glyphs glyphs = SplitWords(fragment);
    ToLogicalOrder(glyphs, right_to_left);
    // The line breaks here and the spaces between words belong to no glyph or word, so their
    // positions are gaps between the spans.
    if (!page.lines.empty()) page.text += '\n';
    const auto first_word = static_cast<uint32_t>(page.words.size());
    for (auto at = glyphs.begin();; ++at) {
      const auto end = std::find(at, glyphs.end(), nullptr);
      AddWord({at, end}, fragment.direction, page);
      if ((at = end) == glyphs.end()) break;
      page.text += ' ';
    }
    // Taken only after the loop, as adding words may move the vector. Every glyph from the first
    // word on belongs to this line.
    const ExtractedWord &first = page.words[first_word], &last = page.words.back();
    page.lines.push_back(
        {.quad = Enclose(std::span(page.glyphs).subspan(first.glyphs.first), fragment.direction),
         .words = {first_word, static_cast<uint32_t>(page.words.size()) - first_word},
         .chars = {first.chars.first, last.chars.end() - first.chars.first},
         .direction = fragment.direction,
         .paragraph = fragment.paragraph,
         .flow = fragment.flow});
  }
}

}  // namespace corvex
