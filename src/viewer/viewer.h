#pragma once

#include "pagewright/pagewright.h"

namespace velmora {

void RegisterViewerCommands(PagewrightInstance& instance);

// One for each service.
void RegisterRuntimeCommands(PagewrightInstance& instance);

}  // namespace velmora
