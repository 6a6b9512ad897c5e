/*
 * Registers the commands that switch web font downloads on or off, set their URL, and fill or
 * clear their cache; none takes an object, and only the URL command has an argument.
 */
#include "corvex/webfonts.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterWebFontCommands(CommandTable& table) {
  table.Add<VLM_WebFontDownloaderIsAvailable>("webFontDownloaderIsAvailable");
  table.Add<VLM_WebFontDownloaderSetCustomWebFontURL>("webFontDownloaderSetCustomWebFontURL", "url");
  table.Add<VLM_WebFontDownloaderEnableDownloads>("webFontDownloaderEnableDownloads");
  table.Add<VLM_WebFontDownloaderDisableDownloads>("webFontDownloaderDisableDownloads");
  table.Add<VLM_WebFontDownloaderPreCacheAsync>("webFontDownloaderPreCacheAsync");
  table.Add<VLM_WebFontDownloaderClearCache>("webFontDownloaderClearCache");
}

}  // namespace velmora
