#pragma once

#include "base/strings.h"

namespace corvex {

// Refuses what MuPDF would never get past: a path that lacks operands or has numbers after a "Z", an arc
// turned by an absurd angle, and a stray character among the indices of glyphs.
void CheckXps(ByteView package);

}  // namespace corvex
