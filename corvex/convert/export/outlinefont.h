#pragma once

#include "convert/export/scene.h"

namespace corvex {

// A TrueType file in which glyph n + 1 is outline n. It maps no characters.
Bytes WriteOutlineFont(const std::vector<GlyphOutline>& outlines, std::string_view name);

}  // namespace corvex
