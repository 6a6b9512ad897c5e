#include "common/colorblocks.h"

#include <unordered_map>

#include "common/exception.h"
#include "common/handlestring.h"

namespace velmora::Common {
namespace {

// Only library commands deal in blocks, and they all run on one thread.
struct Blocks {
  std::unordered_map<int64_t, VLM_ColorPt> live;
  int64_t next = kFirstColorId;
};

Blocks& TheBlocks() {
  static auto* blocks = new Blocks;
  return *blocks;
}

}  // namespace

int64_t AddColorBlock(const VLM_ColorPt& color) {
  return TheBlocks().live.emplace(TheBlocks().next++, color).first->first;
}

VLM_ColorPt* FindColorBlock(int64_t handle) {
  if (!handle) return nullptr;
  const auto found = TheBlocks().live.find(handle);
  if (found == TheBlocks().live.end())
    throw Exception("live", "Expected a handle of kind ColorPt, but got another");
  return &found->second;
}

void FreeColorBlock(int64_t handle) {
  Check(VLM_ColorPtDestroy(FindColorBlock(handle)));
  TheBlocks().live.erase(handle);
}

}  // namespace velmora::Common
