// The library as a whole: start-up and settings.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

// The library works without this call; it also starts it again after termination.
VLM_Exception VLM_CorvexInitializeEx(const char* configuration);
// A folder that is searched for fonts first. False, and no change, where it is not one.
VLM_Exception VLM_CorvexSetResourcesPath(VLM_UString path, VLM_Bool* result);
VLM_Exception VLM_CorvexSetPersistentCachePath(VLM_UString path);

VLM_END_DECLS
