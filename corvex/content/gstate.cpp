/*
 * Compares graphics states, applies ExtGState dictionaries to them and converts rendering intents
 * to and from names. DifferencesFrom and Apply both report in an AttributeSet, but the first holds
 * what differs and the second what a dictionary names, even if the value was the same before.
 * Values that are unknown or out of range mostly fall back to a default instead of failing.
 */
#include "content/gstate.h"

namespace corvex {
namespace {

using enum Attribute;

// The position of a name is the numeric value of its RenderingIntent, in both directions, so the
// order must stay that of the enum.
constexpr const char* kIntentNames[] = {"AbsoluteColorimetric", "RelativeColorimetric", "Saturation",
                                        "Perceptual"};

// Of an array, the first mode that is known counts (11.6.3).
BlendMode BlendModeOf(const Obj& value) {
  // A single name is treated as a list of one. An empty array, or one with nothing but unknown
  // names, ends in the normal mode.
  for (const Obj& name : value.IsArray() ? value.Items() : std::vector{value}) {
    if (std::ranges::count(kBlendModeEntry.names, name.AsName()) > 0) return kBlendModeEntry.Read(name);
  }
  return BlendMode::kNormal;
}

double OpacityOf(const Obj& value) {
  // What is not a number counts as 1, fully opaque; 1.5 becomes 1 and -0.2 becomes 0.
  return std::clamp(value.AsNumber(1), 0.0, 1.0);
}

Obj UnlessDefault(const Obj& value) {
  // The name Default becomes a null object, which is how the state expresses that no function or
  // halftone is set.
  return value.IsName("Default") ? Obj() : value;
}

}  // namespace

std::vector<int> AttributeSet::Codes() const {
  std::vector<int> codes;
  // The codes come in ascending order. The loop includes kLast and relies on the attributes being
  // numbered from 0 without gaps.
  for (int code = 0; code <= static_cast<int>(kLast); ++code) {
    if (Has(static_cast<Attribute>(code))) codes.push_back(code);
  }
  return codes;
}

void GState::Hold() const {
  // A member that refers to an object has to be in this list to be held, so one added to the state
  // must be added here as well.
  for (const Obj* obj : {&stroke.space.obj(), &fill.space.obj(), &stroke.pattern, &fill.pattern, &font.obj(),
                         &softMask.dictionary, &blackGeneration, &undercolorRemoval, &transfer, &halftone}) {
    obj->Hold();
  }
}

// An attribute left out here would go unnoticed by whoever relies on the result, as
// ElementReader::Enter does to record what nested content changes.
AttributeSet GState::DifferencesFrom(const GState& other) const {
  AttributeSet differences;
  const auto compare = [&](Attribute attribute, auto member) {
    // Written as a negated ==, so a member type needs no other operator.
    if (!(this->*member == other.*member)) differences.Add(attribute);
  };
  // The colour spaces are compared on their own, apart from the whole paints below, so a new
  // colour in the same space does not report the space.
  if (!(stroke.space == other.stroke.space)) differences.Add(kStrokeColorSpace);
  if (!(fill.space == other.fill.space)) differences.Add(kFillColorSpace);
  compare(kTransform, &GState::transform);
  compare(kStrokeColor, &GState::stroke);
  compare(kFillColor, &GState::fill);
  compare(kCharSpacing, &GState::charSpacing);
  compare(kWordSpacing, &GState::wordSpacing);
  compare(kHorizontalScale, &GState::horizontalScale);
  compare(kLeading, &GState::leading);
  compare(kFont, &GState::font);
  compare(kFontSize, &GState::fontSize);
  compare(kTextRenderMode, &GState::textRenderMode);
  compare(kTextRise, &GState::textRise);
  compare(kTextKnockout, &GState::textKnockout);
  compare(kLineWidth, &GState::lineWidth);
  compare(kLineCap, &GState::lineCap);
  compare(kLineJoin, &GState::lineJoin);
  compare(kMiterLimit, &GState::miterLimit);
  compare(kDash, &GState::dash);
  compare(kRenderingIntent, &GState::renderingIntent);
  compare(kStrokeAdjust, &GState::strokeAdjust);
  compare(kBlendMode, &GState::blendMode);
  compare(kSoftMask, &GState::softMask);
  compare(kStrokeOpacity, &GState::strokeOpacity);
  compare(kFillOpacity, &GState::fillOpacity);
  compare(kAlphaIsShape, &GState::alphaIsShape);
  compare(kStrokeOverprint, &GState::strokeOverprint);
  compare(kFillOverprint, &GState::fillOverprint);
  compare(kOverprintMode, &GState::overprintMode);
  compare(kBlackGeneration, &GState::blackGeneration);
  compare(kUndercolorRemoval, &GState::undercolorRemoval);
  compare(kTransfer, &GState::transfer);
  compare(kHalftone, &GState::halftone);
  compare(kFlatness, &GState::flatness);
  compare(kSmoothness, &GState::smoothness);
  return differences;
}

AttributeSet GState::Apply(const Obj& ext_gstate) {
  AttributeSet applied;
  // Where two keys set one parameter, the later one here prevails.
  const auto read = [&](const char* key, Attribute attribute, auto& member, auto convert) {
    const Obj value = ext_gstate[key];
    // A missing key leaves both the member and the set alone, so the dictionary changes just what
    // it names.
    if (!value) return;
    member = convert(value);
    applied.Add(attribute);
  };
  const auto number = [](const Obj& value) { return value.AsNumber(); };
  const auto truth = [](const Obj& value) { return value.AsBool(); };

  read("LW", kLineWidth, lineWidth, number);
  read("LC", kLineCap, lineCap, [](const Obj& value) { return CodeAs<LineCap>(value.AsNumber()); });
  read("LJ", kLineJoin, lineJoin, [](const Obj& value) { return CodeAs<LineJoin>(value.AsNumber()); });
  read("ML", kMiterLimit, miterLimit, number);
  // The entry is an array of the lengths and the phase: [[3 2] 1] gives lengths 3 and 2 and phase
  // 1.
  read("D", kDash, dash,
       [](const Obj& value) { return DashOf(value.At(0).AsNumbers(), value.At(1).AsNumber()); });
  read("RI", kRenderingIntent, renderingIntent,
       [](const Obj& value) { return RenderingIntentNamed(value.AsName()); });
  read("OP", kStrokeOverprint, strokeOverprint, truth);
  // OP also sets the fill unless op follows. With OP true and no op both are true; with OP true
  // and op false, strokes overprint and fills do not.
  for (const char* key : {"OP", "op"}) read(key, kFillOverprint, fillOverprint, truth);
  read("OPM", kOverprintMode, overprintMode, [](const Obj& value) { return value.AsInt(); });
  // One Font entry sets two attributes, the font from its first item and the size from its second.
  // If the first is not a dictionary the font becomes empty, but the size is still read.
  read("Font", kFont, font,
       [](const Obj& value) { return value.At(0).IsDict() ? Font(value.At(0)) : Font(); });
  read("Font", kFontSize, fontSize, [](const Obj& value) { return value.At(1).AsNumber(); });
  // The second key of each pair is read last and wins. BG with a function and BG2 with Default
  // therefore end in a null object.
  for (const char* key : {"BG", "BG2"}) read(key, kBlackGeneration, blackGeneration, UnlessDefault);
  for (const char* key : {"UCR", "UCR2"}) read(key, kUndercolorRemoval, undercolorRemoval, UnlessDefault);
  for (const char* key : {"TR", "TR2"}) read(key, kTransfer, transfer, UnlessDefault);
  read("HT", kHalftone, halftone, UnlessDefault);
  read("FL", kFlatness, flatness, number);
  read("SM", kSmoothness, smoothness, number);
  read("SA", kStrokeAdjust, strokeAdjust, truth);
  read("BM", kBlendMode, blendMode, BlendModeOf);
  // The mask is stored with the transform in force now, since a later change of the transform must
  // not move it. A value without keys, such as the name None, removes the mask.
  read("SMask", kSoftMask, softMask, [&](const Obj& value) {
    return value.HasKeys() ? SoftMask{value, transform} : SoftMask();
  });
  read("CA", kStrokeOpacity, strokeOpacity, OpacityOf);
  read("ca", kFillOpacity, fillOpacity, OpacityOf);
  read("AIS", kAlphaIsShape, alphaIsShape, truth);
  read("TK", kTextKnockout, textKnockout, truth);
  return applied;
}

Dash DashOf(std::vector<double> lengths, double phase) {
  constexpr size_t kMaxLengths = 256;
  // Of 300 lengths the first 256 stay. Taking the minimum keeps resize from padding a shorter list
  // with zeros.
  lengths.resize(std::min(lengths.size(), kMaxLengths));
  return {std::move(lengths), phase};
}

RenderingIntent RenderingIntentNamed(std::string_view name) {
  // The comparison is by content and not by pointer, because the name is a string_view.
  const auto found = std::find(std::begin(kIntentNames), std::end(kIntentNames), name);
  // An unknown name is no error; it counts as RelativeColorimetric.
  if (found == std::end(kIntentNames)) return RenderingIntent::kRelativeColorimetric;
  return static_cast<RenderingIntent>(found - kIntentNames);
}

const char* NameOf(RenderingIntent intent) {
  // The index is not checked, so the intent must be one of the four named values. The string is a
  // literal and needs no freeing.
  return kIntentNames[static_cast<int>(intent)];
}

}  // namespace corvex
