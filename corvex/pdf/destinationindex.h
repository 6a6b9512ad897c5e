#pragma once

#include <functional>

#include "pdf/page.h"

namespace corvex {

// Calls `move` with the array of each explicit destination that leads to the page; it may change the numbers.
// Only the first call on a document searches all of it; later ones search what has changed.
void MoveDestinationsTo(const Page& page, const std::function<void(const Obj&)>& move);

}  // namespace corvex
