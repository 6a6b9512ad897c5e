// The flat functions of a colour entry. Its plain getter is ServeGet.
#pragma once

#include "annots/annot.h"
#include "sdf/serve.h"

namespace corvex {

// A colour can have no components at all, so the count is handed out beside it.
inline std::pair<Color, size_t> WithCount(const Color& color) {
  return {color, color.components.size()};
}

template <class View = Annot>
VLM_Exception ServeComponentCount(int* result, const ColorEntry& entry, VLM_Annot owner) {
  return Serve(
      result, [&](const View& view) { return entry.Get(view.obj()).components.size(); }, owner);
}

// `count` comes from the caller and goes to DeviceColor with the colour; the number of components
// held in `color` is not consulted here.
template <class View = Annot>
VLM_Exception ServeSetColor(const ColorEntry& entry, VLM_Annot owner, const VLM_ColorPt* color, int count) {
  return Serve(
      [&](const View& view, const Color& given) { entry.Set(view.obj(), DeviceColor(given, count)); }, owner,
      color);
}

}  // namespace corvex
