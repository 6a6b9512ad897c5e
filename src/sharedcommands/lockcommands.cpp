#include "corvex/lock.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterLockCommands(CommandTable& table) {
  table.Add<VLM_PDFDocLock>("PDFDoc.lock", "doc");
  table.Add<VLM_PDFDocLock>("SDFDoc.lock", "doc");
  table.Add<VLM_PDFDocUnlock>("PDFDoc.unlock", "doc");
  table.Add<VLM_PDFDocUnlock>("SDFDoc.unlock", "doc");
  table.Add<VLM_PDFDocLockRead>("PDFDoc.lockRead", "doc");
  table.Add<VLM_PDFDocLockRead>("SDFDoc.lockRead", "doc");
  table.Add<VLM_PDFDocUnlockRead>("PDFDoc.unlockRead", "doc");
  table.Add<VLM_PDFDocUnlockRead>("SDFDoc.unlockRead", "doc");
  table.Add<VLM_PDFDocTryLock>("PDFDoc.tryLock", "doc");
  table.Add<VLM_PDFDocTryLock>("SDFDoc.tryLock", "doc");
  table.Add<VLM_PDFDocTimedLock>("PDFDoc.timedLock", "doc", "milliseconds");
  table.Add<VLM_PDFDocTryLockRead>("PDFDoc.tryLockRead", "doc");
  table.Add<VLM_PDFDocTryLockRead>("SDFDoc.tryLockRead", "doc");
  table.Add<VLM_PDFDocTimedLockRead>("PDFDoc.timedLockRead", "doc", "milliseconds");
}

}  // namespace velmora
