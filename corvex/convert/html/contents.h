// The table of contents of converted pages.
#pragma once

#include <vector>

#include "convert/html/settings.h"

namespace corvex {

struct Heading {
  std::string title;
  int level = 1;
  int page = 1;  // Among the converted pages.
  double top = 0;
};

// <outline> with nested <item title page link>. An item's link is its index after the marker scheme.
std::string OutlineXml(const std::vector<Heading>& headings);
std::string ContentsHtml(const std::vector<Heading>& headings, const ContentsSettings& settings);

}  // namespace corvex
