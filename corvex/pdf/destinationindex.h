#pragma once

#include "pdf/page.h"

namespace corvex {

// The arrays of all explicit destinations that lead to the page. Only the first call on a document searches all
// of it; later ones search what has changed.
std::vector<Obj> DestinationsTo(const Page& page);

}  // namespace corvex
