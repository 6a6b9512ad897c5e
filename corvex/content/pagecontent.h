// The content streams of a page, as bytes (ISO 32000-1, 7.8.2).
#pragma once

#include "sdf/obj.h"

namespace corvex {

enum class Placement { kUnder, kOver, kReplace, kLast = kReplace };

// `contents` is a stream or an array of streams, which are joined. One that cannot be decoded counts as
// empty.
Bytes ReadContent(const Obj& contents);

// Closes the q, BT and BDC that the content leaves open, and takes out each Q that has no q.
Bytes Balanced(Bytes content);

// Adds balanced content to a page, so that neither the old nor the new changes the state in which the other
// starts.
void PlaceContent(const Obj& page, ByteView content, Placement placement, Obj::Compression compression);

}  // namespace corvex
