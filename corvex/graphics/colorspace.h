#pragma once

#include "base/color.h"
#include "base/marshal.h"
#include "sdf/obj.h"

namespace corvex {

class Function;

// A colour space of any family (ISO 32000-1, 8.6). It is parsed once, and a copy is cheap.
class ColorSpace {
 public:
  enum class Type {
    kDeviceGray,
    kDeviceRgb,
    kDeviceCmyk,
    kCalGray,
    kCalRgb,
    kLab,
    kIccBased,
    kIndexed,
    kPattern,
    kSeparation,
    kDeviceN,
    kNone,  // Only from TypeOf.
    kLast = kNone,
  };
  struct Range {
    double low = 0, high = 1;
  };

  // DeviceGray.
  ColorSpace();
  // A name (those of inline images too) or an array; what is no colour space is an error.
  explicit ColorSpace(const Obj& obj);
  // These four belong to no document.
  static ColorSpace Gray() { return {}; }
  static ColorSpace Rgb();
  static ColorSpace Cmyk();
  static ColorSpace Pattern();
  // The device space with 1, 3 or 4 components.
  static ColorSpace Device(size_t components);
  static ColorSpace FromProfile(Document& document, ByteView icc_profile);
  static Type TypeOf(const Obj& obj);

  bool operator==(const ColorSpace& other) const;
  void Hold() const { obj().Hold(); }

  Type type() const;
  bool IsDevice() const { return type() <= Type::kDeviceCmyk; }
  // Missing for a space that is only a name: a device space, or Pattern without an underlying space.
  const Obj& obj() const;
  // "DeviceRGB", "Indexed".
  const char* FamilyName() const;
  // The name or the object, to be put into the space's own document.
  Value ToValue() const;

  // Of a pattern space, those of its underlying space, or 0.
  size_t components() const;
  Range RangeOf(size_t component) const;
  Color InitialColor() const;

  // Missing components count as 0, and values are clipped to their range.
  Color ToGray(const Color& color) const;
  Color ToRgb(const Color& color) const;
  Color ToCmyk(const Color& color) const;
  // Converts pixels of a byte per component, each spread over its range, to three bytes each.
  void ToRgb(const uint8_t* pixels, size_t count, uint8_t* rgb) const;

  // Whether its colours mean more than those of the device space of as many components: a CIE-based space, or
  // an ICC-based one of a usable profile that is not sRGB's nor one of Lab.
  bool IsCalibrated() const;
  // The same space, free of its document, for a cache that outlives it. Only for the device, CIE-based and
  // ICC-based families.
  ColorSpace Detached() const;

  // The base of an indexed or pattern space; the alternate of an ICC-based, Separation or DeviceN space.
  std::optional<ColorSpace> Underlying() const;
  // Each of these is an error for another family.
  int HighValue() const;
  Color PaletteColor(int index) const;
  const Function& TintFunction() const;
  // The names of a Separation or DeviceN space's colorants; empty for the others.
  const std::vector<std::string>& colorants() const;

  struct Definition;

 private:
  explicit ColorSpace(std::shared_ptr<const Definition> definition) : m_definition(std::move(definition)) {}
  ColorSpace(const Obj& obj, int depth);

  std::shared_ptr<const Definition> m_definition;
};

// As a result a colour space is lent, and has the same handle each time.
template <>
struct Marshal<ColorSpace> {
  static ColorSpace From(VLM_ColorSpace handle);
  static void To(VLM_ColorSpace& out, const ColorSpace& space);
};

}  // namespace corvex
