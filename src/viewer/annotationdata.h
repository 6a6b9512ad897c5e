#pragma once

#include "pagewright/pagewright.h"

namespace velmora {

// Brings `doc`, usually the request's own, up to date with the viewer's XFDF, unless that is null or
// undefined. Sends "apRefChanged" if appearances of `apdocs` were referred to.
void XFDFMerge(const CommandContext& request, VLM_PDFDoc doc, const WorkerVar& xfdf, const WorkerVar& apdocs);

}  // namespace velmora
