#pragma once

#include "pdf/highlights.h"
#include "sdf/obj.h"

namespace corvex {

// Gives each highlight a yellow highlight annotation. If one has no page or no quads, none gets any.
void AnnotateHighlights(Document& document, const std::vector<Highlight>& highlights);

}  // namespace corvex
