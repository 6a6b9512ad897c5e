// Output intents and colour spaces (ISO 19005-1, 6.2.2 and 6.2.3; ISO 19005-2, 6.2.3 and 6.2.4).
#include "content/resources.h"
#include "graphics/colorspace.h"
#include "sdf/walk.h"
#include "structure/pdfa/profiles.h"
#include "structure/pdfa/rule.h"

namespace corvex::pdfa {
namespace {

// How many pairs of objects one comparison of two Separation spaces may look at. It is counted
// down over the whole recursion, not for each level.
constexpr int kMaxComparisons = 500;

// An intent without a profile passes here. One with a profile must suit the part, and the stream's
// N must equal the number of components in the profile's own header.
bool HasBadProfile(const Subject& it) {
  const Obj stream = it["DestOutputProfile"];
  if (!stream) return false;
  const ProfileHeader header(stream);
  return !header.SuitsOutputIntent(it.survey.part()) ||
         stream["N"].AsInt() != static_cast<int>(header.components);
}

// Takes the intent out of the catalog's array, which leaves the intent's own object and its
// profile as they are.
void RemoveIntent(const Subject& it) {
  EraseItemsIf(it.document().Catalog()["OutputIntents"], [&](const Obj& each) { return each == it.obj; });
}

// The loop ends at the first intent that has a profile, and that one is the measure for all. With
// profiles A, none and B, the third intent alone is at fault, so removing the faulty ones leaves A
// in place.
bool HasSecondProfile(const Subject& it) {
  for (const Subject& other : it.survey.All(Role::kOutputIntent)) {
    if (const Obj first = other["DestOutputProfile"])
      return it["DestOutputProfile"] && it["DestOutputProfile"] != first;
  }
  return false;
}

// A profile that the document has for another standard comes before sRGB.
void EnsureIntent(const Subject& it) {
  // Can be called for subject after subject: once there is a GTS_PDFA1 intent with a profile, the
  // loop returns without a change.
  const Obj intents = it.document().Catalog().EnsureArray("OutputIntents");
  Obj profile;
  for (const Obj& intent : intents.Items()) {
    if (!intent["DestOutputProfile"]) continue;
    if (intent["S"].IsName("GTS_PDFA1")) return;
    profile = intent["DestOutputProfile"];
  }
  // Those still here have no profile, or the loop would have returned. They go, so that the new
  // intent is the one GTS_PDFA1 entry.
  EraseItemsIf(intents, [](const Obj& intent) { return intent["S"].IsName("GTS_PDFA1"); });
  intents.PushBack(Dict{{"Type", Name("OutputIntent")},
                        {"S", Name("GTS_PDFA1")},
                        {"OutputConditionIdentifier", Text(profile ? "Custom" : "sRGB IEC61966-2.1")},
                        {"DestOutputProfile", profile ? profile : DeviceLikeProfile(it.document(), 3)}});
}

// Having no intent counts as 0 components, so it fails this test for 3 as well as for 4.
Rule::Test LacksIntentOf(size_t components) {
  return [components](const Subject& it) { return it.survey.intent_components() != components; };
}

bool LacksIntent(const Subject& it) {
  return it.survey.intent_components() == 0;
}

// The output intent is sRGB if it can be. Other device colours get a default colour space.
Rule::Mend Calibrate(const char* key, size_t components) {
  return [=](const Subject& it) {
    EnsureIntent(it);
    // With no intent before, the one just ensured may be all that RGB needs. Where an intent of
    // another kind stood already, or the colour is CMYK, the content goes on to get a default
    // space.
    if (components == 3 && LacksIntent(it)) return;
    // Inherited resources are copied to the subject first, so that the default colour space put
    // into them does not reach other content that shares them.
    const Obj resources = it["Resources"].IsDict()
                              ? it["Resources"]
                              : it.obj.Put("Resources", CopyOfResources(it.document(), it.context));
    resources.EnsureDict("ColorSpace")
        .Put(key, Array{Name("ICCBased"), DeviceLikeProfile(it.document(), components)});
  };
}

// The same two tests as for an output intent, but against what the part allows for colour spaces.
bool IsBadProfile(const Subject& it) {
  const ProfileHeader header(it.obj);
  return !header.SuitsColorSpace(it.survey.part()) || it["N"].AsInt() != static_cast<int>(header.components);
}

// The data changes within the same stream, so every space that refers to it follows. For an N such
// as 2 there is no substitute profile, and the fault stays.
void ReplaceProfile(const Subject& it) {
  const int components = it["N"].AsInt();
  if (components == 1 || components == 3 || components == 4)
    it.obj.SetStreamData(DeviceLikeProfile(it.document(), components).StreamData());
}

// Empty for any space but DeviceN, so rules 208 and 209 pass over the others.
std::vector<Obj> ColorantsOf(const Subject& it) {
  return it.obj.At(0).IsName("DeviceN") ? it.obj.At(1).Items() : std::vector<Obj>();
}

// A colorant counts as described if it is a process colour or None, has an entry in Colorants, or
// is a component of the Process dictionary. For Cyan, Gold and None in a space without attributes,
// the result is Gold.
std::vector<std::string> UndescribedSpots(const Subject& it) {
  std::vector<std::string> spots;
  const Obj attributes = it.obj.At(4);
  for (const Obj& colorant : ColorantsOf(it)) {
    const std::string name = colorant.AsName();
    const auto is_it = [&](const Obj& each) { return each.IsName(name); };
    if (IsListed(name, "Cyan Magenta Yellow Black None") || attributes["Colorants"][name]) continue;
    if (std::ranges::none_of(attributes["Process"]["Components"].Items(), is_it)) spots.push_back(name);
  }
  return spots;
}

// Each is the space's own look for that colorant alone.
void DescribeSpots(const Subject& it) {
  const ColorSpace space(it.obj);
  const std::vector<std::string>& names = space.colorants();
  for (const std::string& spot : UndescribedSpots(it)) {
    // Sets the one colorant to `tint` and the others to 0, then lets the whole space turn that
    // into RGB. In a space of Gold and Silver, Silver at full tint is the colour (0, 1).
    const auto look = [&](double tint) {
      Color color;
      for (const std::string& name : names) color.components.push_back(name == spot ? tint : 0);
      const Color rgb = space.ToRgb(color);
      return Array{rgb[0], rgb[1], rgb[2]};
    };
    // A Separation of this name that the document already uses is taken first, since a second one
    // that looks different would break rule 210.
    const Obj known = it.survey.SeparationNamed(spot);
    // A type 2 function with N of 1 runs in a straight line from C0 to C1, so tints between 0 and
    // 1 approximate the space's own transform.
    const Array made{
        Name("Separation"), Name(spot), Array{Name("ICCBased"), DeviceLikeProfile(it.document(), 3)},
        Dict{{"FunctionType", 2}, {"Domain", Array{0, 1}}, {"C0", look(0)}, {"C1", look(1)}, {"N", 1}}};
    // A DeviceN array has four items when it lacks the optional attributes, which belong at index
    // 4.
    if (it.obj.size() == 4) it.obj.PushBack(Dict());
    it.obj.At(4).EnsureDict("Colorants").Put(spot, known ? Value(known) : Value(made));
  }
}

// Neither compression nor being indirect counts. The budget ends cycles.
bool AreAlike(const Obj& a, const Obj& b, int& budget) {
  // A spent budget counts as alike, so a pair too large to compare in full is not reported.
  if (a == b || --budget < 0) return true;
  if (a.type() != b.type()) return false;
  if (a.IsNumber()) return a.AsNumber() == b.AsNumber();
  if (!a.HasKeys() && !a.IsArray()) return a.Serialize() == b.Serialize();
  // Streams are compared by their data and not by their number of keys, as the compression keys
  // skipped below may differ. For dictionaries, equal sizes plus a match for each key of `a` mean
  // that `b` has no key more.
  if (a.IsStream() ? DataOrNothing(a) != DataOrNothing(b) : a.size() != b.size()) return false;
  for (size_t i = 0; a.IsArray() && i < a.size(); ++i) {
    if (!AreAlike(a.At(i), b.At(i), budget)) return false;
  }
  return std::ranges::all_of(a.Entries(), [&](const auto& entry) {
    return IsListed(entry.first, "Length Filter DecodeParms") ||
           AreAlike(entry.second, b[entry.first], budget);
  });
}

// The first space of a name is compared with itself and passes at once, so the faults fall on the
// later ones.
bool DiffersFromNamesake(const Subject& it) {
  int budget = kMaxComparisons;
  return it.obj.At(0).IsName("Separation") &&
         !AreAlike(it.obj, it.survey.SeparationNamed(it.obj.At(1).AsName()), budget);
}

// Items 2 and 3 are the alternate space and the tint transform. The array itself stays, so all
// that refers to it sees the change.
void FollowNamesake(const Subject& it) {
  const Obj first = it.survey.SeparationNamed(it.obj.At(1).AsName());
  for (const size_t index : {2, 3}) it.obj.SetAt(index, first.At(index));
}

// The context is the resources of the content that overprints. Every graphics state there that
// sets OPM goes to mode 0, whichever of them was in force.
void StopKeepingZeros(const Subject& it) {
  for (const auto& [name, state] : it.context["ExtGState"].Entries()) {
    if (state["OPM"]) state.Put("OPM", 0);
  }
}

}  // namespace

// Each row gives the code, the levels, the role whose subjects are tested, the message, the test
// and the mend. A null test means that having the role is itself the fault, as for 211. A row
// without a mend, such as 208, can be reported but not cured. Codes must stay unique, because
// faults and exceptions are kept by code.
Rules ColorRules() {
  using enum Role;
  return {
      {201, kAllParts, kOutputIntent,
       "The profile of an output intent is not a valid one for a printer or a monitor", HasBadProfile,
       RemoveIntent},
      {202, kAllParts, kOutputIntent, "The output intents have different profiles", HasSecondProfile,
       RemoveIntent},
      Forbid(203, kLaterParts, kOutputIntent, "DestOutputProfileRef",
             "An output intent refers to an external profile"),
      {204, kAllParts, kProfile, "The profile of a colour space is damaged, too new or of the wrong kind",
       IsBadProfile, ReplaceProfile},
      {205, kAllParts, kDeviceGray, "DeviceGray is used without an output intent", LacksIntent, EnsureIntent},
      {206, kAllParts, kDeviceRgb, "DeviceRGB is used without an RGB output intent", LacksIntentOf(3),
       Calibrate("DefaultRGB", 3)},
      {207, kAllParts, kDeviceCmyk, "DeviceCMYK is used without a CMYK output intent", LacksIntentOf(4),
       Calibrate("DefaultCMYK", 4)},
      {208, kAllParts, kColorSpace, "A DeviceN space has too many colorants",
       [](const Subject& it) { return ColorantsOf(it).size() > (it.survey.part() == 1 ? 8 : 32); }},
      {209, kLaterParts, kColorSpace, "A DeviceN space does not describe all its spot colours",
       [](const Subject& it) { return !UndescribedSpots(it).empty(); }, DescribeSpots},
      {210, kLaterParts, kColorSpace, "Separation spaces of one name differ", DiffersFromNamesake,
       FollowNamesake},
      {211, kLaterParts, kOverprintedProfile, "An ICC-based CMYK colour overprints in mode 1", nullptr,
       StopKeepingZeros},
      {212, kLaterParts, kTransparentPage,
       "A page with transparency has no blending colour space and no output intent",
       [](const Subject& it) { return LacksIntent(it) && !it["Group"]["CS"]; }, EnsureIntent},
      {213, kPart1, kAnnotation, "An annotation has a colour without an RGB output intent",
       [](const Subject& it) { return (it["C"] || it["IC"]) && it.survey.intent_components() != 3; },
       [](const Subject& it) {
         // Without an intent, adding one keeps the annotation's colours. An intent of another kind
         // is left alone, and the colours go instead.
         if (LacksIntent(it)) return EnsureIntent(it);
         for (const char* key : {"C", "IC"}) it.obj.Erase(key);
       }},
  };
}

}  // namespace corvex::pdfa
