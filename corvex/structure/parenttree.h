// The way from content to its structure elements (ISO 32000-1, 14.7.4.4).
#pragma once

#include "pdf/page.h"

namespace corvex {

// The element of marked content in a page or form, and of an object that is content as a whole.
Obj StructParentOf(const Obj& holder, int mcid);
Obj StructParentOf(const Obj& object);

// Gives the element a marked-content identifier that the page does not use yet.
int NewMcid(const Obj& root, const Page& page, const Obj& element);

// The one of the page's content streams in which the identifier stands, or else the first.
Obj StreamWithMcid(const Page& page, int mcid);

}  // namespace corvex
