// Copying fonts, images and the like into a document once, however many pages and calls bring them along.
#pragma once

#include "sdf/obj.h"

namespace corvex {

// The resource itself if it is the target's. One of another document is copied, and that copy is given again
// for as long as neither has changed. The layers that it brings are listed among the target's.
Obj ImportResource(Document& target, const Obj& resource);

// The two halves of that, for a caller that copies many resources of one source. The layers keep the source's
// order, and the state that they start with there.
Obj CopyResourceOnce(Document& target, const Obj& resource);
void EnlistImportedLayers(Document& target, Document& source);

// Following a reference to such an object would drag in pages that were not asked for.
bool BelongsElsewhere(const Obj& obj);
bool HasType(const Obj& obj, std::initializer_list<std::string_view> types);

}  // namespace corvex
