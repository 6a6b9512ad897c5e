#include "viewer/viewer.h"

namespace velmora {

void RegisterViewerCommands(PagewrightInstance& instance) {
  RegisterRuntimeCommands(instance);
}

}  // namespace velmora
