#include "render/devicefilter.h"

#include <utility>

#include "render/watchdog.h"

namespace corvex {
namespace {

size_t GlyphsOf(const fz_text* text) {
  size_t glyphs = 0;
  for (const fz_text_span* span = text->head; span; span = span->next) glyphs += span->len;
  return glyphs;
}

}  // namespace

MuPath RectPath(fz_rect rect) {
  MuPath path(Mu(fz_new_path));
  Mu(fz_rectto, path.get(), rect.x0, rect.y0, rect.x1, rect.y1);
  return path;
}

// The target's own functions are called, not the fz_ ones around them, which would shut it down on an error.
struct DeviceFilter::Device : fz_device {
  static DeviceFilter& Poll(fz_device* device) {
    DeviceFilter& filter = *static_cast<Device*>(device)->filter;
    if (filter.m_cancel.IsSet()) filter.m_cookie.abort = 1;
    return filter;
  }

  template <auto Operation, class... Params>
  static void Pass(fz_context* context, fz_device* device, Params... arguments) {
    fz_device* target = Poll(device).m_target;
    if (target->*Operation) (target->*Operation)(context, target, arguments...);
  }

  template <class Draw>
  static void Mark(fz_context* context, fz_device* device, Ink& ink, const Draw& draw) {
    MuCallback(context, [&] {
      DeviceFilter& filter = Poll(device);
      try {
        if (!filter.m_cookie.abort && filter.Admit(ink)) draw(filter);
      } catch (const MuError&) {
        if (filter.m_fragile) throw;
      }
    });
  }

  void PassStructure();
  void FilterMarks();

  DeviceFilter* filter;
};

void DeviceFilter::Device::PassStructure() {
  clip_path = Pass<&fz_device::clip_path>;
  clip_stroke_path = Pass<&fz_device::clip_stroke_path>;
  clip_text = Pass<&fz_device::clip_text>;
  clip_stroke_text = Pass<&fz_device::clip_stroke_text>;
  clip_image_mask = Pass<&fz_device::clip_image_mask>;
  pop_clip = Pass<&fz_device::pop_clip>;
  ignore_text = Pass<&fz_device::ignore_text>;
  begin_mask = Pass<&fz_device::begin_mask>;
  end_mask = Pass<&fz_device::end_mask>;
  end_group = Pass<&fz_device::end_group>;
  render_flags = Pass<&fz_device::render_flags>;
  set_default_colorspaces = [](fz_context* context, fz_device* device, fz_default_colorspaces* spaces) {
    Poll(device).WillSetDefaultSpaces(spaces);
    Pass<&fz_device::set_default_colorspaces>(context, device, spaces);
  };
  begin_layer = Pass<&fz_device::begin_layer>;
  end_layer = Pass<&fz_device::end_layer>;
  begin_group = [](fz_context* context, fz_device* device, fz_rect area, fz_colorspace* space, int isolated,
                   int knockout, int blend_mode, float alpha) {
    DeviceFilter& self = Poll(device);
    self.m_fragile |= knockout;
    self.WillBeginGroup(blend_mode);
    Pass<&fz_device::begin_group>(context, device, area, space, isolated, knockout, blend_mode, alpha);
  };
  // Given an id, MuPDF keeps the drawn cell under it, though it is only the pattern's object number and
  // would be found again for another document or revision.
  begin_tile = [](fz_context* context, fz_device* device, fz_rect area, fz_rect view, float x_step,
                  float y_step, fz_matrix matrix, int) {
    DeviceFilter& self = Poll(device);
    fz_point step{x_step, y_step};
    self.m_skippingTile = !self.AdmitTile(view, matrix, step);
    if (self.m_skippingTile) return 1;  // As if the cell had been kept.
    fz_device* target = self.m_target;
    return target->begin_tile ? target->begin_tile(context, target, area, view, step.x, step.y, matrix, 0)
                              : 0;
  };
  end_tile = [](fz_context* context, fz_device* device) {
    if (!std::exchange(Poll(device).m_skippingTile, false)) Pass<&fz_device::end_tile>(context, device);
  };
}

void DeviceFilter::Device::FilterMarks() {
  fill_path = [](fz_context* context, fz_device* device, const fz_path* path, int even_odd, fz_matrix matrix,
                 auto... colored) {
    Ink ink{colored...};
    Mark(context, device, ink, [&](DeviceFilter& self) { self.FillPath(path, even_odd, matrix, ink); });
  };
  stroke_path = [](fz_context* context, fz_device* device, const fz_path* path, const fz_stroke_state* stroke,
                   fz_matrix matrix, auto... colored) {
    Ink ink{colored...};
    Mark(context, device, ink, [&](DeviceFilter& self) { self.StrokePath(path, stroke, matrix, ink); });
  };
  fill_text = [](fz_context* context, fz_device* device, const fz_text* text, fz_matrix matrix,
                 auto... colored) {
    Ink ink{colored...};
    Mark(context, device, ink, [&](DeviceFilter& self) { self.FillText(text, matrix, ink); });
  };
  stroke_text = [](fz_context* context, fz_device* device, const fz_text* text, const fz_stroke_state* stroke,
                   fz_matrix matrix, auto... colored) {
    Ink ink{colored...};
    Mark(context, device, ink, [&](DeviceFilter& self) {
      // The glyphs are counted by the last of a chain of filters.
      const auto draw = self.m_target->stroke_text;
      if (draw && (draw == device->stroke_text || Watchdog::AllowsStrokedGlyphs(GlyphsOf(text))))
        Mu(draw, self.m_target, text, stroke, matrix, ink.space, ink.color, ink.alpha, ink.params);
    });
  };
  fill_image_mask = [](fz_context* context, fz_device* device, fz_image* image, fz_matrix matrix,
                       auto... colored) {
    Ink ink{colored...};
    if (ink.space)
      Mark(context, device, ink, [&](DeviceFilter& self) { self.FillImage(image, matrix, ink); });
  };
  fill_image = [](fz_context* context, fz_device* device, fz_image* image, fz_matrix matrix,
                  auto... blended) {
    Ink ink{nullptr, nullptr, blended...};
    Mark(context, device, ink, [&](DeviceFilter& self) { self.FillImage(image, matrix, ink); });
  };
  fill_shade = [](fz_context* context, fz_device* device, fz_shade* shade, fz_matrix matrix,
                  auto... blended) {
    Ink ink{nullptr, nullptr, blended...};
    Mark(context, device, ink, [&](DeviceFilter& self) { self.FillShade(shade, matrix, ink); });
  };
}

DeviceFilter::DeviceFilter(fz_device* target, CancelFlag cancel)
    : m_target(target), m_cancel(cancel), m_device(Mu(fz_new_device_of_size, sizeof(Device))) {
  Device& device = static_cast<Device&>(*m_device);
  device.filter = this;
  device.hints = target->hints;
  device.PassStructure();
  device.FilterMarks();
}

DeviceFilter::~DeviceFilter() = default;

void DeviceFilter::CloseOpen() {
  // A mask ends by becoming a clip.
  constexpr void (*kClosers[])(fz_context*, fz_device*) = {fz_pop_clip, fz_end_mask, fz_end_group,
                                                           fz_end_tile};
  // MuPDF empties the functions of a device that it has shut down.
  while (m_device->container_len > 0 && m_device->pop_clip)
    Mu(kClosers[m_device->container[m_device->container_len - 1].type], device());
}

void DeviceFilter::FillPath(const fz_path* path, bool even_odd, fz_matrix matrix, const Ink& ink) {
  if (!m_target->fill_path) return;
  Mu(m_target->fill_path, m_target, path, even_odd, matrix, ink.space, ink.color, ink.alpha, ink.params);
}

void DeviceFilter::StrokePath(const fz_path* path, const fz_stroke_state* stroke, fz_matrix matrix,
                              const Ink& ink) {
  if (!m_target->stroke_path) return;
  Mu(m_target->stroke_path, m_target, path, stroke, matrix, ink.space, ink.color, ink.alpha, ink.params);
}

void DeviceFilter::FillText(const fz_text* text, fz_matrix matrix, const Ink& ink) {
  if (m_target->fill_text)
    Mu(m_target->fill_text, m_target, text, matrix, ink.space, ink.color, ink.alpha, ink.params);
}

void DeviceFilter::FillImage(fz_image* image, fz_matrix matrix, const Ink& ink) {
  if (ink.space && m_target->fill_image_mask) {
    Mu(m_target->fill_image_mask, m_target, image, matrix, ink.space, ink.color, ink.alpha, ink.params);
  } else if (!ink.space && m_target->fill_image) {
    Mu(m_target->fill_image, m_target, image, matrix, ink.alpha, ink.params);
  }
}

void DeviceFilter::FillShade(fz_shade* shade, fz_matrix matrix, const Ink& ink) {
  if (m_target->fill_shade) Mu(m_target->fill_shade, m_target, shade, matrix, ink.alpha, ink.params);
}

}  // namespace corvex
