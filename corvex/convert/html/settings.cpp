/*
 * Checks and converts the paper sizes and margins a client gives into points. The setters parse
 * everything before they assign anything, so a length that is refused leaves the settings as they
 * were. Choosing a size also sets is_chosen, which stops a page's own @page rule from deciding.
 */
#include "convert/html/settings.h"

#include <charconv>

#include "base/error.h"

namespace corvex {
namespace {

constexpr double kInch = 72, kMillimetre = kInch / 25.4;
constexpr double kLargestPage = 14400;  // ISO 32000-1, annex C.

// A number without a unit is in points.
double CssLength(std::string_view css) {
  static const std::map<std::string, double> kUnits{{"", 1},
                                                    {"pt", 1},
                                                    {"px", 0.75},
                                                    {"pc", 12},
                                                    {"in", kInch},
                                                    {"mm", kMillimetre},
                                                    {"cm", 10 * kMillimetre}};
  // Blanks are allowed around the text and before the unit, and case does not matter: " 2 CM " is
  // 2 * 10 * 72 / 25.4, about 56.7 points.
  css = Trimmed(css);
  double number = 0;
  const auto [end, error] = std::from_chars(css.begin(), css.end(), number);
  const auto unit = kUnits.find(ToLower(Trimmed({end, css.end()})));
  // The unit is looked up before it is used. Negative numbers, "nan" and "inf", which from_chars
  // accepts, fail the comparisons, and so does "1em" for its unit.
  Require(
      error == std::errc() && unit != kUnits.end() && number >= 0 && number * unit->second <= kLargestPage,
      '"', css, "\" is not a usable length");
  return number * unit->second;
}

}  // namespace

void PaperSettings::SetSize(Size size) {
  // One row for each Size, in the order of the enumeration, whose value is the index. A new size
  // needs its row at the same place.
  constexpr std::pair<double, double> kSizes[] = {{612, 792},
                                                  {210 * kMillimetre, 297 * kMillimetre},
                                                  {297 * kMillimetre, 420 * kMillimetre},
                                                  {148 * kMillimetre, 210 * kMillimetre},
                                                  {612, 1008},
                                                  {792, 1224}};
  std::tie(width, height) = kSizes[static_cast<int>(size)];
  is_chosen = true;
}

void PaperSettings::SetCustomSize(std::string_view css_width, std::string_view css_height) {
  const std::pair size(CssLength(css_width), CssLength(css_height));
  // CssLength lets 0 pass, which suits a margin but not a sheet of paper.
  Require(size.first > 0 && size.second > 0, "The paper must have a size");
  std::tie(width, height) = size;
  is_chosen = true;
}

void PaperSettings::SetMargins(std::string_view css_top, std::string_view css_bottom,
                               std::string_view css_left, std::string_view css_right) {
  std::tie(top, bottom, left, right) =
      std::tuple(CssLength(css_top), CssLength(css_bottom), CssLength(css_left), CssLength(css_right));
}

}  // namespace corvex
