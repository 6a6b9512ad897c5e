// Font descriptors and the programs that they embed (ISO 32000-1, 9.8 and 9.9).
#pragma once

#include <map>

#include "graphics/fontprogram.h"

namespace corvex {

// With no program embedded yet.
Obj NewFontDescriptor(Document& document, const FontProgram& program, bool symbolic);

// A CIDFont whose CIDs are the program's, and the /W array for some of them (9.7.4).
Obj NewCidFont(Document& document, const FontProgram& program);
Array CidWidths(const std::map<uint32_t, double>& widths);

// Gives the font's descriptor an empty stream for the program, in place of any other.
void ReserveProgram(const Font& font, const FontProgram& program);
// Fills the font's program stream. With `glyphs` it is a subset, and the font's names get its tag.
void WriteProgram(const Font& font, const FontProgram& program, const std::set<uint32_t>* glyphs = nullptr);
// Puts the tag of the subset before the font's names.
void NameSubset(const Font& font, const std::set<uint32_t>& glyphs);

}  // namespace corvex
