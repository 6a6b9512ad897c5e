#include "content/clientelement.h"
#include "corvex/gstate.h"
#include "graphics/pattern.h"

using namespace corvex;
using enum Attribute;

namespace {

template <auto kMember>
using Parameter = std::remove_cvref_t<decltype(std::declval<GState>().*kMember)>;

template <auto kMember>
Parameter<kMember> Get(const GState& state) {
  return state.*kMember;
}

template <Attribute kAttribute, auto kMember>
void Set(GState& state, const Parameter<kMember>& value) {
  state.*kMember = value;
  state.stated.Add(kAttribute);
}

template <Attribute kAttribute, auto kMember>
void SetLength(GState& state, double value) {
  Require(value >= 0, "The value cannot be negative");
  Set<kAttribute, kMember>(state, value);
}

// ISO 32000-1, 8.4.1, has values beyond a parameter's range forced into it.
template <Attribute kAttribute, auto kMember>
void SetShare(GState& state, double value) {
  Set<kAttribute, kMember>(state, std::clamp(value, 0.0, 1.0));
}

template <Attribute kAttribute, auto kMember>
void SetObject(GState& state, const std::optional<Obj>& value) {
  Set<kAttribute, kMember>(state, value.value_or(Obj()));
}

void ConcatMatrix(GState& state, const Matrix& matrix) {
  state.transform = matrix * state.transform;
}

std::optional<Pattern> PatternOf(const Paint& paint) {
  return paint.pattern ? std::optional(Pattern(paint.pattern)) : std::nullopt;
}

template <Attribute kAttribute>
void SetSpace(GState& state, const ColorSpace& space) {
  Paint& paint = kAttribute == kFillColor ? state.fill : state.stroke;
  if (!(paint.space == space)) paint = Paint::In(space);
  state.stated.Add(kAttribute);
}

// An uncoloured pattern is tinted in the space that was chosen before it, or else in RGB.
ColorSpace SpaceFor(const Pattern& pattern, const ColorSpace& before, bool chosen) {
  if (pattern.type() != Pattern::Type::kUncoloredTiling) return ColorSpace::Pattern();
  const bool is_pattern = before.type() == ColorSpace::Type::kPattern;
  if (is_pattern && before.Underlying()) return before;
  const ColorSpace tint = chosen && !is_pattern ? before : ColorSpace::Rgb();
  Document& document = tint.obj() ? tint.obj().document() : pattern.document();
  return ColorSpace(document.NewDirect(Array{Name("Pattern"), tint.ToValue()}));
}

template <Attribute kAttribute>
void SetPaint(GState& state, const std::optional<Pattern>& pattern, const std::optional<Color>& color) {
  Require(pattern || color, "A colour or a pattern is needed where null was given");
  Paint& paint = kAttribute == kFillColor ? state.fill : state.stroke;
  if (pattern) {
    paint.space = SpaceFor(*pattern, paint.space, state.stated.Has(kAttribute));
    paint.pattern = pattern->obj();
  }
  if (color) paint.color = *color;
  state.stated.Add(kAttribute);
}

void SetDash(GState& state, const std::vector<double>& lengths, double phase) {
  Require(lengths.empty() || (std::ranges::min(lengths) >= 0 && std::ranges::max(lengths) > 0),
          "The lengths of a dash pattern cannot be negative, or all zero");
  Set<kDash, &GState::dash>(state, {lengths, phase});
}

void SetSoftMask(GState& state, const std::optional<Obj>& mask) {
  const bool none = !mask || mask->IsName("None");
  Require(none || mask->IsDict(), "A soft mask is a dictionary");
  Set<kSoftMask, &GState::softMask>(state, none ? SoftMask() : SoftMask{*mask, state.softMask.transform});
}

void SetOverprintMode(GState& state, int mode) {
  Require(mode == 0 || mode == 1, "The overprint mode is 0 or 1");
  Set<kOverprintMode, &GState::overprintMode>(state, mode);
}

}  // namespace

VLM_Exception VLM_GStateGetTransform(VLM_GState gs, VLM_Matrix2D* result) {
  return Serve(result, Get<&GState::transform>, gs);
}

VLM_Exception VLM_GStateSetTransformMatrix(VLM_GState gs, const VLM_Matrix2D* mtx) {
  return Serve(Set<kTransform, &GState::transform>, gs, mtx);
}

VLM_Exception VLM_GStateSetTransform(VLM_GState gs, double a, double b, double c, double d, double h,
                                     double v) {
  return Serve(Set<kTransform, &GState::transform>, gs, VLM_Matrix2D{a, b, c, d, h, v});
}

VLM_Exception VLM_GStateConcatMatrix(VLM_GState gs, const VLM_Matrix2D* mtx) {
  return Serve(ConcatMatrix, gs, mtx);
}

VLM_Exception VLM_GStateConcat(VLM_GState gs, double a, double b, double c, double d, double h, double v) {
  return Serve(ConcatMatrix, gs, VLM_Matrix2D{a, b, c, d, h, v});
}

VLM_Exception VLM_GStateGetStrokeColorSpace(VLM_GState gs, VLM_ColorSpace* result) {
  return Serve(
      result, [](const GState& state) { return state.stroke.space; }, gs);
}

VLM_Exception VLM_GStateGetStrokeColor(VLM_GState gs, VLM_ColorPt* result) {
  return Serve(
      result, [](const GState& state) { return state.stroke.color; }, gs);
}

VLM_Exception VLM_GStateGetStrokePattern(VLM_GState gs, VLM_PatternColor* result) {
  return Serve(
      result, [](const GState& state) { return PatternOf(state.stroke); }, gs);
}

VLM_Exception VLM_GStateSetStrokeColorSpace(VLM_GState gs, VLM_ColorSpace cs) {
  return Serve(SetSpace<kStrokeColor>, gs, cs);
}

VLM_Exception VLM_GStateSetStrokeColorWithColorPt(VLM_GState gs, const VLM_ColorPt* c) {
  return VLM_GStateSetStrokeColor(gs, nullptr, c);
}

VLM_Exception VLM_GStateSetStrokeColorWithPattern(VLM_GState gs, VLM_PatternColor pattern) {
  return VLM_GStateSetStrokeColor(gs, pattern, nullptr);
}

VLM_Exception VLM_GStateSetStrokeColor(VLM_GState gs, VLM_PatternColor pattern, const VLM_ColorPt* c) {
  return Serve(SetPaint<kStrokeColor>, gs, pattern, c);
}

VLM_Exception VLM_GStateGetFillColorSpace(VLM_GState gs, VLM_ColorSpace* result) {
  return Serve(
      result, [](const GState& state) { return state.fill.space; }, gs);
}

VLM_Exception VLM_GStateGetFillColor(VLM_GState gs, VLM_ColorPt* result) {
  return Serve(
      result, [](const GState& state) { return state.fill.color; }, gs);
}

VLM_Exception VLM_GStateGetFillPattern(VLM_GState gs, VLM_PatternColor* result) {
  return Serve(
      result, [](const GState& state) { return PatternOf(state.fill); }, gs);
}

VLM_Exception VLM_GStateSetFillColorSpace(VLM_GState gs, VLM_ColorSpace cs) {
  return Serve(SetSpace<kFillColor>, gs, cs);
}

VLM_Exception VLM_GStateSetFillColorWithColorPt(VLM_GState gs, const VLM_ColorPt* c) {
  return VLM_GStateSetFillColor(gs, nullptr, c);
}

VLM_Exception VLM_GStateSetFillColorWithPattern(VLM_GState gs, VLM_PatternColor pattern) {
  return VLM_GStateSetFillColor(gs, pattern, nullptr);
}

VLM_Exception VLM_GStateSetFillColor(VLM_GState gs, VLM_PatternColor pattern, const VLM_ColorPt* c) {
  return Serve(SetPaint<kFillColor>, gs, pattern, c);
}

VLM_Exception VLM_GStateGetFlatness(VLM_GState gs, double* result) {
  return Serve(result, Get<&GState::flatness>, gs);
}

VLM_Exception VLM_GStateSetFlatness(VLM_GState gs, double flatness) {
  return Serve(SetLength<kFlatness, &GState::flatness>, gs, flatness);
}

VLM_Exception VLM_GStateGetLineCap(VLM_GState gs, int32_t* result) {
  return Serve(result, Get<&GState::lineCap>, gs);
}

VLM_Exception VLM_GStateSetLineCap(VLM_GState gs, int32_t cap) {
  return Serve(Set<kLineCap, &GState::lineCap>, gs, cap);
}

VLM_Exception VLM_GStateGetLineJoin(VLM_GState gs, int32_t* result) {
  return Serve(result, Get<&GState::lineJoin>, gs);
}

VLM_Exception VLM_GStateSetLineJoin(VLM_GState gs, int32_t join) {
  return Serve(Set<kLineJoin, &GState::lineJoin>, gs, join);
}

VLM_Exception VLM_GStateGetLineWidth(VLM_GState gs, double* result) {
  return Serve(result, Get<&GState::lineWidth>, gs);
}

VLM_Exception VLM_GStateSetLineWidth(VLM_GState gs, double width) {
  return Serve(SetLength<kLineWidth, &GState::lineWidth>, gs, width);
}

VLM_Exception VLM_GStateGetMiterLimit(VLM_GState gs, double* result) {
  return Serve(result, Get<&GState::miterLimit>, gs);
}

VLM_Exception VLM_GStateSetMiterLimit(VLM_GState gs, double miter_limit) {
  return Serve(SetLength<kMiterLimit, &GState::miterLimit>, gs, miter_limit);
}

VLM_Exception VLM_GStateGetPhase(VLM_GState gs, double* result) {
  return Serve(
      result, [](const GState& state) { return state.dash.phase; }, gs);
}

VLM_Exception VLM_GStateSetDashPattern(VLM_GState gs, VLM_NumberList dash_array, double phase) {
  return Serve(SetDash, gs, dash_array, phase);
}

VLM_Exception VLM_GStateGetCharSpacing(VLM_GState gs, double* result) {
  return Serve(result, Get<&GState::charSpacing>, gs);
}

VLM_Exception VLM_GStateSetCharSpacing(VLM_GState gs, double char_spacing) {
  return Serve(Set<kCharSpacing, &GState::charSpacing>, gs, char_spacing);
}

VLM_Exception VLM_GStateGetWordSpacing(VLM_GState gs, double* result) {
  return Serve(result, Get<&GState::wordSpacing>, gs);
}

VLM_Exception VLM_GStateSetWordSpacing(VLM_GState gs, double word_spacing) {
  return Serve(Set<kWordSpacing, &GState::wordSpacing>, gs, word_spacing);
}

VLM_Exception VLM_GStateGetHorizontalScale(VLM_GState gs, double* result) {
  return Serve(result, Get<&GState::horizontalScale>, gs);
}

VLM_Exception VLM_GStateSetHorizontalScale(VLM_GState gs, double hscale) {
  return Serve(Set<kHorizontalScale, &GState::horizontalScale>, gs, hscale);
}

VLM_Exception VLM_GStateGetLeading(VLM_GState gs, double* result) {
  return Serve(result, Get<&GState::leading>, gs);
}

VLM_Exception VLM_GStateSetLeading(VLM_GState gs, double leading) {
  return Serve(Set<kLeading, &GState::leading>, gs, leading);
}

VLM_Exception VLM_GStateGetFont(VLM_GState gs, VLM_Font* result) {
  return Serve(
      result, [](const GState& state) { return state.font.obj() ? std::optional(state.font) : std::nullopt; },
      gs);
}

VLM_Exception VLM_GStateGetFontSize(VLM_GState gs, double* result) {
  return Serve(result, Get<&GState::fontSize>, gs);
}

VLM_Exception VLM_GStateSetFont(VLM_GState gs, VLM_Font font, double font_sz) {
  return Serve(
      [](ClientState& state, const Font& chosen, double size) { state.owner().SetFont(chosen, size); }, gs,
      font, font_sz);
}

VLM_Exception VLM_GStateGetTextRenderMode(VLM_GState gs, int32_t* result) {
  return Serve(result, Get<&GState::textRenderMode>, gs);
}

VLM_Exception VLM_GStateSetTextRenderMode(VLM_GState gs, int32_t rmode) {
  return Serve(Set<kTextRenderMode, &GState::textRenderMode>, gs, rmode);
}

VLM_Exception VLM_GStateGetTextRise(VLM_GState gs, double* result) {
  return Serve(result, Get<&GState::textRise>, gs);
}

VLM_Exception VLM_GStateSetTextRise(VLM_GState gs, double rise) {
  return Serve(Set<kTextRise, &GState::textRise>, gs, rise);
}

VLM_Exception VLM_GStateIsTextKnockout(VLM_GState gs, VLM_Bool* result) {
  return Serve(result, Get<&GState::textKnockout>, gs);
}

VLM_Exception VLM_GStateSetTextKnockout(VLM_GState gs, VLM_Bool knockout) {
  return Serve(Set<kTextKnockout, &GState::textKnockout>, gs, knockout);
}

VLM_Exception VLM_GStateGetRenderingIntent(VLM_GState gs, int32_t* result) {
  return Serve(result, Get<&GState::renderingIntent>, gs);
}

VLM_Exception VLM_GStateSetRenderingIntent(VLM_GState gs, int32_t intent) {
  return Serve(Set<kRenderingIntent, &GState::renderingIntent>, gs, intent);
}

VLM_Exception VLM_GStateGetRenderingIntentType(const char* name, int32_t* result) {
  return Serve(result, RenderingIntentNamed, name);
}

VLM_Exception VLM_GStateGetBlendMode(VLM_GState gs, int32_t* result) {
  return Serve(result, Get<&GState::blendMode>, gs);
}

VLM_Exception VLM_GStateSetBlendMode(VLM_GState gs, int32_t mode) {
  return Serve(Set<kBlendMode, &GState::blendMode>, gs, mode);
}

VLM_Exception VLM_GStateGetFillOpacity(VLM_GState gs, double* result) {
  return Serve(result, Get<&GState::fillOpacity>, gs);
}

VLM_Exception VLM_GStateSetFillOpacity(VLM_GState gs, double opacity) {
  return Serve(SetShare<kFillOpacity, &GState::fillOpacity>, gs, opacity);
}

VLM_Exception VLM_GStateGetStrokeOpacity(VLM_GState gs, double* result) {
  return Serve(result, Get<&GState::strokeOpacity>, gs);
}

VLM_Exception VLM_GStateSetStrokeOpacity(VLM_GState gs, double opacity) {
  return Serve(SetShare<kStrokeOpacity, &GState::strokeOpacity>, gs, opacity);
}

VLM_Exception VLM_GStateGetAISFlag(VLM_GState gs, VLM_Bool* result) {
  return Serve(result, Get<&GState::alphaIsShape>, gs);
}

VLM_Exception VLM_GStateSetAISFlag(VLM_GState gs, VLM_Bool alpha_is_shape) {
  return Serve(Set<kAlphaIsShape, &GState::alphaIsShape>, gs, alpha_is_shape);
}

VLM_Exception VLM_GStateGetSoftMask(VLM_GState gs, VLM_Obj* result) {
  return Serve(
      result, [](const GState& state) { return state.softMask.dictionary; }, gs);
}

VLM_Exception VLM_GStateGetSoftMaskTransform(VLM_GState gs, VLM_Matrix2D* result) {
  return Serve(
      result, [](const GState& state) { return state.softMask.transform; }, gs);
}

VLM_Exception VLM_GStateSetSoftMask(VLM_GState gs, VLM_Obj value) {
  return Serve(SetSoftMask, gs, value);
}

VLM_Exception VLM_GStateGetStrokeOverprint(VLM_GState gs, VLM_Bool* result) {
  return Serve(result, Get<&GState::strokeOverprint>, gs);
}

VLM_Exception VLM_GStateSetStrokeOverprint(VLM_GState gs, VLM_Bool overprint) {
  return Serve(Set<kStrokeOverprint, &GState::strokeOverprint>, gs, overprint);
}

VLM_Exception VLM_GStateGetFillOverprint(VLM_GState gs, VLM_Bool* result) {
  return Serve(result, Get<&GState::fillOverprint>, gs);
}

VLM_Exception VLM_GStateSetFillOverprint(VLM_GState gs, VLM_Bool overprint) {
  return Serve(Set<kFillOverprint, &GState::fillOverprint>, gs, overprint);
}

VLM_Exception VLM_GStateGetOverprintMode(VLM_GState gs, int32_t* result) {
  return Serve(result, Get<&GState::overprintMode>, gs);
}

VLM_Exception VLM_GStateSetOverprintMode(VLM_GState gs, int32_t mode) {
  return Serve(SetOverprintMode, gs, mode);
}

VLM_Exception VLM_GStateGetAutoStrokeAdjust(VLM_GState gs, VLM_Bool* result) {
  return Serve(result, Get<&GState::strokeAdjust>, gs);
}

VLM_Exception VLM_GStateSetAutoStrokeAdjust(VLM_GState gs, VLM_Bool adjust) {
  return Serve(Set<kStrokeAdjust, &GState::strokeAdjust>, gs, adjust);
}

VLM_Exception VLM_GStateGetSmoothnessTolerance(VLM_GState gs, double* result) {
  return Serve(result, Get<&GState::smoothness>, gs);
}

VLM_Exception VLM_GStateSetSmoothnessTolerance(VLM_GState gs, double value) {
  return Serve(SetShare<kSmoothness, &GState::smoothness>, gs, value);
}

VLM_Exception VLM_GStateGetTransferFunct(VLM_GState gs, VLM_Obj* result) {
  return Serve(result, Get<&GState::transfer>, gs);
}

VLM_Exception VLM_GStateSetTransferFunct(VLM_GState gs, VLM_Obj function) {
  return Serve(SetObject<kTransfer, &GState::transfer>, gs, function);
}

VLM_Exception VLM_GStateGetBlackGenFunct(VLM_GState gs, VLM_Obj* result) {
  return Serve(result, Get<&GState::blackGeneration>, gs);
}

VLM_Exception VLM_GStateSetBlackGenFunct(VLM_GState gs, VLM_Obj function) {
  return Serve(SetObject<kBlackGeneration, &GState::blackGeneration>, gs, function);
}

VLM_Exception VLM_GStateGetUCRFunct(VLM_GState gs, VLM_Obj* result) {
  return Serve(result, Get<&GState::undercolorRemoval>, gs);
}

VLM_Exception VLM_GStateSetUCRFunct(VLM_GState gs, VLM_Obj function) {
  return Serve(SetObject<kUndercolorRemoval, &GState::undercolorRemoval>, gs, function);
}

VLM_Exception VLM_GStateGetHalftone(VLM_GState gs, VLM_Obj* result) {
  return Serve(result, Get<&GState::halftone>, gs);
}

VLM_Exception VLM_GStateSetHalftone(VLM_GState gs, VLM_Obj halftone) {
  return Serve(SetObject<kHalftone, &GState::halftone>, gs, halftone);
}
