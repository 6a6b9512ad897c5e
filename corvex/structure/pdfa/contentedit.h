// Mends content operation by operation, so that all else about it stays as it is.
#pragma once

#include "structure/pdfa/survey.h"

namespace corvex::pdfa {

// Writes it anew without unknown operators or intents, forbidden inline images, or numbers beyond the limits.
void MendOperations(const Content& content, int part);
// The nearest number that the part allows.
double WithinLimits(double number, int part);

// Follows each of these codes by a move, in thousandths of the font size, so that text keeps its place when
// the font's widths change.
void ShiftAfterCodes(const Content& content, const Font& font, const std::map<uint32_t, double>& shifts);
// Takes these codes out, and moves on as they did.
void RemoveCodes(const Content& content, const Font& font, const std::set<uint32_t>& codes);

}  // namespace corvex::pdfa
