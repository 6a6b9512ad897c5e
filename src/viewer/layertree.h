#pragma once

#include "common/holders.h"
#include "corvex/layers.h"
#include "workervar/workervar.h"

namespace velmora {

using LayerContextHolder = Common::Holder<VLM_OCGContext, VLM_OCGContextDestroy>;

// The default states, changed as a request's "layers" say. Null unless that is an array with something in
// it and the document has layers.
LayerContextHolder CreateLayerContext(VLM_PDFDoc doc, const WorkerVar& layers);

}  // namespace velmora
