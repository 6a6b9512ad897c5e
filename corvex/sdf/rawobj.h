// The rules by which Obj reads objects and Value builds them, for code that walks MuPDF's objects in bulk
// inside one error frame (MuBatch) rather than through an Obj and a Value for each.
#pragma once

#include "base/mupdf.h"

namespace corvex {

// How deep Obj::Put and Obj::Insert nest what they store below an indirect object, which lies at depth 0:
// MuPDF prints and frees objects recursively, and parses no deeper than about this.
constexpr int kMaxNesting = 200;
// MuPDF keeps a dictionary of more keys than this sorted, and moves the keys after each that it inserts.
constexpr int kSortedAbove = 100;
constexpr const char* kTooDeeply = "The objects are nested too deeply";
constexpr const char* kTooLarge = "The number is too large for a PDF file";

// The number that a resolved object holds, as Obj reads it. It cannot fail.
double ReadNumber(fz_context* context, pdf_obj* value, double fallback);
// Whether a PDF file can hold it.
bool IsStorable(double number);
// The object that Value builds for a storable number: an integer where it is whole. It fails as MuPDF fails.
pdf_obj* NewNumber(fz_context* context, double number);

}  // namespace corvex
