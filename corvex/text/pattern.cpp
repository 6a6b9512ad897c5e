/*
 * Turns a search text into a compiled PCRE2 pattern and runs it over a page's text from a given
 * position. Plain words are first rewritten as an expression that tolerates line breaks, while a
 * regular expression is passed on as it is. Both are matched in UTF-16, so the offsets that PCRE2
 * reports are positions in the page's text without conversion. The compiled code is shared by
 * copies of a pattern, and Find creates its own match state for each call.
 */
#include "text/pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <chrono>

#include "base/error.h"
#include "text/unicode.h"

namespace corvex {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kTimeLimit{2};
constexpr uint32_t kHeapKibibytes = 64 << 10;

// Plain words match across the ends of lines, also where a hyphen breaks one. The keyboard's hyphen and
// apostrophe stand for the typesetter's too.
std::u16string ExpressionFor(std::u32string_view words) {
  std::u16string expression;
  char32_t previous = 0;
  for (const char32_t character : words) {
    if (IsSpace(character)) {
      // A run of spaces adds a single \s+, because the character before it is checked too.
      if (!IsSpace(previous)) expression += u"\\s+";
    } else if (IsHyphen(character)) {
      // The optional line feed lets "well-known" match where the line ends right after its own
      // hyphen.
      expression += u"[-\u00AD\u2010\u2011]\\n?";
    } else if (character == '\'') {
      expression += u"['\u2018\u2019]";
    } else {
      // Between two letters a hyphen is accepted only together with a line feed, so "ab" finds
      // "a-\nb" but not "a-b".
      if (IsLetter(previous) && IsLetter(character)) expression += u"(?:[-\u00AD\u2010]\\n)?";
      // ASCII punctuation is escaped, so "a.b" looks for a real full stop. Letters and digits must
      // stay bare, since a backslash would give them a meaning of their own.
      if (character < 0x80 && !std::isalnum(character)) expression += '\\';
      for (const char32_t part : Expanded(character)) AppendUtf16(expression, part);
    }
    previous = character;
  }
  return expression;
}

PCRE2_SPTR Units(std::u16string_view text) {
  return reinterpret_cast<PCRE2_SPTR>(text.data());
}

}  // namespace

std::optional<SearchPattern> SearchPattern::Compile(std::string_view text, uint32_t mode) {
  if (text.empty()) return std::nullopt;
  SearchPattern pattern;
  pattern.m_isExpression = mode & kRegularExpression;
  std::u16string expression;
  if (pattern.m_isExpression) {
    for (const char32_t character : DecodeUtf8(text)) AppendUtf16(expression, character);
  } else {
    expression = ExpressionFor(DecodeUtf8(text));
  }
  // The inner group keeps an alternation whole: without it, "a|b" would test the left edge only
  // for "a" and the right edge only for "b".
  if (mode & kWholeWord) expression = u"(?<!\\w)(?:" + expression + u")(?!\\w)";

  // The callouts are where the time is checked: PCRE2's own limit starts again at every position.
  const uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_NEVER_BACKSLASH_C |
                           (mode & kCaseSensitive ? 0 : PCRE2_CASELESS) |
                           (pattern.m_isExpression ? PCRE2_AUTO_CALLOUT : 0);
  int error = 0;
  PCRE2_SIZE position = 0;
  pcre2_code* code = pcre2_compile(Units(expression), expression.size(), options, &error, &position, nullptr);
  if (!code) return std::nullopt;
  pattern.m_code = std::shared_ptr<pcre2_code>(code, pcre2_code_free);
  return pattern;
}

std::optional<Span> SearchPattern::Find(std::u16string_view text, size_t from) const {
  if (from >= text.size()) return std::nullopt;
  // To an expression the end of a line is a space, so that a phrase is found wherever the line breaks.
  std::u16string subject(text);
  // One unit replaces one unit, so the offsets found in the copy also hold for `text`.
  if (m_isExpression) std::ranges::replace(subject, u'\n', u' ');

  // One pair of offsets is enough, since only the whole match is read.
  const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
      pcre2_match_data_create(1, nullptr), pcre2_match_data_free);
  const std::unique_ptr<pcre2_match_context, decltype(&pcre2_match_context_free)> limits(
      pcre2_match_context_create(nullptr), pcre2_match_context_free);
  if (!match || !limits) throw std::bad_alloc();
  Clock::time_point deadline = Clock::now() + kTimeLimit;
  const auto check_time = [](pcre2_callout_block*, void* end) {
    // 0 lets the match go on, and the negative code makes pcre2_match give up and return it. Plain
    // words are compiled without callouts, so the deadline does not apply to them.
    return Clock::now() < *static_cast<Clock::time_point*>(end) ? 0 : PCRE2_ERROR_CALLOUT;
  };
  pcre2_set_callout(limits.get(), check_time, &deadline);
  pcre2_set_heap_limit(limits.get(), kHeapKibibytes);

  // The whole subject is passed with an offset rather than cut at `from`, so the lookbehind of a
  // whole-word search still sees the character before it. PCRE2_NOTEMPTY rules out matches of
  // length 0, so a caller that goes on from the end of a match moves forward.
  const int found = pcre2_match(static_cast<pcre2_code*>(m_code.get()), Units(subject), subject.size(), from,
                                PCRE2_NOTEMPTY, match.get(), limits.get());
  if (found == PCRE2_ERROR_NOMATCH) return std::nullopt;
  // 0 is a success as well: it means that the expression has more groups than the one pair can
  // hold.
  Require(found >= 0, "The regular expression takes too much work");
  const PCRE2_SIZE* ends = pcre2_get_ovector_pointer(match.get());
  return Span{static_cast<uint32_t>(ends[0]), static_cast<uint32_t>(ends[1] - ends[0])};
}

}  // namespace corvex
