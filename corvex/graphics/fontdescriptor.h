// Font descriptors and the programs that they embed (ISO 32000-1, 9.8 and 9.9).
#pragma once

#include "graphics/fontprogram.h"

namespace corvex {

// With no program embedded yet.
Obj NewFontDescriptor(Document& document, const FontProgram& program, bool symbolic);

// Gives the font's descriptor an empty stream for the program, in place of any other.
void ReserveProgram(const Font& font, const FontProgram& program);
// Fills the font's program stream. With `glyphs` it is a subset, and the font's names get its tag.
void WriteProgram(const Font& font, const FontProgram& program, const std::set<uint32_t>* glyphs = nullptr);

}  // namespace corvex
