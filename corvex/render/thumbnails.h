#pragma once

#include "sdf/obj.h"

namespace corvex {

// Gives every page a thumbnail image (ISO 32000-1, 12.3.4) whose longer side has `size` pixels.
void GenerateThumbnails(Document& document, int size);

}  // namespace corvex
