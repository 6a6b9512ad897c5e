// Embedding and subsetting the fonts that a document already has. Its content streams stay as they are.
#pragma once

#include <set>
#include <span>

#include "graphics/font.h"

namespace corvex {

// A font, and all the codes that the document shows with it.
struct FontUse {
  Font font;
  std::set<uint32_t> codes;
};

// Where the stand-in has other widths than the font states, either the text keeps its place or the font
// becomes consistent, as PDF/A demands.
enum class StandInWidths { kStated, kOwn };

// Gives a font that has no program the closest one at hand. False, and no change, if nothing at hand has all
// the glyphs in use, or the font does not say which characters its codes are.
bool EmbedFont(const FontUse& use, StandInWidths widths = StandInWidths::kStated);

// Cuts an embedded program down to the glyphs in use. `users` must be all the fonts that share the program.
// False, and no change, if that gains nothing or the program is of a kind that cannot be cut (Type 1).
bool SubsetProgram(std::span<const FontUse> users);

}  // namespace corvex
