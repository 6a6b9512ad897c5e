#include "corvex/lock.h"
#include "sdf/accesslock.h"
#include "sdf/serve.h"

using namespace corvex;
using Mode = AccessLock::Mode;

// Waiting for the lock must not hold the document's mutex, which the lock's holder needs.
static VLM_Exception Acquire(VLM_PDFDoc doc, Mode mode) {
  return Trap([&] { ResolveUnlocked<Document>(doc)->access().Acquire(mode); });
}

static VLM_Exception TryAcquire(VLM_PDFDoc doc, Mode mode, int milliseconds, VLM_Bool* result) {
  return Trap([&] {
    *result = ResolveUnlocked<Document>(doc)->access().Acquire(mode, std::chrono::milliseconds(milliseconds));
  });
}

static VLM_Exception Release(VLM_PDFDoc doc, Mode mode) {
  return Trap([&] { ResolveUnlocked<Document>(doc)->access().Release(mode); });
}

VLM_Exception VLM_PDFDocLock(VLM_PDFDoc doc) {
  return Acquire(doc, Mode::kWrite);
}

VLM_Exception VLM_PDFDocUnlock(VLM_PDFDoc doc) {
  return Release(doc, Mode::kWrite);
}

VLM_Exception VLM_PDFDocLockRead(VLM_PDFDoc doc) {
  return Acquire(doc, Mode::kRead);
}

VLM_Exception VLM_PDFDocUnlockRead(VLM_PDFDoc doc) {
  return Release(doc, Mode::kRead);
}

VLM_Exception VLM_PDFDocTryLock(VLM_PDFDoc doc, VLM_Bool* result) {
  return TryAcquire(doc, Mode::kWrite, 0, result);
}

VLM_Exception VLM_PDFDocTimedLock(VLM_PDFDoc doc, int32_t milliseconds, VLM_Bool* result) {
  return TryAcquire(doc, Mode::kWrite, milliseconds, result);
}

VLM_Exception VLM_PDFDocTryLockRead(VLM_PDFDoc doc, VLM_Bool* result) {
  return TryAcquire(doc, Mode::kRead, 0, result);
}

VLM_Exception VLM_PDFDocTimedLockRead(VLM_PDFDoc doc, int32_t milliseconds, VLM_Bool* result) {
  return TryAcquire(doc, Mode::kRead, milliseconds, result);
}
