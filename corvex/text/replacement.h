#pragma once

#include "text/fragments.h"

namespace corvex {

// Glyphs that spell `text`, one for each word, in the place of those that were drawn.
std::vector<DrawnGlyph> Respelled(std::span<const DrawnGlyph> drawn, std::u32string_view text);

}  // namespace corvex
