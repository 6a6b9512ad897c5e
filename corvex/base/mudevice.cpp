/*
 * Carries MuPDF device calls in both directions. A DeviceSink owns a MuPDF device whose functions
 * wrap each call they get, with its arguments, as a DeviceCall and hand it to the sink's Receive;
 * a DeviceTarget makes such calls on a device by calling its functions directly. The table of
 * slots ties each call's bit to the device function behind it, and both sides use it to find out
 * or take away what a device supports. An empty slot means that the call is skipped, which is also
 * how a device is shut down after a failed opening or closing.
 */
#include "base/mudevice.h"

#include <tuple>

#include "base/muhooks.h"

namespace corvex {
namespace {

using Calls = DeviceCalls;

// Each call with the function of a device that makes it.
constexpr std::tuple kSlots{
    std::pair{Calls::kFillPath, &fz_device::fill_path},
    std::pair{Calls::kStrokePath, &fz_device::stroke_path},
    std::pair{Calls::kClipPath, &fz_device::clip_path},
    std::pair{Calls::kClipStrokePath, &fz_device::clip_stroke_path},
    std::pair{Calls::kFillText, &fz_device::fill_text},
    std::pair{Calls::kStrokeText, &fz_device::stroke_text},
    std::pair{Calls::kClipText, &fz_device::clip_text},
    std::pair{Calls::kClipStrokeText, &fz_device::clip_stroke_text},
    std::pair{Calls::kIgnoreText, &fz_device::ignore_text},
    std::pair{Calls::kFillShade, &fz_device::fill_shade},
    std::pair{Calls::kFillImage, &fz_device::fill_image},
    std::pair{Calls::kFillImageMask, &fz_device::fill_image_mask},
    std::pair{Calls::kClipImageMask, &fz_device::clip_image_mask},
    std::pair{Calls::kPopClip, &fz_device::pop_clip},
    std::pair{Calls::kBeginMask, &fz_device::begin_mask},
    std::pair{Calls::kEndMask, &fz_device::end_mask},
    std::pair{Calls::kBeginGroup, &fz_device::begin_group},
    std::pair{Calls::kEndGroup, &fz_device::end_group},
    std::pair{Calls::kBeginTile, &fz_device::begin_tile},
    std::pair{Calls::kEndTile, &fz_device::end_tile},
    std::pair{Calls::kRenderFlags, &fz_device::render_flags},
    std::pair{Calls::kSetDefaultColorspaces, &fz_device::set_default_colorspaces},
    std::pair{Calls::kBeginLayer, &fz_device::begin_layer},
    std::pair{Calls::kEndLayer, &fz_device::end_layer},
};

// The slots are member pointers of different types, so they sit in a tuple and not in an array
// that a loop could walk. `visit` must therefore accept any slot type, as a lambda with an `auto`
// parameter does. It runs in the order of the table.
template <class Visit>
void ForEachSlot(const Visit& visit) {
  std::apply([&](const auto&... slot) { (visit(slot.first, slot.second), ...); }, kSlots);
}

// The calls among `calls` that the device has.
uint32_t CallsOf(const fz_device* device, uint32_t calls) {
  uint32_t found = 0;
  // Each slot that is filled adds its call's bit; the mask at the end drops the bits that were not
  // asked about.
  ForEachSlot([&](uint32_t call, auto slot) { found |= device->*slot ? call : 0; });
  return found & calls;
}

// MuPDF calls the function at `Slot` only if there is one, and so does this.
template <auto Slot, class... Arguments>
auto Pass(fz_device* device, Arguments... arguments) {
  using Result = decltype((device->*Slot)(nullptr, device, arguments...));
  // Result is void for most slots, for which `return Result()` is valid too. For begin_tile it is
  // int, so an empty slot gives 0.
  if (!(device->*Slot)) return Result();
  // This calls the slot itself and not MuPDF's public function around it. The device's own
  // container stack is therefore not updated, and an error does not shut the device down by
  // itself.
  return Mu(device->*Slot, device, arguments...);
}

// MuPDF's draw device pushes a level before it makes what the level needs, and leaves it behind when that
// fails. The level still names the pixmaps of the one below, which the call that closes it then drops, and
// the caller's pixmap is freed while it is in use. A device whose call that opens or closes something has
// failed is therefore shut down, as MuPDF's own functions shut one down at its first error of any kind.
template <auto Slot, class... Arguments>
auto PassNesting(fz_device* device, Arguments... arguments) {
  try {
    return Pass<Slot>(device, arguments...);
  } catch (...) {
    // Only the slots of the table are emptied. drop_device and close_device stay, so the device
    // can still be released. After a failed ClipPath, the FillPath and PopClip that follow find
    // empty slots and do nothing.
    ForEachSlot([&](uint32_t, auto slot) { device->*slot = nullptr; });
    // The caller still sees the first error; only the calls after it are silent.
    throw;
  }
}

}  // namespace

// How the call changes the number of open containers: 1 for one that opens, -1 for one that
// closes, 0 for the rest. Layers count as 0, as they are in neither set.
int DeviceCall::nesting() const {
  constexpr uint32_t kOpening = Calls::kClipPath | Calls::kClipStrokePath | Calls::kClipText |
                                Calls::kClipStrokeText | Calls::kClipImageMask | Calls::kBeginMask |
                                Calls::kBeginGroup | Calls::kBeginTile;
  // A mask ends by becoming a clip.
  constexpr uint32_t kClosing = Calls::kPopClip | Calls::kEndGroup | Calls::kEndTile;
  // A mask shows why kEndMask is in neither set: BeginMask gives 1, EndMask 0 and the PopClip that
  // ends the resulting clip -1, which adds up to 0.
  return m_kind & kOpening ? 1 : m_kind & kClosing ? -1 : 0;
}

// Nothing with a destructor lives in a function that MuPDF calls, only within MuCallback.
struct DeviceSink::Bridge : fz_device {
  // It marks a device as one of these.
  static void Drop(fz_context*, fz_device* device) { static_cast<Bridge*>(device)->sink = nullptr; }

  // The common path of all the device functions below. The int matters only to begin_tile; the
  // others ignore it.
  template <class Body>
  static int Send(fz_context* context, fz_device* device, uint32_t kind, const Body& body) {
    // MuPDF raises errors with longjmp, which skips C++ destructors, so the guard object must live
    // inside this lambda and not in the function around it.
    return MuCallback(context, [&] {
      const MuOutsidePlayer outside;
      // `body` refers to arguments on the stack of the device function, so a sink can carry out
      // the call only until Receive returns, and must copy what it wants to keep.
      return static_cast<Bridge*>(device)->sink->Receive({kind, body});
    });
  }

  void Connect();

  // Not owned. The sink's constructor sets it, and it is null once MuPDF has dropped the device.
  DeviceSink* sink;
};

// Fills every slot of the table, whatever the sink wants; the constructor empties the unwanted
// ones afterwards. The lambdas capture nothing, since only then do they convert to the plain
// function pointers that MuPDF stores.
void DeviceSink::Bridge::Connect() {
  drop_device = Drop;
  // The types of `ink` are deduced from the slot that the lambda is assigned to: colour space,
  // colour, alpha and colour parameters, in the order of Ink's members.
  fill_path = [](fz_context* context, fz_device* device, const fz_path* path, int even_odd, fz_matrix matrix,
                 auto... ink) {
    Send(context, device, kFillPath, [&](Calls& to) { to.FillPath(path, even_odd, matrix, {ink...}); });
  };
  stroke_path = [](fz_context* context, fz_device* device, const fz_path* path, const fz_stroke_state* stroke,
                   fz_matrix matrix, auto... ink) {
    Send(context, device, kStrokePath, [&](Calls& to) { to.StrokePath(path, stroke, matrix, {ink...}); });
  };
  clip_path = [](fz_context* context, fz_device* device, const fz_path* path, int even_odd, fz_matrix matrix,
                 fz_rect scissor) {
    Send(context, device, kClipPath, [&](Calls& to) { to.ClipPath(path, even_odd, matrix, scissor); });
  };
  clip_stroke_path = [](fz_context* context, fz_device* device, const fz_path* path,
                        const fz_stroke_state* stroke, fz_matrix matrix, fz_rect scissor) {
    Send(context, device, kClipStrokePath,
         [&](Calls& to) { to.ClipStrokePath(path, stroke, matrix, scissor); });
  };
  fill_text = [](fz_context* context, fz_device* device, const fz_text* text, fz_matrix matrix, auto... ink) {
    Send(context, device, kFillText, [&](Calls& to) { to.FillText(text, matrix, {ink...}); });
  };
  stroke_text = [](fz_context* context, fz_device* device, const fz_text* text, const fz_stroke_state* stroke,
                   fz_matrix matrix, auto... ink) {
    Send(context, device, kStrokeText, [&](Calls& to) { to.StrokeText(text, stroke, matrix, {ink...}); });
  };
  clip_text = [](fz_context* context, fz_device* device, const fz_text* text, fz_matrix matrix,
                 fz_rect scissor) {
    Send(context, device, kClipText, [&](Calls& to) { to.ClipText(text, matrix, scissor); });
  };
  clip_stroke_text = [](fz_context* context, fz_device* device, const fz_text* text,
                        const fz_stroke_state* stroke, fz_matrix matrix, fz_rect scissor) {
    Send(context, device, kClipStrokeText,
         [&](Calls& to) { to.ClipStrokeText(text, stroke, matrix, scissor); });
  };
  ignore_text = [](fz_context* context, fz_device* device, const fz_text* text, fz_matrix matrix) {
    Send(context, device, kIgnoreText, [&](Calls& to) { to.IgnoreText(text, matrix); });
  };
  fill_shade = [](fz_context* context, fz_device* device, fz_shade* shade, fz_matrix matrix, auto... blend) {
    // A shade brings its own colours, so the slot passes just alpha and colour parameters; the two
    // nulls stand in for Ink's space and colour. Images below work the same way.
    Send(context, device, kFillShade, [&](Calls& to) {
      to.FillShade(shade, matrix, {nullptr, nullptr, blend...});
    });
  };
  fill_image = [](fz_context* context, fz_device* device, fz_image* image, fz_matrix matrix, auto... blend) {
    Send(context, device, kFillImage, [&](Calls& to) {
      to.FillImage(image, matrix, {nullptr, nullptr, blend...});
    });
  };
  fill_image_mask = [](fz_context* context, fz_device* device, fz_image* image, fz_matrix matrix,
                       auto... ink) {
    Send(context, device, kFillImageMask, [&](Calls& to) { to.FillImageMask(image, matrix, {ink...}); });
  };
  clip_image_mask = [](fz_context* context, fz_device* device, fz_image* image, fz_matrix matrix,
                       fz_rect scissor) {
    Send(context, device, kClipImageMask, [&](Calls& to) { to.ClipImageMask(image, matrix, scissor); });
  };
  pop_clip = [](fz_context* context, fz_device* device) {
    Send(context, device, kPopClip, [&](Calls& to) { to.PopClip(); });
  };
  begin_mask = [](fz_context* context, fz_device* device, fz_rect area, int luminosity, fz_colorspace* space,
                  const float* backdrop, fz_color_params params) {
    Send(context, device, kBeginMask,
         [&](Calls& to) { to.BeginMask(area, luminosity, space, backdrop, params); });
  };
  end_mask = [](fz_context* context, fz_device* device) {
    // The slot has no transfer to hand over, so the sink gets a default one.
    Send(context, device, kEndMask, [&](Calls& to) { to.EndMask({}); });
  };
  begin_group = [](fz_context* context, fz_device* device, fz_rect area, fz_colorspace* space, int isolated,
                   int knockout, int blend_mode, float alpha) {
    Send(context, device, kBeginGroup,
         [&](Calls& to) { to.BeginGroup(area, space, isolated, knockout, blend_mode, alpha); });
  };
  end_group = [](fz_context* context, fz_device* device) {
    Send(context, device, kEndGroup, [&](Calls& to) { to.EndGroup(); });
  };
  begin_tile = [](fz_context* context, fz_device* device, fz_rect area, fz_rect view, float x_step,
                  float y_step, fz_matrix matrix, int id) {
    // The one result that goes back to MuPDF, where a nonzero value says that the tile is cached
    // and its content need not be drawn again.
    return Send(context, device, kBeginTile,
                [&](Calls& to) { return to.BeginTile(area, view, x_step, y_step, matrix, id); });
  };
  end_tile = [](fz_context* context, fz_device* device) {
    Send(context, device, kEndTile, [&](Calls& to) { to.EndTile(); });
  };
  render_flags = [](fz_context* context, fz_device* device, int set, int clear) {
    Send(context, device, kRenderFlags, [&](Calls& to) { to.RenderFlags(set, clear); });
  };
  set_default_colorspaces = [](fz_context* context, fz_device* device, fz_default_colorspaces* spaces) {
    Send(context, device, kSetDefaultColorspaces, [&](Calls& to) { to.SetDefaultColorspaces(spaces); });
  };
  begin_layer = [](fz_context* context, fz_device* device, const char* name) {
    Send(context, device, kBeginLayer, [&](Calls& to) { to.BeginLayer(name); });
  };
  end_layer = [](fz_context* context, fz_device* device) {
    Send(context, device, kEndLayer, [&](Calls& to) { to.EndLayer(); });
  };
}

// The size asked for is that of Bridge, which leaves room for `sink` behind MuPDF's own fields and
// makes the casts to Bridge valid.
DeviceSink::DeviceSink(uint32_t calls, int hints) : m_device(Mu(fz_new_device_of_size, sizeof(Bridge))) {
  Bridge& bridge = static_cast<Bridge&>(*m_device);
  bridge.sink = this;
  bridge.hints = hints;
  bridge.Connect();
  // Must follow Connect, which would fill the slots again. With kFillPath and kPopClip as `calls`,
  // just those two slots stay filled, and MuPDF skips everything else.
  LeaveOut(~calls);
}

DeviceSink::~DeviceSink() = default;

DeviceSink* DeviceSink::Of(fz_device* device) {
  // The address of Drop tells a sink's device from any other, so the cast is made only after the
  // comparison. Other devices give null.
  return device->drop_device == Bridge::Drop ? static_cast<Bridge*>(device)->sink : nullptr;
}

// Takes calls away for good: only Connect fills slots, and it runs just once, in the constructor.
void DeviceSink::LeaveOut(uint32_t calls) {
  ForEachSlot([&](uint32_t call, auto slot) {
    if (calls & call) m_device.get()->*slot = nullptr;
  });
}

void DeviceSink::CloseOpen() {
  // Indexed by the container type that MuPDF records, so the order must match its enumeration:
  // clip, mask, group, tile.
  constexpr void (*kClosers[])(fz_context*, fz_device*) = {fz_pop_clip, fz_end_mask, fz_end_group,
                                                           fz_end_tile};
  // MuPDF empties the functions of a device that it has shut down.
  fz_device* device = m_device.get();
  // Closes the innermost container first. With a mask open inside a group, the mask's end turns it
  // into a clip, so the loop makes three calls: fz_end_mask, fz_pop_clip, fz_end_group. The second
  // condition stops it once a shutdown has emptied the slots.
  while (device->container_len > 0 && CallsOf(device, kAllCalls))
    Mu(kClosers[device->container[device->container_len - 1].type], device);
}

bool DeviceTarget::Takes(uint32_t calls) const {
  // True only if the device has all of `calls`: asked for kBeginTile and kEndTile, a device
  // without end_tile fails. After PassNesting has shut a device down, it takes none.
  return CallsOf(m_device, calls) == calls;
}

int DeviceTarget::hints() const {
  return m_device->hints;
}

// Calls that only draw go through Pass: an error reaches the caller, but the device keeps its
// functions and can take further calls. Those that open or close a container go through
// PassNesting.
void DeviceTarget::FillPath(const fz_path* path, bool even_odd, fz_matrix matrix, Ink ink) {
  Pass<&fz_device::fill_path>(m_device, path, even_odd, matrix, ink.space, ink.color, ink.alpha, ink.params);
}

void DeviceTarget::StrokePath(const fz_path* path, const fz_stroke_state* stroke, fz_matrix matrix, Ink ink) {
  Pass<&fz_device::stroke_path>(m_device, path, stroke, matrix, ink.space, ink.color, ink.alpha, ink.params);
}

void DeviceTarget::ClipPath(const fz_path* path, bool even_odd, fz_matrix matrix, fz_rect scissor) {
  PassNesting<&fz_device::clip_path>(m_device, path, even_odd, matrix, scissor);
}

void DeviceTarget::ClipStrokePath(const fz_path* path, const fz_stroke_state* stroke, fz_matrix matrix,
                                  fz_rect scissor) {
  PassNesting<&fz_device::clip_stroke_path>(m_device, path, stroke, matrix, scissor);
}

void DeviceTarget::FillText(const fz_text* text, fz_matrix matrix, Ink ink) {
  Pass<&fz_device::fill_text>(m_device, text, matrix, ink.space, ink.color, ink.alpha, ink.params);
}

void DeviceTarget::StrokeText(const fz_text* text, const fz_stroke_state* stroke, fz_matrix matrix, Ink ink) {
  Pass<&fz_device::stroke_text>(m_device, text, stroke, matrix, ink.space, ink.color, ink.alpha, ink.params);
}

void DeviceTarget::ClipText(const fz_text* text, fz_matrix matrix, fz_rect scissor) {
  PassNesting<&fz_device::clip_text>(m_device, text, matrix, scissor);
}

void DeviceTarget::ClipStrokeText(const fz_text* text, const fz_stroke_state* stroke, fz_matrix matrix,
                                  fz_rect scissor) {
  PassNesting<&fz_device::clip_stroke_text>(m_device, text, stroke, matrix, scissor);
}

void DeviceTarget::IgnoreText(const fz_text* text, fz_matrix matrix) {
  Pass<&fz_device::ignore_text>(m_device, text, matrix);
}

void DeviceTarget::FillShade(fz_shade* shade, fz_matrix matrix, Ink ink) {
  // The space and colour of `ink` are not used here, so they may be null, as Connect makes them.
  Pass<&fz_device::fill_shade>(m_device, shade, matrix, ink.alpha, ink.params);
}

void DeviceTarget::FillImage(fz_image* image, fz_matrix matrix, Ink ink) {
  Pass<&fz_device::fill_image>(m_device, image, matrix, ink.alpha, ink.params);
}

void DeviceTarget::FillImageMask(fz_image* image, fz_matrix matrix, Ink ink) {
  Pass<&fz_device::fill_image_mask>(m_device, image, matrix, ink.space, ink.color, ink.alpha, ink.params);
}

void DeviceTarget::ClipImageMask(fz_image* image, fz_matrix matrix, fz_rect scissor) {
  PassNesting<&fz_device::clip_image_mask>(m_device, image, matrix, scissor);
}

void DeviceTarget::PopClip() {
  PassNesting<&fz_device::pop_clip>(m_device);
}

void DeviceTarget::BeginMask(fz_rect area, bool luminosity, fz_colorspace* space, const float* backdrop,
                             fz_color_params params) {
  PassNesting<&fz_device::begin_mask>(m_device, area, luminosity, space, backdrop, params);
}

void DeviceTarget::EndMask(MaskTransfer) {
  // nesting() counts this as 0, yet it turns the open mask into a clip, so a failure here must
  // shut the device down as well.
  PassNesting<&fz_device::end_mask>(m_device);
}

void DeviceTarget::BeginGroup(fz_rect area, fz_colorspace* space, bool isolated, bool knockout,
                              int blend_mode, float alpha) {
  PassNesting<&fz_device::begin_group>(m_device, area, space, isolated, knockout, blend_mode, alpha);
}

void DeviceTarget::EndGroup() {
  PassNesting<&fz_device::end_group>(m_device);
}

int DeviceTarget::BeginTile(fz_rect area, fz_rect view, float x_step, float y_step, fz_matrix matrix,
                            int id) {
  // A device without begin_tile gives 0, which tells the caller that nothing is cached and the
  // tile's content has to be drawn.
  return PassNesting<&fz_device::begin_tile>(m_device, area, view, x_step, y_step, matrix, id);
}

void DeviceTarget::EndTile() {
  PassNesting<&fz_device::end_tile>(m_device);
}

void DeviceTarget::RenderFlags(int set, int clear) {
  Pass<&fz_device::render_flags>(m_device, set, clear);
}

void DeviceTarget::SetDefaultColorspaces(fz_default_colorspaces* spaces) {
  Pass<&fz_device::set_default_colorspaces>(m_device, spaces);
}

void DeviceTarget::BeginLayer(const char* name) {
  // A layer opens no container, so a failure here leaves the device in use.
  Pass<&fz_device::begin_layer>(m_device, name);
}

void DeviceTarget::EndLayer() {
  Pass<&fz_device::end_layer>(m_device);
}

// The handle is taken by value and ends with this function, so the close function must be gone
// before that. Anyone else who holds the device finds it gone too.
void DropUnclosed(MuDevice device) {
  // MuPDF warns of a device that is dropped unclosed, unless it has nothing to close.
  device->close_device = nullptr;
}

}  // namespace corvex
