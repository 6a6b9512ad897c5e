#pragma once

#include "corvex/types.h"

namespace velmora::Common {

// Holds a document's read or write lock for a scope. The null document locks nothing.
class DocLock {
 public:
  DocLock(VLM_PDFDoc doc, bool write);
  ~DocLock();
  DocLock(const DocLock&) = delete;

 private:
  VLM_PDFDoc m_doc;
  bool m_write;
};

}  // namespace velmora::Common
