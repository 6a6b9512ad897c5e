/*
 * Turns the client's library-wide calls into changes and reads of process-wide settings, which
 * code such as the draw threads consults later. Work that must not depend on the start-up goes
 * through Trap, the rest through Serve. Starting and terminating flip one shared flag, and the
 * cancel flag belongs to the calling thread alone.
 */
#include <sys/stat.h>

#include <charconv>

#include "base/bandpool.h"
#include "base/cancel.h"
#include "base/files.h"
#include "base/log.h"
#include "base/serve.h"
#include "base/settings.h"
#include "corvex/library.h"

using namespace corvex;

// Each waits for work as long as the process lives.
constexpr int kMaxDrawThreads = 256;

// That of package.json.
constexpr std::string_view kVersion = "0.1.0";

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
    // A path that is no folder is reported through the result, not as an error, and leaves the
    // earlier folders in place.
    if (!*result) return;
    // Replaces the whole list, including folders that VLM_CorvexAddResourceSearchPath appended
    // before.
    settings::resource_folders.Set({folder});
    ++settings::drawing_revision;
  });
}

VLM_Exception VLM_CorvexSetPersistentCachePath(VLM_UString path) {
  return Trap([&] { settings::persistent_cache_folder.Set(FromFlat<std::string>(path)); });
}

VLM_Exception VLM_CorvexAddResourceSearchPath(VLM_UString path) {
  return Serve(
      [](const std::string& folder) {
        settings::resource_folders.Update([&](auto& folders) {
          // A folder that is already listed keeps its place, so adding it twice leaves one entry.
          if (std::ranges::count(folders, folder) == 0) folders.push_back(folder);
        });
        ++settings::drawing_revision;
      },
      path);
}

VLM_Exception VLM_CorvexTerminateEx(int32_t) {
  SetTerminated(true);
  AbandonDrafts();
  return nullptr;
}

VLM_Exception VLM_CorvexEnableJavaScript(VLM_Bool enable) {
  return Serve([](bool enabled) { settings::javascript_enabled.Set(enabled); }, enable);
}

VLM_Exception VLM_CorvexIsJavaScriptEnabled(VLM_Bool* result) {
  return Serve(result, [] { return settings::javascript_enabled.Get(); });
}

VLM_Exception VLM_CorvexSetDefaultFlateCompressionLevel(int32_t level) {
  return Serve(
      [](int chosen) {
        // Both ends count: -1 and 9 pass, while 10 throws before the setting is touched.
        Require(chosen >= -1 && chosen <= 9, "The compression level is not one of -1 to 9");
        settings::flate_level.Set(chosen);
      },
      level);
}

VLM_Exception VLM_CorvexSetViewerCache(int64_t max_cache_size, VLM_Bool on_disk) {
  // A negative size becomes SIZE_MAX; 0 stays 0.
  return Serve([](int64_t size, bool) { settings::viewer_cache_bytes.Set(size < 0 ? SIZE_MAX : size); },
               max_cache_size, on_disk);
}

VLM_Exception VLM_CorvexSetDrawThreads(int32_t threads) {
  return Serve(
      [](int chosen) {
        // 0 is allowed because BandPool::Width then falls back to the machine's cores.
        Require(chosen >= 0 && chosen <= kMaxDrawThreads, "The number of threads is not one of 0 to ",
                kMaxDrawThreads);
        settings::draw_threads.Set(chosen);
      },
      threads);
}

VLM_Exception VLM_CorvexGetDrawThreads(int32_t* result) {
  // Gives the width in effect, so after a setting of 0 this is the number of cores, not 0.
  return Serve(result, [] { return BandPool::Width(); });
}

VLM_Exception VLM_CorvexSetLogLevel(int32_t level) {
  return Serve(&SetLogLevel, level);
}

VLM_Exception VLM_CorvexGetVersion(double* result) {
  // Parsing stops at the second point, so "0.1.0" gives 0.1.
  return Trap([&] { std::from_chars(kVersion.begin(), kVersion.end(), *result); });
}

VLM_Exception VLM_CorvexGetVersionString(const char** result) {
  return Trap([&] { ToFlat(*result, kVersion); });
}

void VLM_CorvexWatchCancelFlag(const VLM_Bool* cancel) {
  // Keeps the pointer and reads the byte anew at each check, so the byte must outlive its use on
  // this thread. Null ends the watching.
  CancelFlag::OfThread() = cancel;
}
