// A thread that gathers the pages which arrive close together into one "pagesDownloaded" event per document.
#pragma once

#include "viewer/documentrecord.h"

namespace velmora {

void AddDownloadedPage(std::shared_ptr<DocumentRecord> record, uint32_t page);

}  // namespace velmora
