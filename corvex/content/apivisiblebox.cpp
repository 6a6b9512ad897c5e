/*
 * Exposes VisibleContentBox for a page handle as a VLM call through Serve.
 */
#include "content/visiblebox.h"
#include "corvex/page.h"
#include "sdf/serve.h"

using namespace corvex;

VLM_Exception VLM_PageGetVisibleContentBox(VLM_Page page, VLM_Rect* result) {
  return Serve(result, &VisibleContentBox, page);
}
