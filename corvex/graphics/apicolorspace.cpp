/*
 * Exports colour spaces through a C interface in which each function passes a handler and its
 * arguments to Serve or ServeDisown. Where a member of ColorSpace is enough, it is the handler
 * itself; the helpers at the top serve calls that need a check, a fallback or another form of
 * result. What the creators return is owned by the caller's handle until VLM_ColorSpaceDestroy.
 * The last functions involve no colour space and set the library's colour management and device
 * profiles.
 */
#include "base/files.h"
#include "corvex/colorspace.h"
#include "graphics/colorspace.h"
#include "graphics/function.h"
#include "graphics/iccprofile.h"
#include "graphics/owned.h"
#include "sdf/filter.h"

using namespace corvex;

namespace {

using Type = ColorSpace::Type;

// The getter is a template argument, so each of these spaces gets a handler without parameters;
// none needs a document.
template <ColorSpace (*Get)()>
Owned<ColorSpace> CreatePlain() {
  return {Get()};
}

Owned<ColorSpace> CreateIcc(Document& document, ByteView profile) {
  return {ColorSpace::FromProfile(document, profile)};
}

// An object settles the count, and type is then ignored. Without one, type indexes the table,
// which must keep the enum's order and reach as far as kLab: the value 2 gives 4 components.
// Require has to come first, or a later type would read past the end.
size_t CountComponents(Type type, const std::optional<Obj>& obj) {
  if (obj) return ColorSpace(*obj).components();
  Require(type <= Type::kLab, "That type of colour space needs its object to tell its components");
  return std::array{1, 3, 4, 1, 3, 3}[static_cast<size_t>(type)];
}

// A space that is only a name belongs to no document, so the library has one that holds those names.
Obj ObjectOf(const ColorSpace& space) {
  if (space.obj().Exists()) return space.obj();
  // The pointer is made with new and never deleted, so no destructor at exit takes the names away
  // from those who still hold them.
  static const DocumentPtr& names = *new DocumentPtr(Document::Create());
  names->Hold();
  // A name is put in the catalog at its first use, so later calls for the same family get the same
  // object.
  const Obj known = names->Catalog()[space.FamilyName()];
  return known ? known : names->Catalog().Put(space.FamilyName(), space.ToValue());
}

// Gives the low end and the width of component 0, not its two ends: a range of -100 to 100 comes
// out as -100 and 200. The count is only checked and does not change the result.
std::pair<double, double> FirstRange(const ColorSpace& space, size_t count) {
  Require(count >= 1 && count <= space.components(), "The colour space has ", space.components(),
          " components, not ", count);
  const auto [low, high] = space.RangeOf(0);
  return {low, high - low};
}

// Underlying also yields the base of an Indexed or Pattern space, so the kind is checked first.
// Having colorants is what marks Separation and DeviceN here.
std::optional<ColorSpace> Alternate(const ColorSpace& space) {
  Require(space.type() == Type::kIccBased || !space.colorants().empty(), "The ", space.FamilyName(),
          " colour space has no alternate space");
  return space.Underlying();
}

// The counterpart of Alternate for the other two kinds. A Pattern space need not have a base, so
// the result can be empty even when the check passes.
std::optional<ColorSpace> Base(const ColorSpace& space) {
  Require(space.type() == Type::kIndexed || space.type() == Type::kPattern, "The ", space.FamilyName(),
          " colour space has no base space");
  return space.Underlying();
}

// Without the first test a space with no colorants would pass, as 0 equals 0. The colorants None
// and None pass for None; None and Cyan do not.
bool HasOnlyColorant(const ColorSpace& space, std::string_view name) {
  return !space.colorants().empty() &&
         std::ranges::count(space.colorants(), name) == std::ssize(space.colorants());
}

}  // namespace

VLM_Exception VLM_ColorSpaceCreateDeviceGray(VLM_ColorSpace* result) {
  return Serve(result, CreatePlain<ColorSpace::Gray>);
}

VLM_Exception VLM_ColorSpaceCreateDeviceRGB(VLM_ColorSpace* result) {
  return Serve(result, CreatePlain<ColorSpace::Rgb>);
}

VLM_Exception VLM_ColorSpaceCreateDeviceCMYK(VLM_ColorSpace* result) {
  return Serve(result, CreatePlain<ColorSpace::Cmyk>);
}

VLM_Exception VLM_ColorSpaceCreatePattern(VLM_ColorSpace* result) {
  return Serve(result, CreatePlain<ColorSpace::Pattern>);
}

VLM_Exception VLM_ColorSpaceCreate(VLM_Obj color_space, VLM_ColorSpace* result) {
  return Serve(result, Own<ColorSpace>, color_space);
}

VLM_Exception VLM_ColorSpaceCreateICCFromFile(VLM_PDFDoc doc, VLM_UString filepath, VLM_ColorSpace* result) {
  // The file's bytes are a temporary that lasts until CreateIcc returns.
  return Serve(
      result, [](Document& document, const std::string& path) { return CreateIcc(document, ReadFile(path)); },
      doc, filepath);
}

// The filter arrives as TakenFilterData, unlike in the profile setters below, which read theirs as
// FilterData.
VLM_Exception VLM_ColorSpaceCreateICCFromFilter(VLM_PDFDoc doc, VLM_Filter no_own_filter,
                                                VLM_ColorSpace* result) {
  return Serve(
      result, [](Document& document, const TakenFilterData& data) { return CreateIcc(document, data.bytes); },
      doc, no_own_filter);
}

VLM_Exception VLM_ColorSpaceCreateICCFromBuffer(VLM_PDFDoc doc, VLM_Bytes buf, VLM_ColorSpace* result) {
  return Serve(result, CreateIcc, doc, buf);
}

VLM_Exception VLM_ColorSpaceDestroy(VLM_ColorSpace handle) {
  return ServeDisown<ColorSpace>(handle);
}

VLM_Exception VLM_ColorSpaceGetComponentNumFromObj(int32_t cs_type, VLM_Obj cs_obj, int32_t* result) {
  return Serve(result, CountComponents, cs_type, cs_obj);
}

VLM_Exception VLM_ColorSpaceGetTypeFromObj(VLM_Obj cs_obj, int32_t* result) {
  return Serve(result, ColorSpace::TypeOf, cs_obj);
}

VLM_Exception VLM_ColorSpaceGetType(VLM_ColorSpace cs, int32_t* result) {
  return Serve(result, &ColorSpace::type, cs);
}

// For a space that is only a name, the object lies in the library's own document and not in one of
// the caller's.
VLM_Exception VLM_ColorSpaceGetSDFObj(VLM_ColorSpace cs, VLM_Obj* result) {
  return Serve(result, ObjectOf, cs);
}

VLM_Exception VLM_ColorSpaceGetComponentNum(VLM_ColorSpace cs, int32_t* result) {
  return Serve(result, &ColorSpace::components, cs);
}

VLM_Exception VLM_ColorSpaceInitColor(VLM_ColorSpace cs, VLM_ColorPt* result) {
  return Serve(result, &ColorSpace::InitialColor, cs);
}

// The outputs are filled by position from the pair, so decode_low has to stay first in the tuple.
VLM_Exception VLM_ColorSpaceInitComponentRanges(VLM_ColorSpace cs, int32_t num_comps, double* decode_low,
                                                double* decode_range) {
  return Serve(std::tuple(decode_low, decode_range), FirstRange, cs, num_comps);
}

VLM_Exception VLM_ColorSpaceConvert2Gray(VLM_ColorSpace cs, const VLM_ColorPt* in_color,
                                         VLM_ColorPt* result) {
  return Serve(result, &ColorSpace::ToGray, cs, in_color);
}

VLM_Exception VLM_ColorSpaceConvert2RGB(VLM_ColorSpace cs, const VLM_ColorPt* in_color, VLM_ColorPt* result) {
  return Serve(
      result, [](const ColorSpace& space, const Color& color) { return space.ToRgb(color); }, cs, in_color);
}

VLM_Exception VLM_ColorSpaceConvert2CMYK(VLM_ColorSpace cs, const VLM_ColorPt* in_color,
                                         VLM_ColorPt* result) {
  return Serve(result, &ColorSpace::ToCmyk, cs, in_color);
}

VLM_Exception VLM_ColorSpaceGetAlternateColorSpace(VLM_ColorSpace cs, VLM_ColorSpace* result) {
  return Serve(result, Alternate, cs);
}

VLM_Exception VLM_ColorSpaceGetBaseColorSpace(VLM_ColorSpace cs, VLM_ColorSpace* result) {
  return Serve(result, Base, cs);
}

VLM_Exception VLM_ColorSpaceGetHighVal(VLM_ColorSpace cs, int32_t* result) {
  return Serve(result, &ColorSpace::HighValue, cs);
}

VLM_Exception VLM_ColorSpaceGetBaseColor(VLM_ColorSpace cs, uint8_t color_idx, VLM_ColorPt* result) {
  return Serve(result, &ColorSpace::PaletteColor, cs, color_idx);
}

VLM_Exception VLM_ColorSpaceGetTintFunction(VLM_ColorSpace cs, VLM_Function* result) {
  return Serve(result, &ColorSpace::TintFunction, cs);
}

VLM_Exception VLM_ColorSpaceIsAll(VLM_ColorSpace cs, VLM_Bool* result) {
  return Serve(
      result, [](const ColorSpace& space) { return HasOnlyColorant(space, "All"); }, cs);
}

VLM_Exception VLM_ColorSpaceIsNone(VLM_ColorSpace cs, VLM_Bool* result) {
  return Serve(
      result, [](const ColorSpace& space) { return HasOnlyColorant(space, "None"); }, cs);
}

VLM_Exception VLM_CorvexSetColorManagement(int32_t t) {
  return Serve(SetColorManagement, t);
}

VLM_Exception VLM_CorvexSetDefaultDeviceRGBProfile(VLM_UString icc_filename) {
  // The 3 says that the profile is for RGB; the CMYK setter differs from the RGB one for filters
  // only in passing 4.
  return Serve([](const std::string& path) { SetDeviceProfile(3, ReadFile(path)); }, icc_filename);
}

VLM_Exception VLM_CorvexSetDefaultDeviceRGBProfileFromFilter(VLM_Filter stream) {
  return Serve([](const FilterData& data) { SetDeviceProfile(3, data.bytes); }, stream);
}

VLM_Exception VLM_CorvexSetDefaultDeviceCMYKProfileFromFilter(VLM_Filter stream) {
  return Serve([](const FilterData& data) { SetDeviceProfile(4, data.bytes); }, stream);
}
