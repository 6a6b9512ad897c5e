#pragma once

#include "sdf/storedfile.h"

namespace corvex {

// Has qpdf rearrange a complete file (annex F), keeping its encryption, and changes the `numbers` of its
// objects to the new ones.
Bytes Linearize(ByteView file, const Encryption* encryption, std::vector<FileNumber>& numbers);

}  // namespace corvex
