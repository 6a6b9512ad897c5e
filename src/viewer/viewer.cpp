#include "viewer/viewer.h"

namespace velmora {

void RegisterViewerCommands(PagewrightInstance& instance) {
  RegisterCanvasCommands(instance);
  RegisterLayerTreeCommands(instance);
  RegisterOpeningCommands(instance);
  RegisterRuntimeCommands(instance);
}

}  // namespace velmora
