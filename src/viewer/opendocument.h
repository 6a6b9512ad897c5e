#pragma once

#include "common/holders.h"
#include "corvex/document.h"
#include "pagewright/documenttable.h"

namespace velmora {

using PDFDocHolder = Common::Holder<VLM_PDFDoc, VLM_PDFDocDestroy>;

// Owns a library document, jointly with any other id that wraps the same one. Meanwhile the client cannot
// destroy it.
class OpenDocument : public DocHolder {
 public:
  // If it throws, the document is still the caller's.
  explicit OpenDocument(VLM_PDFDoc doc);
  ~OpenDocument() override;
};

}  // namespace velmora
