#pragma once

#include "base/cancel.h"
#include "base/mudevice.h"

namespace corvex {

using MuPath = MuPtr<fz_path, fz_drop_path>;

MuPath RectPath(fz_rect rect);

// A device that passes everything on to another; subclasses watch or change what they care about.
//
// MuPDF shuts a device down at its first error. Here a mark that fails is only logged and left out.
class DeviceFilter {
 public:
  DeviceFilter(fz_device* target, CancelFlag cancel);
  virtual ~DeviceFilter();
  DeviceFilter(const DeviceFilter&) = delete;

  // It needs no closing, and does not close the target.
  fz_device* device() const;
  // For whatever runs on the device; it says "abort" once the flag is set or the drawing has spent its
  // budget.
  fz_cookie* cookie() { return &m_cookie; }

  // Closes the clips, groups and the like that an error has left open.
  void CloseOpen();

 protected:
  // From now on the filter lacks these calls of DeviceCalls.
  void LeaveOut(uint32_t calls);

  // Runs before every mark; it may change the ink, and false leaves the mark out.
  virtual bool Admit(Ink&) { return true; }
  virtual void FillPath(const fz_path* path, bool even_odd, fz_matrix matrix, const Ink& ink);
  virtual void StrokePath(const fz_path* path, const fz_stroke_state* stroke, fz_matrix matrix,
                          const Ink& ink);
  virtual void FillText(const fz_text* text, fz_matrix matrix, const Ink& ink);
  // An image mask, if the ink has a colour space.
  virtual void FillImage(fz_image* image, fz_matrix matrix, const Ink& ink);
  virtual void FillShade(fz_shade* shade, fz_matrix matrix, const Ink& ink);
  virtual void WillBeginGroup(int /*blend_mode*/) {}
  // The spaces that stand in for the device spaces from here on (ISO 32000-1, 8.6.5.6).
  virtual void WillSetDefaultSpaces(fz_default_colorspaces*) {}
  // Runs before a pattern's cell, which `matrix` takes to the device. It may change the distance from one
  // cell to the next, and false leaves the pattern out, which only works for a list that is being played.
  virtual bool AdmitTile(fz_rect /*cell*/, fz_matrix, fz_point& /*step*/) const { return true; }
  // The id under which MuPDF keeps the cell of a pattern that `matrix` takes to the device, to be found again
  // where the pattern is drawn with the same matrix; 0 keeps none. The interpreter gives the pattern's object
  // number, which another document or revision would find again: the recorder of a list gives each pattern an
  // id of its own, and the list one to each place where it draws it (DisplayList::Play), since MuPDF finds a
  // cell again by the matrix less its translation, and a cell drawn at another fraction of a pixel differs.
  virtual int TileId(int id, fz_matrix /*matrix*/) { return id; }
  // The area of a soft mask, which bounds what is drawn through it.
  virtual fz_rect MaskArea(fz_rect area, bool /*luminosity*/) { return area; }

 private:
  struct Sink;

  DeviceTarget m_target;
  CancelFlag m_cancel;
  fz_cookie m_cookie{};
  // Since the first knockout group, in which a mark that fails leaves the target in disorder.
  bool m_fragile = false;
  bool m_skippingTile = false;
  std::unique_ptr<Sink> m_sink;
};

}  // namespace corvex
