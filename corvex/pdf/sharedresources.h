#pragma once

#include "pdf/page.h"

namespace corvex {

// Many files list every page's images and forms in the resources of all pages. This takes those that only
// the `removed` pages paint off the lists of the others. The removed pages keep a list of their own.
void UnlistXObjectsOf(Document& document, const std::vector<Page>& removed);

}  // namespace corvex
