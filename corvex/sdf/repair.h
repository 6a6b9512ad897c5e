#pragma once

struct pdf_document;

namespace corvex {

// Takes out what the search for a damaged file's catalog and information dictionary put in its trailer
// for what it did not find.
void DropTrailerPlaceholders(pdf_document* raw);

}  // namespace corvex
