// What the viewer is told about pages.
#pragma once

#include "pagewright/pagewright.h"

namespace velmora {

VLM_Point Transformed(VLM_Point point, const VLM_Matrix2D& matrix);

// {"width", "height", "matrix", "rotation", "id"}
WorkerDictionary PageEntry(VLM_Page page);
// The page under "pageIndex"; null where the document has none there, outside it or in a damaged file.
VLM_Page PageOfIndex(const CommandContext& request);
// The entry of every page, under its number. Those of `redrawn` pages say that their content has changed.
WorkerJson PageDimensions(VLM_PDFDoc doc, const std::vector<int32_t>& redrawn = {});

// Sends "pagesUpdated", and replies with the same. `redrawn` are the pages whose content has changed in
// place.
void ReplyPagesUpdated(const CommandContext& request, const std::vector<int32_t>& redrawn = {});
void SendPagesRenamed(PagewrightInstance& instance, const DocHolder& document);

}  // namespace velmora
