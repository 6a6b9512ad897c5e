/*
 * Turns the option "Pages" into pages of the document. The numbers are gathered in a set first, so
 * the pages come in ascending order and once each, however they were named: "3, 1-2, 2" gives 1, 2
 * and 3.
 */
#include "convert/pagechoice.h"

#include <charconv>
#include <set>
#include <sstream>

#include "pdf/pagetree.h"

namespace corvex {
namespace {

int PageNumber(std::string_view text, int fallback) {
  text = Trimmed(text);
  if (text.empty()) return fallback;
  int number = 0;
  // The number must reach to the end, so "3x" fails. One too large for an int leaves 0, which
  // ChosenPages refuses.
  Require(std::from_chars(text.begin(), text.end(), number).ptr == text.end(), '"', text,
          "\" is not a page number");
  return number;
}

}  // namespace

std::vector<Page> ChosenPages(Document& document, const Options& options) {
  PageTree& tree = PagesOf(document);
  std::set<int> numbers;
  for (const Options& item : options["Pages"].Items()) {
    std::istringstream ranges(item.IsText() ? item.Text() : Concat(item.Int()));
    for (std::string range; std::getline(ranges, range, ',');) {
      // With nine pages, "7-" gives 7 to 9 and "-3" gives 1 to 3.
      const size_t dash = range.find('-');
      const int first = PageNumber(range.substr(0, dash), 1);
      const int last = dash == range.npos ? first : PageNumber(range.substr(dash + 1), tree.Count());
      Require(first >= 1 && first <= last && last <= tree.Count(), "The document has no pages \"", range,
              '"');
      for (int number = first; number <= last; ++number) numbers.insert(number);
    }
  }
  if (numbers.empty()) return tree.All();
  std::vector<Page> pages;
  for (const int number : numbers) pages.push_back(tree.Get(number));
  return pages;
}

}  // namespace corvex
