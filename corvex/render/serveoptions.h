// The setters that rasterizers and page drawers have in common, for Serve.
#pragma once

#include "pdf/layers.h"
#include "render/serveplates.h"

namespace corvex {

// Sets a member of the `Owner`, or a member of that.
template <class Owner, auto... kPath, class H, class C>
VLM_Exception ServeOption(H owner, C value) {
  using Option = std::remove_cvref_t<decltype((std::declval<Owner&>().*....*kPath))>;
  return Serve([](Owner& object, Option option) { (object.*....*kPath) = option; }, owner, value);
}

// There is one type.
inline void RequireRasterizerType(int type) {
  Require(type == 0, "The rasterizer type ", type, " does not exist here; 0 is the only one");
}

template <class Owner>
void SetRasterizerType(Owner&, int type) {
  RequireRasterizerType(type);
}

template <class Owner>
void SetLayers(Owner& owner, const std::optional<std::shared_ptr<LayerContext>>& layers) {
  owner.content.layers = layers.value_or(nullptr);
}

template <class Owner>
void SetThinLines(Owner& owner, bool grid_fit, bool stroke_adjust) {
  owner.paint.grid_fit = grid_fit;
  owner.paint.stroke_adjust = stroke_adjust;
}

template <class Owner>
void SetImageSmoothing(Owner& owner, bool enabled, bool high_quality) {
  owner.paint.image_smoothing = enabled;
  owner.paint.hq_image_resampling = enabled && high_quality;
}

}  // namespace corvex
