// Opening files. A document that needs a password opens locked (Document::NeedsPassword, Security::Unlock).
#pragma once

#include "sdf/bytesource.h"
#include "sdf/document.h"

namespace corvex {

class Encryption;

// These repair what needs it.
DocumentPtr OpenDocument(ByteSourcePtr bytes);
DocumentPtr OpenDocumentFile(const std::string& path);

// Reads only the cross-reference sections, for bytes that are slow to come. The caller calls
// Document::RepairNowOrNever once they are all there and no password is needed, or else rules repairs out
// before any edit.
DocumentPtr OpenArrivingDocument(ByteSourcePtr bytes);

// For bytes whose key is known, as an earlier revision's is. `encryption` is null if they have none.
DocumentPtr OpenWithKey(ByteSourcePtr bytes, const Encryption* encryption);

// Of the file as it was opened or last saved; missing unless that is linearized and has no update.
Obj LinearizationDict(Document& document);
Obj HintStream(Document& document);

}  // namespace corvex
