#pragma once

#include "sdf/fileoutput.h"
#include "sdf/storedfile.h"

namespace corvex {

// Whether the page tree leads to a page, around which linearizing is built.
bool CanLinearize(Document& document);
// Writes the `kept` objects of a document as a linearized file (ISO 32000-1, annex F) after the header that
// `out` already holds: the first page and what it needs come first, with hint tables for the rest. Objects
// are renumbered, every object has generation 0, and both cross-reference sections are tables, since hint
// tables cannot describe objects inside object streams. `file` has the encryption and /ID to write with;
// answers the file as written, with `altered` naming the page tree's objects that it holds in another form.
StoredFile WriteLinearized(Document& document, StoredFile file, const std::vector<int>& kept,
                           FileOutput& out);

}  // namespace corvex
