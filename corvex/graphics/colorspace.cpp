/*
 * Builds colour spaces from PDF objects, names, profiles and handles, and turns them back into
 * values and handles. A ColorSpace is a pointer to a shared definition. The constructor fills a
 * local definition, calling itself for the underlying space, and publishes it only when complete,
 * so a failed build leaves no half-made space. Device spaces and the bare Pattern space are single
 * shared definitions without an object. ICC profiles are cached per document and forgotten when
 * their stream is about to change.
 */
#include "graphics/colorspace.h"

#include <map>

#include "graphics/colorspacedefinition.h"
#include "sdf/serve.h"

namespace corvex {
namespace {

using Type = ColorSpace::Type;
using Definition = ColorSpace::Definition;

// Pattern over Indexed over Separation over ICCBased over its alternate, with room to spare.
constexpr int kMaxDepth = 8;

// Has to keep the order of ColorSpace::Type: TypeOf casts a position in this list to a type, and
// FamilyName goes the other way.
constexpr std::array kFamilyNames{"DeviceGray", "DeviceRGB", "DeviceCMYK", "CalGray",    "CalRGB", "Lab",
                                  "ICCBased",   "Indexed",   "Pattern",    "Separation", "DeviceN"};
// Table 94, and the CalCMYK that 8.6.5.1 has readers treat as DeviceCMYK.
constexpr std::pair<std::string_view, Type> kOtherNames[] = {{"G", Type::kDeviceGray},
                                                             {"RGB", Type::kDeviceRgb},
                                                             {"CMYK", Type::kDeviceCmyk},
                                                             {"CalCMYK", Type::kDeviceCmyk},
                                                             {"I", Type::kIndexed}};

std::shared_ptr<const Definition> Plain(Type type, size_t components) {
  return std::make_shared<Definition>(
      Definition{.type = type, .ranges = std::vector<ColorSpace::Range>(components)});
}

// All or nothing: an array shorter than N leaves the defaults, and of a longer one the first N
// count.
template <size_t N>
void ReadNumbers(const Obj& array, std::array<double, N>& numbers) {
  if (const std::vector<double> given = array.AsNumbers(); given.size() >= N) {
    std::copy_n(given.begin(), N, numbers.begin());
  }
}

// A pair that is incomplete, reversed or of no width leaves the default. For Lab, `first` is 1, as
// /Range skips L: -50 50 20 10 sets a to -50 to 50 and leaves b at -100 to 100.
void ReadRanges(const Obj& array, std::vector<ColorSpace::Range>& ranges, size_t first = 0) {
  const std::vector<double> bounds = array.AsNumbers();
  for (size_t i = 0; first + i < ranges.size() && 2 * i + 1 < bounds.size(); ++i) {
    if (bounds[2 * i] < bounds[2 * i + 1]) ranges[first + i] = {bounds[2 * i], bounds[2 * i + 1]};
  }
}

void ReadCie(Definition& space, const Obj& dict) {
  ReadNumbers(dict["WhitePoint"], space.white);
  // XyzToSrgb divides by values derived from the white, so a white with a component of 0 or less
  // is replaced as a whole.
  if (*std::ranges::min_element(space.white) <= 0) space.white = {1, 1, 1};
  ReadNumbers(dict["Matrix"], space.matrix);
  // CalGray gives one number, which fills all three, and CalRGB an array, which the next line
  // reads over it.
  space.gamma.fill(dict["Gamma"].AsNumber(1));
  ReadNumbers(dict["Gamma"], space.gamma);
  space.ranges.resize(space.type == Type::kCalGray ? 1 : 3);
  if (space.type != Type::kLab) return;
  space.ranges = {{0, 100}, {-100, 100}, {-100, 100}};
  ReadRanges(dict["Range"], space.ranges, 1);
}

// Opening a profile takes milliseconds, and content names the same one again and again.
class ProfileCache final : public Attachment {
 public:
  IccProfilePtr Of(const Obj& stream) {
    // The entry is made before the profile is opened. If opening fails, it stays null, so a
    // damaged profile is not tried again until its stream changes.
    const auto [entry, is_new] = m_profiles.try_emplace(stream.number());
    try {
      if (is_new) entry->second = std::make_shared<IccProfile>(stream.StreamData());
    } catch (const Error&) {
      return nullptr;
    }
    return entry->second;
  }
  // Spaces already built share ownership of the old profile and keep it.
  void WillChange(int number) override { m_profiles.erase(number); }

 private:
  std::map<int, IccProfilePtr> m_profiles;
};

void ReadIcc(Definition& space, const Obj& stream) {
  Require(stream.IsStream(), "The ICC-based colour space has no profile");
  space.profile = stream.document().Attached<ProfileCache>().Of(stream);
  // Without /N the profile's own count holds. If the two disagree, the profile is dropped and the
  // underlying space converts the colours.
  const size_t count = stream["N"].AsInt(space.profile ? space.profile->components() : 0);
  if (space.profile && space.profile->components() != count) space.profile = nullptr;
  // An alternate that is missing or has another number of components gives way to a device space.
  // Afterwards there is always an underlying space with `count` components, since Device throws
  // for counts other than 1, 3 and 4.
  if (!space.underlying || space.underlying->components() != count)
    space.underlying = ColorSpace::Device(count);
  space.ranges.resize(count);
  if (space.profile && space.profile->IsLab()) space.ranges = {{0, 100}, {-128, 127}, {-128, 127}};
  ReadRanges(stream["Range"], space.ranges);
}

void ReadPalette(Definition& space, const Obj& high, const Obj& table) {
  const int last = std::clamp(high.AsInt(), 0, 255);
  space.ranges = {{0, static_cast<double>(last)}};
  space.palette = table.IsStream() ? table.StreamData() : table.AsBytes();
  // Pads a short table with zeros and cuts a long one, so PaletteColor can read any valid entry: a
  // highest index of 15 over RGB needs 48 bytes.
  space.palette.resize((last + 1) * space.underlying->components());
}

void ReadColorants(Definition& space, const Obj& names, const Obj& tint) {
  // Separation gives a single name and DeviceN an array of them.
  for (const Obj& name : names.IsArray() ? names.Items() : std::vector{names})
    space.colorants.push_back(name.AsName());
  Require(!space.colorants.empty() && space.colorants.size() <= VLM_MAX_COLORANTS,
          "A colour space cannot have ", space.colorants.size(), " colorants");
  space.ranges.resize(space.colorants.size());
  space.tint.emplace(tint);
}

}  // namespace

ColorSpace::ColorSpace() {
  // Never deleted, so a default space can still be made while static objects are being destroyed
  // at exit.
  static const auto& gray = *new auto(Plain(Type::kDeviceGray, 1));
  m_definition = gray;
}

ColorSpace ColorSpace::Rgb() {
  static const ColorSpace& rgb = *new ColorSpace(Plain(Type::kDeviceRgb, 3));
  return rgb;
}

ColorSpace ColorSpace::Cmyk() {
  static const ColorSpace& cmyk = *new ColorSpace(Plain(Type::kDeviceCmyk, 4));
  return cmyk;
}

ColorSpace ColorSpace::Pattern() {
  static const ColorSpace& pattern = *new ColorSpace(Plain(Type::kPattern, 0));
  return pattern;
}

ColorSpace ColorSpace::Device(size_t components) {
  Require(components == 1 || components == 3 || components == 4, "No device colour space has ", components,
          " components");
  return components == 1 ? Gray() : components == 3 ? Rgb() : Cmyk();
}

ColorSpace::ColorSpace(const Obj& obj) : ColorSpace(obj, 0) {}

ColorSpace::ColorSpace(const Obj& obj, int depth) {
  Definition space{.type = TypeOf(obj), .obj = obj};
  Require(space.type != Type::kNone, "The object is not a colour space");
  Require(depth < kMaxDepth, "The colour space is nested too deeply");
  const auto item = [&](size_t index) { return obj.IsArray() && index < obj.size() ? obj.At(index) : Obj(); };
  // Parameters after a device name are ignored and the object is not kept. The cap of 3 takes
  // kPattern to the last element of the array.
  if (space.type <= Type::kDeviceCmyk || (space.type == Type::kPattern && !item(1))) {
    *this = std::array{Gray(), Rgb(), Cmyk(), Pattern()}[std::min(static_cast<int>(space.type), 3)];
    return;
  }
  const auto build_on = [&](const Obj& underlying) {
    // The growing depth ends a space that contains itself with an error instead of endless
    // recursion.
    space.underlying = ColorSpace(underlying, depth + 1);
    Require(space.underlying->type() != Type::kPattern,
            "A pattern space cannot underlie another colour space");
  };
  if (space.type <= Type::kLab) {
    ReadCie(space, item(1));
  } else if (space.type == Type::kIccBased) {
    // Has to come before ReadIcc, which checks the alternate's component count. Only device and
    // CIE-based alternates are taken up.
    if (TypeOf(item(1)["Alternate"]) <= Type::kLab) build_on(item(1)["Alternate"]);
    ReadIcc(space, item(1));
  } else if (space.type == Type::kIndexed) {
    // The palette's size depends on the underlying space, so that is built first.
    build_on(item(1));
    ReadPalette(space, item(2), item(3));
  } else if (space.type == Type::kPattern) {
    build_on(item(1));
    // The colour given along with an uncoloured pattern is one of the underlying space, so the
    // ranges are the same.
    space.ranges = space.underlying->m_definition->ranges;
  } else {
    build_on(item(2));
    ReadColorants(space, item(1), item(3));
  }
  m_definition = std::make_shared<Definition>(std::move(space));
}

ColorSpace ColorSpace::Detached() const {
  Require(type() <= Type::kIccBased, "Only a device, CIE-based or ICC-based space can leave its document");
  if (!obj().Exists()) return *this;
  // A copy, since other spaces may share the original and still need its object. An alternate is
  // detached in the same way.
  auto copy = std::make_shared<Definition>(*m_definition);
  copy->obj = Obj();
  if (copy->underlying) copy->underlying = copy->underlying->Detached();
  return ColorSpace(std::move(copy));
}

ColorSpace ColorSpace::FromProfile(Document& document, ByteView icc_profile) {
  // Opened first, so that a damaged profile throws before the document gets a new stream.
  const IccProfile profile(icc_profile);
  const Obj stream = document.NewStream(icc_profile, {{"N", profile.components()}});
  if (profile.IsLab()) {
    stream.Put("Range", Array{0, 100, -128, 127, -128, 127});
  } else {
    stream.Put("Alternate", Device(profile.components()).ToValue());
  }
  return ColorSpace(document.NewIndirect(Array{Name("ICCBased"), stream}));
}

Type ColorSpace::TypeOf(const Obj& obj) {
  const std::string name = (obj.IsArray() && obj.size() > 0 ? obj.At(0) : obj).AsName();
  auto type = static_cast<Type>(std::ranges::find(kFamilyNames, name) - kFamilyNames.begin());
  for (const auto& [other, meant] : kOtherNames) {
    if (name == other) type = meant;
  }
  // A bare /Indexed or an array of one item is therefore no colour space, and the constructor can
  // count on an item 1 for these families.
  const bool needs_parameters = type > Type::kDeviceCmyk && type != Type::kPattern;
  return needs_parameters && obj.size() < 2 ? Type::kNone : type;
}

bool ColorSpace::operator==(const ColorSpace& other) const {
  // Each plain space has one shared definition, so the pointers settle it. Two detached copies of
  // one space are not equal, having neither a definition nor an object in common.
  return m_definition == other.m_definition || (obj().Exists() && obj() == other.obj());
}

Type ColorSpace::type() const {
  return m_definition->type;
}

const Obj& ColorSpace::obj() const {
  return m_definition->obj;
}

const char* ColorSpace::FamilyName() const {
  return kFamilyNames[static_cast<size_t>(type())];
}

Value ColorSpace::ToValue() const {
  // A device space read under a short name is written in full, so G comes back as DeviceGray.
  return obj().Exists() ? Value(obj()) : Value(Name(FamilyName()));
}

size_t ColorSpace::components() const {
  return m_definition->ranges.size();
}

ColorSpace::Range ColorSpace::RangeOf(size_t component) const {
  return m_definition->ranges[CheckedIndex(component, components(), "Component")];
}

// 8.6.8, the CS operator.
Color ColorSpace::InitialColor() const {
  if (type() == Type::kDeviceCmyk) return {{0, 0, 0, 1}};
  Color color;
  for (const Range& range : m_definition->ranges) {
    // Tints start at full strength, and other components at 0 or the nearest bound: a range of 0.2
    // to 1 starts at 0.2.
    color.components.push_back(m_definition->tint ? 1 : std::clamp(0.0, range.low, range.high));
  }
  return color;
}

std::optional<ColorSpace> ColorSpace::Underlying() const {
  return m_definition->underlying;
}

int ColorSpace::HighValue() const {
  Require(type() == Type::kIndexed, "The colour space is not an indexed one");
  return m_definition->ranges[0].high;
}

Color ColorSpace::PaletteColor(int index) const {
  CheckedIndex(index, HighValue() + 1, "Palette");
  const ColorSpace& base = *m_definition->underlying;
  Color color;
  for (size_t i = 0; i < base.components(); ++i) {
    const auto [low, high] = base.RangeOf(i);
    // Entries lie one after another, so over an RGB space entry 2 starts at byte 6. Each byte
    // spans the range of its component, from low at 0 to high at 255.
    const uint8_t byte = m_definition->palette[index * base.components() + i];
    color.components.push_back(low + byte * (high - low) / 255);
  }
  return color;
}

const Function& ColorSpace::TintFunction() const {
  Require(m_definition->tint, "The colour space is not a Separation or DeviceN space");
  return *m_definition->tint;
}

const std::vector<std::string>& ColorSpace::colorants() const {
  return m_definition->colorants;
}

ColorSpace Marshal<ColorSpace>::From(VLM_ColorSpace handle) {
  // A box already holds a finished space. Any other handle is taken as an object and read by the
  // constructor.
  if (auto* boxed = dynamic_cast<Boxed<ColorSpace>*>(&ResolveResource(handle))) {
    if (boxed->value.obj().Exists()) Call::Keep(boxed->value.obj().document().Share());
    return boxed->value;
  }
  return ColorSpace(Marshal<Obj>::From(handle));
}

void Marshal<ColorSpace>::To(VLM_ColorSpace& out, const ColorSpace& space) {
  if (space.obj().Exists()) return Marshal<Obj>::To(out, space.obj());
  const auto box = Make<Boxed<ColorSpace>, ColorSpace>;
  // The order matches the first three types, with Pattern last. The boxes are made once and never
  // deleted, so handing out a plain space creates no new one.
  static const auto& plain = *new std::array{box(ColorSpace::Gray()), box(ColorSpace::Rgb()),
                                             box(ColorSpace::Cmyk()), box(ColorSpace::Pattern())};
  out = reinterpret_cast<VLM_ColorSpace>(plain[std::min(static_cast<int>(space.type()), 3)]->Lend());
}

}  // namespace corvex
