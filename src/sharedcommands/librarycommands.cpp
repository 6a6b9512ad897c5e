#include "corvex/library.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterLibraryCommands(CommandTable& table) {
  table.Add<VLM_CorvexSetResourcesPath>("corvexSetResourcesPath", "path");
  table.Add<VLM_CorvexAddResourceSearchPath>("corvexAddResourceSearchPath", "path");
  table.Add<VLM_CorvexTerminateEx>("corvexTerminateEx", "termination_level");
  table.Add<VLM_CorvexTerminateEx>("corvexTerminate", "termination_level");
  table.Add<VLM_CorvexEnableJavaScript>("corvexEnableJavaScript", "enable");
  table.Add<VLM_CorvexIsJavaScriptEnabled>("corvexIsJavaScriptEnabled");
  table.Add<VLM_CorvexSetDefaultFlateCompressionLevel>("corvexSetDefaultFlateCompressionLevel", "level");
  table.Add<VLM_CorvexSetViewerCache>("corvexSetViewerCache", "max_cache_size", "on_disk");
  table.Add<VLM_CorvexSetDrawThreads>("corvexSetDrawThreads", "threads");
  table.Add<VLM_CorvexGetDrawThreads>("corvexGetDrawThreads");
  table.Add<VLM_CorvexSetLogLevel>("corvexSetLogLevel", "level");
  table.Add<VLM_CorvexGetVersion>("corvexGetVersion");
  table.Add<VLM_CorvexGetVersionString>("corvexGetVersionString");
}

}  // namespace velmora
