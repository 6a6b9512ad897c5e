#pragma once

#include "pdf/page.h"
#include "sdf/options.h"

namespace corvex {

// The pages that the option "Pages" names: a number, a list of numbers, or a text like "1-3, 7, 9-".
// All of them where it is absent. A page that the document lacks is an error.
std::vector<Page> ChosenPages(Document& document, const Options& options);

}  // namespace corvex
