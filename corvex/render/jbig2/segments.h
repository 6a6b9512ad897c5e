#pragma once

#include "base/strings.h"

namespace corvex::jbig2 {

// The first page, as JBIG2Decode gives it: rows of bits that start on a byte, with 0 for black. Of damaged
// data, what came before the damage. `data` has a file's header unless it is embedded.
Bytes DecodePage(ByteView globals, ByteView data, bool is_embedded);

}  // namespace corvex::jbig2
