#pragma once

#include "convert/html/webpage.h"
#include "pdf/page.h"

namespace corvex {

// Puts the form field that stands for a control of an HTML form on the page.
void AddControl(const Page& page, const Rect& rect, const WebControl& control);

}  // namespace corvex
