/*
 * Counts how many OpenDocument objects share each library document: the constructor pins it and
 * adds one, and the destructor that removes the last owner unpins and destroys it.
 */
#include "viewer/opendocument.h"

namespace velmora {
namespace {

struct Owners {
  std::mutex mutex;
  std::unordered_map<VLM_PDFDoc, int> counts;
};

Owners& TheOwners() {
  static auto* owners = new Owners;  // The workers outlive the statics.
  return *owners;
}

}  // namespace

OpenDocument::OpenDocument(VLM_PDFDoc doc) : DocHolder(doc) {
  std::lock_guard lock(TheOwners().mutex);
  // Comes before the count, so a throw here adds no owner.
  Common::Check(VLM_PDFDocSetPinned(doc, true));
  ++TheOwners().counts[doc];
}

OpenDocument::~OpenDocument() {
  std::lock_guard lock(TheOwners().mutex);
  if (--TheOwners().counts[doc()] > 0) return;
  TheOwners().counts.erase(doc());
  VLM_PDFDocSetPinned(doc(), false);
  VLM_PDFDocDestroy(doc());
}

}  // namespace velmora
