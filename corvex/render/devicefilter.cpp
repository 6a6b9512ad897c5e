/*
 * Stands between the caller of a device and its target, so that a filter can alter or drop marks
 * on the way. Receive sends the kinds in kFiltered to the overrides of Sink, and the rest straight
 * to the target. A mark has to pass Admit and then goes, stroked text apart, to the filter's own
 * drawing method, which by default hands it on. After an abort marks are dropped, but groups and
 * masks still pass, so that their begins and ends stay paired.
 */
#include "render/devicefilter.h"

#include <utility>

#include "base/mufields.h"
#include "render/watchdog.h"

namespace corvex {
namespace {

size_t GlyphsOf(const fz_text* text) {
  size_t glyphs = 0;
  for (const MuGlyphRun& run : MuRunsOf(text)) glyphs += run.items.size();
  return glyphs;
}

}  // namespace

MuPath RectPath(fz_rect rect) {
  MuPath path(Mu(fz_new_path));
  Mu(fz_rectto, path.get(), rect.x0, rect.y0, rect.x1, rect.y1);
  return path;
}

struct DeviceFilter::Sink final : DeviceSink {
  explicit Sink(DeviceFilter& filter)
      : DeviceSink(kAllCalls, filter.m_target.hints()),
        filter(filter),
        before_filter(dynamic_cast<Sink*>(DeviceSink::Of(filter.m_target.device()))) {}

  // The calls that it overrides; the others go to the target as they are.
  static constexpr uint32_t kFiltered =
      kMarks | kBeginMask | kBeginGroup | kBeginTile | kEndTile | kSetDefaultColorspaces;

  int Receive(const DeviceCall& call) override {
    // Asked at each call, so that a cancellation takes effect between two marks.
    if (filter.m_cancel.IsSet() || Watchdog::PlayingShouldStop()) filter.m_cookie.abort = 1;
    return call.To(call.kind() & kFiltered ? static_cast<DeviceCalls&>(*this) : filter.m_target);
  }

  template <class Draw>
  void Mark(Ink& ink, const Draw& draw) {
    // Admit may change the ink, and `draw` refers to the same ink, so it draws with what Admit
    // left there.
    try {
      if (!filter.m_cookie.abort && filter.Admit(ink)) draw();
    } catch (const MuError&) {
      // An error of MuPDF costs this one mark, unless a knockout group has made the filter
      // fragile; then it reaches the caller.
      if (filter.m_fragile) throw;
    }
  }

  void FillPath(const fz_path* path, bool even_odd, fz_matrix matrix, Ink ink) override {
    Mark(ink, [&] { filter.FillPath(path, even_odd, matrix, ink); });
  }
  void StrokePath(const fz_path* path, const fz_stroke_state* stroke, fz_matrix matrix, Ink ink) override {
    Mark(ink, [&] { filter.StrokePath(path, stroke, matrix, ink); });
  }
  void FillText(const fz_text* text, fz_matrix matrix, Ink ink) override {
    Mark(ink, [&] { filter.FillText(text, matrix, ink); });
  }
  void StrokeText(const fz_text* text, const fz_stroke_state* stroke, fz_matrix matrix, Ink ink) override {
    Mark(ink, [&] {
      // The glyphs are counted by the last of a chain of filters.
      DeviceTarget& target = filter.m_target;
      // With two filters in a chain, the first finds the second's Sink behind it and passes the
      // text on uncounted; the second puts the glyphs to the watchdog. Text that the target does
      // not take is not counted at all.
      if (target.Takes(kStrokeText) && (before_filter || Watchdog::AllowsStrokedGlyphs(GlyphsOf(text))))
        target.StrokeText(text, stroke, matrix, ink);
    });
  }
  void FillImageMask(fz_image* image, fz_matrix matrix, Ink ink) override {
    // DeviceFilter::FillImage knows a mask by the space of its ink, so a mask without one would
    // pass for an image.
    if (ink.space) Mark(ink, [&] { filter.FillImage(image, matrix, ink); });
  }
  void FillImage(fz_image* image, fz_matrix matrix, Ink ink) override {
    Mark(ink, [&] { filter.FillImage(image, matrix, ink); });
  }
  void FillShade(fz_shade* shade, fz_matrix matrix, Ink ink) override {
    Mark(ink, [&] { filter.FillShade(shade, matrix, ink); });
  }

  void SetDefaultColorspaces(fz_default_colorspaces* spaces) override {
    filter.WillSetDefaultSpaces(spaces);
    filter.m_target.SetDefaultColorspaces(spaces);
  }
  void BeginMask(fz_rect area, bool luminosity, fz_colorspace* space, const float* backdrop,
                 fz_color_params params) override {
    filter.m_target.BeginMask(filter.MaskArea(area, luminosity), luminosity, space, backdrop, params);
  }
  void BeginGroup(fz_rect area, fz_colorspace* space, bool isolated, bool knockout, int blend_mode,
                  float alpha) override {
    // Added to, not assigned, so that a plain group within a knockout group does not clear it.
    filter.m_fragile |= knockout;
    filter.WillBeginGroup(blend_mode);
    filter.m_target.BeginGroup(area, space, isolated, knockout, blend_mode, alpha);
  }
  int BeginTile(fz_rect area, fz_rect view, float x_step, float y_step, fz_matrix matrix, int id) override {
    fz_point step{x_step, y_step};
    filter.m_skippingTile = !filter.AdmitTile(view, matrix, step);
    // MuPDF then does not play the contents of the cell, but still ends the tile. The flag lets
    // EndTile swallow that one end, whose begin the target never saw.
    if (filter.m_skippingTile) return 1;  // As if the cell had been kept.
    // The target gets the step as AdmitTile left it. An id of 0 means a cell that is not to be
    // kept, and stays 0.
    return filter.m_target.BeginTile(area, view, step.x, step.y, matrix, id ? filter.TileId(id, matrix) : 0);
  }
  void EndTile() override {
    if (!std::exchange(filter.m_skippingTile, false)) filter.m_target.EndTile();
  }

  DeviceFilter& filter;
  // Which counts the glyphs then.
  const bool before_filter;
};

// The constructor of Sink reads m_target, which therefore has to be initialised before m_sink.
DeviceFilter::DeviceFilter(fz_device* target, CancelFlag cancel)
    : m_target(target), m_cancel(cancel), m_sink(std::make_unique<Sink>(*this)) {}

// Defined here because the unique_ptr needs the complete Sink to delete it.
DeviceFilter::~DeviceFilter() = default;

fz_device* DeviceFilter::device() const {
  return m_sink->device();
}

void DeviceFilter::LeaveOut(uint32_t calls) {
  m_sink->LeaveOut(calls);
}

void DeviceFilter::CloseOpen() {
  m_sink->CloseOpen();
}

void DeviceFilter::FillPath(const fz_path* path, bool even_odd, fz_matrix matrix, const Ink& ink) {
  m_target.FillPath(path, even_odd, matrix, ink);
}

void DeviceFilter::StrokePath(const fz_path* path, const fz_stroke_state* stroke, fz_matrix matrix,
                              const Ink& ink) {
  m_target.StrokePath(path, stroke, matrix, ink);
}

void DeviceFilter::FillText(const fz_text* text, fz_matrix matrix, const Ink& ink) {
  m_target.FillText(text, matrix, ink);
}

void DeviceFilter::FillImage(fz_image* image, fz_matrix matrix, const Ink& ink) {
  ink.space ? m_target.FillImageMask(image, matrix, ink) : m_target.FillImage(image, matrix, ink);
}

void DeviceFilter::FillShade(fz_shade* shade, fz_matrix matrix, const Ink& ink) {
  m_target.FillShade(shade, matrix, ink);
}

}  // namespace corvex
