// A document's read/write lock, which a thread holds across calls. Both forms can be taken repeatedly,
// and the writer may also read. Asking to write while only reading is an error, as it could never succeed.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_PDFDocLock(VLM_PDFDoc doc);
VLM_Exception VLM_PDFDocUnlock(VLM_PDFDoc doc);
VLM_Exception VLM_PDFDocLockRead(VLM_PDFDoc doc);
VLM_Exception VLM_PDFDocUnlockRead(VLM_PDFDoc doc);

VLM_END_DECLS
