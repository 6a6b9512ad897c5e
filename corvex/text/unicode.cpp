/*
 * Classifies code points, takes characters apart or joins them, and converts to and from UTF-16.
 * Categories, scripts and composition come from HarfBuzz's default Unicode functions. Nothing is
 * kept between calls.
 */
#include "text/unicode.h"

#include <hb.h>

#include "base/mupdf.h"
#include "base/strings.h"

namespace corvex {
namespace {

hb_unicode_general_category_t CategoryOf(char32_t character) {
  return hb_unicode_general_category(hb_unicode_funcs_get_default(), character);
}

}  // namespace

bool IsSpace(char32_t character) {
  // Tab to carriage return are control characters in Unicode, not space separators, so the
  // category below would miss them.
  if (character < 0x80) return character == ' ' || (character >= '\t' && character <= '\r');
  return CategoryOf(character) == HB_UNICODE_GENERAL_CATEGORY_SPACE_SEPARATOR;
}

bool IsHyphen(char32_t character) {
  return character == '-' || character == 0xAD || character == 0x2010;
}

bool IsLetter(char32_t character) {
  const auto category = CategoryOf(character);
  // HarfBuzz numbers the five letter categories in a row, so two bounds cover them; combining
  // marks lie outside.
  return category >= HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER &&
         category <= HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER;
}

bool IsLowerCase(char32_t character) {
  return CategoryOf(character) == HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER;
}

Direction DirectionOf(char32_t character) {
  // Must come before the letter test, which would make a digit neutral.
  if (CategoryOf(character) == HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER) return Direction::kLeftToRight;
  if (!IsLetter(character)) return Direction::kNeutral;
  const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), character);
  return hb_script_get_horizontal_direction(script) == HB_DIRECTION_RTL ? Direction::kRightToLeft
                                                                        : Direction::kLeftToRight;
}

std::u32string Expanded(char32_t character) {
  // Other characters with a compatibility decomposition, such as ², keep their own form.
  const bool is_presentation_form =
      (character >= 0xFB00 && character <= 0xFDFF) || (character >= 0xFE70 && character <= 0xFEFC);
  std::u32string parts = is_presentation_form ? MuCompatibilityDecomposition(character) : std::u32string();
  return parts.empty() ? std::u32string(1, character) : parts;
}

char32_t CombiningFormOf(char32_t accent) {
  // Both lists run in the same order: ¨ is at index 7, and so is U+0308.
  constexpr std::u32string_view kAccents = U"`´ˆ˜¯˘˙¨˚˝ˇ¸˛";
  constexpr std::u32string_view kMarks =
      U"\u0300\u0301\u0302\u0303\u0304\u0306\u0307\u0308\u030A\u030B\u030C\u0327\u0328";
  const size_t index = accent < '`' ? kAccents.npos : kAccents.find(accent);
  return index == kAccents.npos ? 0 : kMarks[index];
}

char32_t Composed(char32_t base, char32_t mark) {
  hb_codepoint_t both = 0;
  // An accent is set on the dotless i.
  return hb_unicode_compose(hb_unicode_funcs_get_default(), base == U'ı' ? 'i' : base, mark, &both) ? both
                                                                                                    : 0;
}

void AppendUtf16(std::u16string& text, char32_t character) {
  // A surrogate is no character by itself, so U+FFFD takes its place.
  if (character < 0x10000) return text.push_back((character & 0xF800) == 0xD800 ? 0xFFFD : character);
  // 0xD7C0 is 0xD800 less 0x10000 >> 10: U+1F600 gives 0xD7C0 + 0x7D = 0xD83D, then 0xDC00 + 0x200
  // = 0xDE00.
  text.push_back(0xD7C0 + (character >> 10));
  text.push_back(0xDC00 + (character & 0x3FF));
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t character = text[i];
    if ((character & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00) {
      // The same sum backwards. The increment skips the low half, which would otherwise be written
      // a second time.
      character = (character - 0xD7C0) << 10 | (text[++i] & 0x3FF);
    }
    AppendUtf8(utf8, character);
  }
  return utf8;
}

}  // namespace corvex
