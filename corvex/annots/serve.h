// What the flat functions of all annotation types have in common.
#pragma once

#include "annots/entries.h"
#include "annots/servecolor.h"

namespace corvex {

template <AnnotType kType>
Annot CreateAnnot(Document& document, const Rect& rect) {
  return Annot::Create(document, kType, rect);
}

}  // namespace corvex
