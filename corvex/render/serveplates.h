/*
 * Declares how the plates from Rasterizer::Separate are converted to a VLM_SeparationList.
 */
#pragma once

#include "corvex/rasterizer.h"
#include "render/rasterizer.h"
#include "sdf/serve.h"

namespace corvex {

template <>
struct Marshal<std::vector<Plate>> {
  static void To(VLM_SeparationList& out, std::vector<Plate> plates);
};

}  // namespace corvex
