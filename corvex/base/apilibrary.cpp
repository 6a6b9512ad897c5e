#include <sys/stat.h>

#include "base/serve.h"
#include "base/settings.h"
#include "corvex/library.h"

using namespace corvex;

VLM_Exception VLM_CorvexInitializeEx(const char*) {
  SetTerminated(false);
  return nullptr;
}

// This and the next come before the start-up, so they also work after termination.
VLM_Exception VLM_CorvexSetResourcesPath(VLM_UString path, VLM_Bool* result) {
  return Trap([&] {
    const auto folder = FromFlat<std::string>(path);
    struct stat status;
    *result = stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    if (*result) settings::resource_folders.Set({folder});
  });
}

VLM_Exception VLM_CorvexSetPersistentCachePath(VLM_UString path) {
  return Trap([&] { settings::persistent_cache_folder.Set(FromFlat<std::string>(path)); });
}
