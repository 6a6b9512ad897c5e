#include "common/doclock.h"

#include "common/exception.h"
#include "corvex/lock.h"

namespace velmora::Common {

DocLock::DocLock(VLM_PDFDoc doc, bool write) : m_doc(doc), m_write(write) {
  if (m_doc) Check(m_write ? VLM_PDFDocLock(m_doc) : VLM_PDFDocLockRead(m_doc));
}

// The request has been answered by now, so a failure to unlock has nobody to go to.
DocLock::~DocLock() {
  if (m_doc) m_write ? VLM_PDFDocUnlock(m_doc) : VLM_PDFDocUnlockRead(m_doc);
}

}  // namespace velmora::Common
