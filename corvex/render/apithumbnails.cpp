/*
 * Passes a document and a size to GenerateThumbnails by way of Serve.
 */
#include "corvex/pagetree.h"
#include "render/thumbnails.h"
#include "sdf/serve.h"

using namespace corvex;

VLM_Exception VLM_PDFDocGenerateThumbnails(VLM_PDFDoc doc, uint32_t size) {
  return Serve(&GenerateThumbnails, doc, size);
}
