#pragma once

#include <cstdint>
#include <string>

namespace corvex {

// What a code of a simple font stands for, going by its glyph's name; empty if that cannot be told.
std::u32string TextOfGlyph(const std::string& name, uint8_t code, bool is_dingbats);

}  // namespace corvex
