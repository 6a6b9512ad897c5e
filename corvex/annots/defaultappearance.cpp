/*
 * Converts a /DA string to font, size and colours and back. Parse gathers numbers until an
 * operator consumes them, and ToString writes the same operators, leaving out colours that are not
 * set.
 */
#include "annots/defaultappearance.h"

#include <charconv>
#include <cmath>

#include "annots/devicecolor.h"

namespace corvex {
namespace {

constexpr std::string_view kSeparators = " \t\r\n\f/";
constexpr std::string_view kFillOperators[] = {"", "g", "", "rg", "k"};
constexpr std::string_view kStrokeOperators[] = {"", "G", "", "RG", "K"};

// The search for the end starts at the second character, so a leading slash stays with its name:
// "/Helv 12 Tf" yields "/Helv", "12" and "Tf". An empty token means the end of the text.
std::string_view TakeToken(std::string_view& text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n\f"), text.size()));
  const std::string_view token = text.substr(0, text.find_first_of(kSeparators, 1));
  text.remove_prefix(token.size());
  return token;
}

std::string Escape(std::string_view name) {
  constexpr std::string_view kDelimiters = "#%()/<>[]{}", kDigits = "0123456789ABCDEF";
  std::string escaped;
  // Unsigned codes keep bytes above 127 in range for the digit lookup. "A B" becomes "A#20B",
  // which remains one token.
  for (const uint8_t code : name) {
    const bool regular = code > ' ' && code <= '~' && kDelimiters.find(code) == kDelimiters.npos;
    escaped += regular ? std::string(1, code) : Concat('#', kDigits[code >> 4], kDigits[code & 15]);
  }
  return escaped;
}

void AppendColor(std::string& text, const Color& color, const std::string_view (&operators)[5]) {
  if (color.components.empty()) return;
  for (double component : color.components) text += Concat(component, ' ');
  text += Concat(operators[color.components.size()], ' ');
}

}  // namespace

DefaultAppearance DefaultAppearance::Parse(std::string_view text) {
  DefaultAppearance result;
  std::string_view name;
  std::vector<double> numbers;
  for (std::string_view token; !(token = TakeToken(text)).empty();) {
    const int count = static_cast<int>(std::min<size_t>(numbers.size(), 4));
    if (double number = 0; std::from_chars(token.begin(), token.end(), number).ptr != token.begin()) {
      // from_chars also accepts words such as "inf" and "nan", which become 0 here.
      numbers.push_back(std::isfinite(number) ? number : 0);
      continue;
    }
    if (token[0] == '/') name = token.substr(1);
    if (token == "Tf") {
      result.font_name = DecodeName(name);
      result.font_size = count ? std::abs(numbers.back()) : 0;
    }
    // The operator must suit the number of operands: "g" matches after one, "rg" after three.
    // Empty table entries match nothing, as no token is empty.
    if (token == kFillOperators[count]) result.fill = DeviceColor({numbers}, count);
    if (token == kStrokeOperators[count]) result.stroke = DeviceColor({numbers}, count);
    numbers.clear();
  }
  return result;
}

std::string DefaultAppearance::ToString() const {
  std::string text = Concat('/', font_name.empty() ? "Helv" : Escape(font_name), ' ', font_size, " Tf ");
  AppendColor(text, fill, kFillOperators);
  AppendColor(text, stroke, kStrokeOperators);
  // Every part ends with a space, and the last one is dropped.
  text.pop_back();
  return text;
}

}  // namespace corvex
