// Colours cross the message boundary as handles of blocks that the worker keeps for the client.
#pragma once

#include "corvex/types.h"

namespace velmora::Common {

int64_t AddColorBlock(const VLM_ColorPt& color);
// Null for the null handle; any other that names no live block is an error.
VLM_ColorPt* FindColorBlock(int64_t handle);
void FreeColorBlock(int64_t handle);

}  // namespace velmora::Common
