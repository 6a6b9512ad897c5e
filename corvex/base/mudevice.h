// MuPDF's devices, which take what is drawn one call at a time. Only this boundary knows their functions.
#pragma once

#include <cstdint>
#include <type_traits>

#include "base/mupdf.h"

namespace corvex {

// How a mark is coloured. `space` is null for one that brings its own colours: an image or a shading.
struct Ink {
  fz_colorspace* space;
  const float* color;
  float alpha;
  fz_color_params params;
};

// What MuPDF says of a mask as it ends, for a device to pass on unread. This version says nothing more.
class MaskTransfer {};

// The calls of a device. Each does nothing unless it is overridden.
class DeviceCalls {
 public:
  enum : uint32_t {
    kFillPath = 1 << 0,
    kStrokePath = 1 << 1,
    kClipPath = 1 << 2,
    kClipStrokePath = 1 << 3,
    kFillText = 1 << 4,
    kStrokeText = 1 << 5,
    kClipText = 1 << 6,
    kClipStrokeText = 1 << 7,
    kIgnoreText = 1 << 8,
    kFillShade = 1 << 9,
    kFillImage = 1 << 10,
    kFillImageMask = 1 << 11,
    kClipImageMask = 1 << 12,
    kPopClip = 1 << 13,
    kBeginMask = 1 << 14,
    kEndMask = 1 << 15,
    kBeginGroup = 1 << 16,
    kEndGroup = 1 << 17,
    kBeginTile = 1 << 18,
    kEndTile = 1 << 19,
    kRenderFlags = 1 << 20,
    kSetDefaultColorspaces = 1 << 21,
    kBeginLayer = 1 << 22,
    kEndLayer = 1 << 23,
    kAllCalls = (1 << 24) - 1,
    kMarks = kFillPath | kStrokePath | kFillText | kStrokeText | kFillShade | kFillImage | kFillImageMask,
  };

  virtual ~DeviceCalls() = default;

  virtual void FillPath(const fz_path*, bool /*even_odd*/, fz_matrix, Ink) {}
  virtual void StrokePath(const fz_path*, const fz_stroke_state*, fz_matrix, Ink) {}
  virtual void ClipPath(const fz_path*, bool /*even_odd*/, fz_matrix, fz_rect /*scissor*/) {}
  virtual void ClipStrokePath(const fz_path*, const fz_stroke_state*, fz_matrix, fz_rect /*scissor*/) {}
  virtual void FillText(const fz_text*, fz_matrix, Ink) {}
  virtual void StrokeText(const fz_text*, const fz_stroke_state*, fz_matrix, Ink) {}
  virtual void ClipText(const fz_text*, fz_matrix, fz_rect /*scissor*/) {}
  virtual void ClipStrokeText(const fz_text*, const fz_stroke_state*, fz_matrix, fz_rect /*scissor*/) {}
  virtual void IgnoreText(const fz_text*, fz_matrix) {}
  virtual void FillShade(fz_shade*, fz_matrix, Ink) {}
  virtual void FillImage(fz_image*, fz_matrix, Ink) {}
  virtual void FillImageMask(fz_image*, fz_matrix, Ink) {}
  virtual void ClipImageMask(fz_image*, fz_matrix, fz_rect /*scissor*/) {}
  virtual void PopClip() {}
  virtual void BeginMask(fz_rect /*area*/, bool /*luminosity*/, fz_colorspace*, const float* /*backdrop*/,
                         fz_color_params) {}
  virtual void EndMask(MaskTransfer) {}
  virtual void BeginGroup(fz_rect /*area*/, fz_colorspace*, bool /*isolated*/, bool /*knockout*/,
                          int /*blend_mode*/, float /*alpha*/) {}
  virtual void EndGroup() {}
  // A pattern's cell, which `matrix` takes to the device. Given an `id`, the device may keep what is drawn
  // under it, and answer 1 when it has it already: then it is not drawn again.
  virtual int BeginTile(fz_rect /*area*/, fz_rect /*view*/, float /*x_step*/, float /*y_step*/,
                        fz_matrix /*matrix*/, int /*id*/) {
    return 0;
  }
  virtual void EndTile() {}
  virtual void RenderFlags(int /*set*/, int /*clear*/) {}
  virtual void SetDefaultColorspaces(fz_default_colorspaces*) {}
  virtual void BeginLayer(const char* /*name*/) {}
  virtual void EndLayer() {}
};

// One call that a sink received, to be made again to any device.
class DeviceCall {
 public:
  uint32_t kind() const { return m_kind; }
  // 1 for a call that opens a clip, a mask, a group or a tile, -1 for one that closes it.
  int nesting() const;
  // Makes it to `target`, and answers what that answers to BeginTile, or else 0.
  int To(DeviceCalls& target) const { return m_to(m_body, target); }

 private:
  friend class DeviceSink;

  template <class Body>
  DeviceCall(uint32_t kind, const Body& body)
      : m_kind(kind), m_body(&body), m_to([](const void* body, DeviceCalls& target) {
          if constexpr (std::is_void_v<decltype((*static_cast<const Body*>(body))(target))>) {
            (*static_cast<const Body*>(body))(target);
            return 0;
          } else {
            return (*static_cast<const Body*>(body))(target);
          }
        }) {}

  uint32_t m_kind;
  const void* m_body;
  int (*m_to)(const void*, DeviceCalls&);
};

// A MuPDF device whose calls reach this object. An exception goes back to MuPDF as its kind of error.
class DeviceSink : public DeviceCalls {
 public:
  // The device lacks the calls that `calls` leaves out, as MuPDF sees it. `hints` are its FZ_ hints.
  explicit DeviceSink(uint32_t calls = kAllCalls, int hints = 0);
  ~DeviceSink() override;
  DeviceSink(const DeviceSink&) = delete;

  // It needs no closing.
  fz_device* device() const { return m_device.get(); }
  // The sink of a device that is one, or null.
  static DeviceSink* Of(fz_device* device);

  // From now on the device lacks these calls.
  void LeaveOut(uint32_t calls);
  // Closes the clips, groups and the like that an error has left open.
  void CloseOpen();

 protected:
  // Every call passes here first; unless this is overridden, it goes on to the sink's own function.
  virtual int Receive(const DeviceCall& call) { return call.To(*this); }

 private:
  struct Bridge;

  MuDevice m_device;
};

// Another device, whose own functions are called: MuPDF's around them would shut it down at its first error.
// A call that it lacks does nothing. Once a call that opens or closes a clip, mask, group or tile has failed,
// the device lacks all of them: only a mark that fails can be left out.
class DeviceTarget final : public DeviceCalls {
 public:
  explicit DeviceTarget(fz_device* device) : m_device(device) {}

  fz_device* device() const { return m_device; }
  // Whether it has all of `calls`.
  bool Takes(uint32_t calls) const;
  // Its FZ_ hints.
  int hints() const;

  void FillPath(const fz_path* path, bool even_odd, fz_matrix matrix, Ink ink) override;
  void StrokePath(const fz_path* path, const fz_stroke_state* stroke, fz_matrix matrix, Ink ink) override;
  void ClipPath(const fz_path* path, bool even_odd, fz_matrix matrix, fz_rect scissor) override;
  void ClipStrokePath(const fz_path* path, const fz_stroke_state* stroke, fz_matrix matrix,
                      fz_rect scissor) override;
  void FillText(const fz_text* text, fz_matrix matrix, Ink ink) override;
  void StrokeText(const fz_text* text, const fz_stroke_state* stroke, fz_matrix matrix, Ink ink) override;
  void ClipText(const fz_text* text, fz_matrix matrix, fz_rect scissor) override;
  void ClipStrokeText(const fz_text* text, const fz_stroke_state* stroke, fz_matrix matrix,
                      fz_rect scissor) override;
  void IgnoreText(const fz_text* text, fz_matrix matrix) override;
  void FillShade(fz_shade* shade, fz_matrix matrix, Ink ink) override;
  void FillImage(fz_image* image, fz_matrix matrix, Ink ink) override;
  void FillImageMask(fz_image* image, fz_matrix matrix, Ink ink) override;
  void ClipImageMask(fz_image* image, fz_matrix matrix, fz_rect scissor) override;
  void PopClip() override;
  void BeginMask(fz_rect area, bool luminosity, fz_colorspace* space, const float* backdrop,
                 fz_color_params params) override;
  void EndMask(MaskTransfer transfer) override;
  void BeginGroup(fz_rect area, fz_colorspace* space, bool isolated, bool knockout, int blend_mode,
                  float alpha) override;
  void EndGroup() override;
  int BeginTile(fz_rect area, fz_rect view, float x_step, float y_step, fz_matrix matrix, int id) override;
  void EndTile() override;
  void RenderFlags(int set, int clear) override;
  void SetDefaultColorspaces(fz_default_colorspaces* spaces) override;
  void BeginLayer(const char* name) override;
  void EndLayer() override;

 private:
  fz_device* m_device;
};

// Drops a device that has nothing to flush without closing it, which would fail after a damaged mark.
void DropUnclosed(MuDevice device);

}  // namespace corvex
