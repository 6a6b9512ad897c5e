#pragma once

#include "viewer/documentrecord.h"
#include "viewer/opendocument.h"

namespace velmora {

// `source` is {"url", "size", "customHeaders", "withCredentials"}. The document has a DocumentRecord.
std::shared_ptr<DocHolder> OpenDownload(PagewrightInstance& instance, const WorkerDictionary& source,
                                        bool minimum);

}  // namespace velmora
