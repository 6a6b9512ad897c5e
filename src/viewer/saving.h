#pragma once

#include <initializer_list>
#include <string_view>

#include "pagewright/pagewright.h"

namespace velmora {

// Saves `doc`, which need not be the request's own, and replies. Of the request's keys it reads those in
// `honoured` and takes the others of "SaveDoc" as absent.
void SaveDocument(const CommandContext& request, VLM_PDFDoc doc,
                  std::initializer_list<std::string_view> honoured);

}  // namespace velmora
