/*
 * Declares one entry point for command registration and the per-service functions that it calls on
 * the same instance.
 */
#pragma once

#include "pagewright/pagewright.h"

namespace velmora {

// A new service needs both a declaration below and a call in this function's body; with the
// declaration alone it compiles but is not called from here.
void RegisterViewerCommands(PagewrightInstance& instance);

// One for each service.
void RegisterAnnotationDataCommands(PagewrightInstance& instance);
void RegisterCanvasCommands(PagewrightInstance& instance);
void RegisterDownloadCommands(PagewrightInstance& instance);
void RegisterLayerTreeCommands(PagewrightInstance& instance);
void RegisterOpeningCommands(PagewrightInstance& instance);
void RegisterPageEditingCommands(PagewrightInstance& instance);
void RegisterPrintingCommands(PagewrightInstance& instance);
void RegisterRuntimeCommands(PagewrightInstance& instance);
void RegisterSavingCommands(PagewrightInstance& instance);
void RegisterSidePanelCommands(PagewrightInstance& instance);
void RegisterTextCommands(PagewrightInstance& instance);

}  // namespace velmora
