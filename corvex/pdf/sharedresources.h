// Many files list every page's images and forms in the resources of all pages. These keep such an XObject
// from staying behind when its page leaves, and from going along with the others.
#pragma once

#include <functional>

#include "pdf/page.h"

namespace corvex {

// Takes the XObjects that only the `removed` pages paint off the lists of the others. The removed pages keep
// a list of their own.
void UnlistXObjectsOf(Document& document, const std::vector<Page>& removed);

// The XObjects that `pages` list, and that nothing reached from them uses. The search goes on only through
// the objects for which `goes_along` is true.
std::vector<Obj> IdleXObjects(const std::vector<Page>& pages,
                              const std::function<bool(const Obj&)>& goes_along);

// Takes whatever can hold content (XObjects, patterns, Type 3 fonts and the like) off every list of resources
// whose users do not name it.
void UnlistIdleResources(Document& document);

}  // namespace corvex
