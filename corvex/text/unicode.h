#pragma once

#include <string>
#include <string_view>

namespace corvex {

bool IsSpace(char32_t character);
bool IsHyphen(char32_t character);
bool IsLetter(char32_t character);
bool IsLowerCase(char32_t character);

enum class Direction { kNeutral, kLeftToRight, kRightToLeft };
// Digits count as left to right.
Direction DirectionOf(char32_t character);

// The letters of a ligature or of an Arabic presentation form; any other character as it is.
std::u32string Expanded(char32_t character);
// The combining mark for an accent that is drawn as a character of its own, or 0.
char32_t CombiningFormOf(char32_t accent);
// 0 where no single character is both.
char32_t Composed(char32_t base, char32_t mark);

void AppendUtf16(std::u16string& text, char32_t character);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace corvex
