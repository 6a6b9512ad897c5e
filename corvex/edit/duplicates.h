#pragma once

#include "sdf/document.h"

namespace corvex {

// Where fonts, images, colour spaces and the like exist several times over, all references go to the first.
void MergeDuplicates(Document& document);

}  // namespace corvex
