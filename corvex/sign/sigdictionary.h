// Writes what a signature needs into a document, and its contents into the bytes of a file.
#pragma once

#include "sign/signaturefield.h"

namespace corvex {

// The signature's references (table 256): to the permissions if it certifies, and to the field's lock.
void WriteReferences(const SignatureField& field, bool certifies,
                     std::optional<DocumentPermissions> permissions);
// Readers look for signatures among the widgets of pages, so a field with none gets an invisible one.
void EnsureWidget(const SignatureField& field);

// Gives the dictionary empty contents and byte ranges of full width. The answer finds them in the file.
int64_t ReserveRoom(const Obj& dictionary, size_t room);
// Finds the room and writes the true byte ranges.
SignedSpan LocateRoom(Bytes& file, int64_t marker, size_t room);
// Answers the contents with their padding; an error if they do not fit.
Bytes FillRoom(Bytes& file, const SignedSpan& span, ByteView contents);

}  // namespace corvex
