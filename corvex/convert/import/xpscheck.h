#pragma once

#include <vector>

#include "base/strings.h"

namespace corvex {

// Refuses what MuPDF would never get past: a path that lacks operands or has numbers after a "Z", an arc
// turned by an absurd angle, and a stray character among the indices of glyphs.
void CheckXps(const std::vector<Bytes>& parts);

// The parts of the package. One that is stored in pieces, as "name/[0].piece" and so on, comes joined.
std::vector<Bytes> ReadXpsParts(ByteView package);

}  // namespace corvex
