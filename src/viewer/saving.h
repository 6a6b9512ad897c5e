#pragma once

#include "pagewright/pagewright.h"

namespace velmora {

// Saves `doc`, which need not be the request's own, and replies. `options` has the keys of "SaveDoc".
void SaveDocument(const CommandContext& request, VLM_PDFDoc doc, const WorkerDictionary& options);

}  // namespace velmora
