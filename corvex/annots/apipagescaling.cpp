#include "annots/pagescaling.h"
#include "corvex/page.h"
#include "sdf/serve.h"

using namespace corvex;

VLM_Exception VLM_PageScale(VLM_Page page, double scale) {
  return Serve(&ScalePage, page, scale);
}
