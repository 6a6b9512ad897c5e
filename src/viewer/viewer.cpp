/*
 * Passes one PagewrightInstance by reference through the registration function of each viewer
 * service in turn; an exception from one skips those that come after it.
 */
#include "viewer/viewer.h"

namespace velmora {

void RegisterViewerCommands(PagewrightInstance& instance) {
  RegisterAnnotationDataCommands(instance);
  RegisterCanvasCommands(instance);
  RegisterDownloadCommands(instance);
  RegisterLayerTreeCommands(instance);
  RegisterOpeningCommands(instance);
  RegisterPageEditingCommands(instance);
  RegisterPrintingCommands(instance);
  RegisterRuntimeCommands(instance);
  RegisterSavingCommands(instance);
  RegisterSidePanelCommands(instance);
  RegisterTextCommands(instance);
}

}  // namespace velmora
