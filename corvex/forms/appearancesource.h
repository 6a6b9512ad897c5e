// Appearances taken from other objects, as a viewer asks for them by number.
#pragma once

#include "annots/annot.h"

namespace corvex {

struct AppearanceReference {
  uint32_t number = 0;
  // Any, if it is not given.
  std::optional<int> generation;
  AppearanceKind kind = AppearanceKind::kNormal;
  std::optional<std::string> state;
};

// A form XObject of `target` that looks like the object: an annotation, a page or a form XObject.
// Missing if there is no such object, or it has no such appearance. The source does not change.
Obj ImportAppearance(Document& target, Document& source, const AppearanceReference& reference);

// The same as the text of XFDF's `appearance` element. Having none is an error.
std::string AppearanceText(Document& source, const AppearanceReference& reference);

}  // namespace corvex
