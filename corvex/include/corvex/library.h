// The library as a whole: start-up and settings.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

// The library works without this call; it also starts it again after termination.
VLM_Exception VLM_CorvexInitializeEx(const char* configuration);
// A folder that is searched for fonts first. False, and no change, where it is not one.
VLM_Exception VLM_CorvexSetResourcesPath(VLM_UString path, VLM_Bool* result);
VLM_Exception VLM_CorvexSetPersistentCachePath(VLM_UString path);
VLM_Exception VLM_CorvexAddResourceSearchPath(VLM_UString path);
// Every level has the same effect: calls fail until the library is started again.
VLM_Exception VLM_CorvexTerminateEx(int32_t termination_level);
VLM_Exception VLM_CorvexEnableJavaScript(VLM_Bool enable);
VLM_Exception VLM_CorvexIsJavaScriptEnabled(VLM_Bool* result);
// 0 to 9, or -1 for the default.
VLM_Exception VLM_CorvexSetDefaultFlateCompressionLevel(int32_t level);
// A negative size is no limit. The cache is always in memory.
VLM_Exception VLM_CorvexSetViewerCache(int64_t max_cache_size, VLM_Bool on_disk);
// How many threads draw the bands of one page, shared by all documents: 1 draws each page in one piece on the
// thread that asks; 0, the default, as many as the process may use cores.
VLM_Exception VLM_CorvexSetDrawThreads(int32_t threads);
VLM_Exception VLM_CorvexGetDrawThreads(int32_t* result);
// 0 nothing, 1 errors, 2 also warnings, to the standard error stream.
VLM_Exception VLM_CorvexSetLogLevel(int32_t level);
// The major and minor version as a decimal number.
VLM_Exception VLM_CorvexGetVersion(double* result);
VLM_Exception VLM_CorvexGetVersionString(const char** result);
// From now on, while the flag is set, this thread's long work ends with an error: waits for bytes, and
// conversions at their next page or picture.
void VLM_CorvexWatchCancelFlag(const VLM_Bool* cancel);

VLM_END_DECLS
