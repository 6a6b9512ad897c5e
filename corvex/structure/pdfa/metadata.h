// The document's XMP metadata, its claim of conformance, and its agreement with the document information.
#pragma once

#include "structure/pdfa/survey.h"

namespace corvex::pdfa {

Level DeclaredLevel(Document& document);
Level DeclaredLevel(const XmpPacket& packet);

// Whether the packet has the same for each entry of the document information (ISO 19005-1, 6.7.3).
bool AgreesWithInfo(const XmpPacket& packet, const Obj& info);

// Writes the catalog's metadata anew, with the document information and what can be kept of the old.
// It claims `claimed`, which may be no level.
void WriteMetadata(Document& document, int part, Level claimed);
// Keeps what can be kept of the metadata of something else than the catalog.
void MendMetadata(const Obj& stream, XmpPacket packet, int part);

}  // namespace corvex::pdfa
