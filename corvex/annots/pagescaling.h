#pragma once

#include "pdf/page.h"

namespace corvex {

// Scales the page's boxes, content and annotations about the origin.
void ScalePage(const Page& page, double factor);

}  // namespace corvex
