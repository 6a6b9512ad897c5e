#pragma once

#include "pdf/page.h"

namespace corvex {

// Around what the page's content paints within its clipping paths and the crop box; all zeros if nothing.
Rect VisibleContentBox(const Page& page);
// The same for a form XObject and its /BBox, before its /Matrix.
Rect VisibleFormBox(const Obj& form);

}  // namespace corvex
