// The faults that only the bytes show, since parsers forgive them.
#pragma once

#include "structure/pdfa/survey.h"

namespace corvex::pdfa {

// The limits of ISO 19005-1, 6.1.12, and of ISO 19005-2, 6.1.13.
inline constexpr double kMaxInteger = 2147483647;
inline constexpr double kMaxRealOfPart1 = 32767;
inline constexpr double kMinReal = 1.175e-38;

// The header, the cross-reference sections and the objects that those lead to.
void ScanFile(Survey& survey);

// Notes the faults of the tokens as `owner`'s. Returns where the keyword "stream" or "endobj" stands, or the
// size if neither does.
size_t ScanTokens(Survey& survey, ByteView text, const Obj& owner, const Obj& context = {});

}  // namespace corvex::pdfa
