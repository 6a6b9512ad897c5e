/*
 * Judges ICC profiles by their headers and builds stand-alone ones for device colours with Little
 * CMS. A ProfileHeader is filled once from a stream, and its two tests then work on those fields
 * alone. DeviceLikeProfile makes a profile on first demand and keeps its stream in an attachment
 * of the document, so later calls share it. The CMYK profile is sampled from ColorSpace::Cmyk(),
 * so it describes the look that this conversion gives.
 */
#include "structure/pdfa/profiles.h"

#include <lcms2.h>

#include "graphics/colorspace.h"
#include "graphics/iccprofile.h"
#include "structure/pdfa/survey.h"

namespace corvex::pdfa {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr int kGridPoints = 9;

template <auto Free, class T>
auto Own(T* object) {
  Require(object, "An ICC profile cannot be made");
  return std::unique_ptr<T, decltype(Free)>(object, Free);
}

Bytes Finish(cmsHPROFILE profile, const char* description) {
  for (const auto& [tag, text] :
       {std::pair(cmsSigProfileDescriptionTag, description), {cmsSigCopyrightTag, "None"}}) {
    const auto entry = Own<cmsMLUfree>(cmsMLUalloc(nullptr, 1));
    cmsMLUsetASCII(entry.get(), "en", "US", text);
    // The library stores its own copy of the text, so the entry may be freed at the end of the
    // round.
    cmsWriteTag(profile, tag, entry.get());
  }
  cmsUInt32Number size = 0;
  // Without a buffer the call only tells the size, which the second call then fills.
  cmsSaveProfileToMem(profile, nullptr, &size);
  Bytes bytes(size, '\0');
  Require(cmsSaveProfileToMem(profile, bytes.data(), &size), "An ICC profile cannot be written");
  return bytes;
}

Bytes GrayProfile() {
  // In the order g, a, b, c, d: from d up the curve is (a * x + b) ^ g, below it c * x. An input
  // of 0.5 gives about 0.214.
  constexpr double kSrgbCurve[] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  const auto curve = Own<cmsFreeToneCurve>(cmsBuildParametricToneCurve(nullptr, 4, kSrgbCurve));
  const auto profile = Own<cmsCloseProfile>(cmsCreateGrayProfile(cmsD50_xyY(), curve.get()));
  cmsSetProfileVersion(profile.get(), 2.1);
  return Finish(profile.get(), "Gray");
}

// The Lab colour of each point of a grid of inks, the last ink varying fastest.
std::vector<cmsUInt16Number> SampleInks() {
  const auto srgb = Own<cmsCloseProfile>(cmsCreate_sRGBProfile());
  const auto lab = Own<cmsCloseProfile>(cmsCreateLab4Profile(nullptr));
  const auto to_lab = Own<cmsDeleteTransform>(
      cmsCreateTransform(srgb.get(), TYPE_RGB_DBL, lab.get(), TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0));
  const ColorSpace cmyk = ColorSpace::Cmyk();
  std::vector<cmsUInt16Number> table(3 * kGridPoints * kGridPoints * kGridPoints * kGridPoints);
  for (size_t point = 0; 3 * point < table.size(); ++point) {
    Color inks{{0, 0, 0, 0}};
    // Reads the point as four digits in base 9: point 10 is 0011, so the last two inks are 1 / 8 =
    // 0.125 and the others 0.
    for (size_t ink = 4, rest = point; ink-- > 0; rest /= kGridPoints)
      inks.components[ink] = rest % kGridPoints / (kGridPoints - 1.0);
    const Color color = cmyk.ToRgb(inks);
    const double rgb[] = {color[0], color[1], color[2]};
    cmsCIELab value;
    cmsDoTransform(to_lab.get(), rgb, &value, 1);
    // The encoding has to match the version 2.1 that CmykProfile declares.
    cmsFloat2LabEncodedV2(&table[3 * point], &value);
  }
  return table;
}

// An input profile, since only the way from the inks to their colours is known.
Bytes CmykProfile() {
  const auto profile = Own<cmsCloseProfile>(cmsCreateProfilePlaceholder(nullptr));
  cmsSetProfileVersion(profile.get(), 2.1);
  cmsSetDeviceClass(profile.get(), cmsSigInputClass);
  cmsSetColorSpace(profile.get(), cmsSigCmykData);
  cmsSetPCS(profile.get(), cmsSigLabData);
  const auto pipeline = Own<cmsPipelineFree>(cmsPipelineAlloc(nullptr, 4, 3));
  // The library copies the samples, so the temporary table may go once the stage is made. Null
  // curves are identities.
  for (cmsStage* stage : {cmsStageAllocToneCurves(nullptr, 4, nullptr),
                          cmsStageAllocCLut16bit(nullptr, kGridPoints, 4, 3, SampleInks().data()),
                          cmsStageAllocToneCurves(nullptr, 3, nullptr)}) {
    cmsPipelineInsertStage(pipeline.get(), cmsAT_END, stage);
  }
  cmsWriteTag(profile.get(), cmsSigAToB0Tag, pipeline.get());
  cmsWriteTag(profile.get(), cmsSigMediaWhitePointTag, cmsD50_XYZ());
  return Finish(profile.get(), "CMYK");
}

struct MadeProfiles final : Attachment {
  std::map<size_t, Obj> by_components;
};

}  // namespace

ProfileHeader::ProfileHeader(const Obj& stream) {
  const Bytes data = DataOrNothing(stream);
  // Returning here leaves components at 0, which both tests refuse.
  if (data.size() < kHeaderSize || data.substr(36, 4) != "acsp") return;
  version = static_cast<uint8_t>(data[8]);
  device_class = data.substr(12, 4);
  space = Trimmed(data.substr(16, 4));
  components = space == "GRAY" ? 1 : space == "CMYK" ? 4 : IsListed(space, "RGB Lab") ? 3 : 0;
}

bool ProfileHeader::SuitsColorSpace(int part) const {
  return components && version < (part == 1 ? 3 : 5) && IsListed(device_class, "prtr mntr scnr spac");
}

// The CMYK profile made above has the class "scnr", so it suits a colour space but not an output
// intent.
bool ProfileHeader::SuitsOutputIntent(int part) const {
  return SuitsColorSpace(part) && space != "Lab" && IsListed(device_class, "prtr mntr");
}

Obj DeviceLikeProfile(Document& document, size_t components) {
  // A reference into the map, so that the assignment below fills the cache.
  Obj& stream = document.Attached<MadeProfiles>().by_components[components];
  if (!stream) {
    stream = document.NewStream(components == 1   ? GrayProfile()
                                : components == 4 ? CmykProfile()
                                                  : IccProfile::SrgbBytes(),
                                {{"N", components}});
  }
  return stream;
}

}  // namespace corvex::pdfa
