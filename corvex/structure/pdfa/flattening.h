#pragma once

#include "structure/pdfa/survey.h"

namespace corvex::pdfa {

// For part 1. The look of a transparent annotation becomes part of its page; the annotation stays, with an
// empty appearance.
void FlattenTransparency(const Survey& survey, int dpi);

// A form XObject that paints nothing.
Obj EmptyAppearance(Document& document);

}  // namespace corvex::pdfa
