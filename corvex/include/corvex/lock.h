// A document's read/write lock, which a thread holds across calls. Both forms can be taken repeatedly,
// and the writer may also read. Asking to write while only reading is an error, as it could never succeed.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_PDFDocLock(VLM_PDFDoc doc);
VLM_Exception VLM_PDFDocUnlock(VLM_PDFDoc doc);
VLM_Exception VLM_PDFDocLockRead(VLM_PDFDoc doc);
VLM_Exception VLM_PDFDocUnlockRead(VLM_PDFDoc doc);
// These tell whether they took the lock. A time below 0 counts as 0.
VLM_Exception VLM_PDFDocTryLock(VLM_PDFDoc doc, VLM_Bool* result);
VLM_Exception VLM_PDFDocTimedLock(VLM_PDFDoc doc, int32_t milliseconds, VLM_Bool* result);
VLM_Exception VLM_PDFDocTryLockRead(VLM_PDFDoc doc, VLM_Bool* result);
VLM_Exception VLM_PDFDocTimedLockRead(VLM_PDFDoc doc, int32_t milliseconds, VLM_Bool* result);

VLM_END_DECLS
