/*
 * Turns the difference between two graphics states into operators. ChangesFor tells which
 * attributes differ or have yet to be stated in this content, and Write emits those, partly as
 * operators of their own and partly gathered in one ExtGState, then takes the wanted state as the
 * current one. The transformation is compared on every Write, whatever the changes say. Patterns,
 * and forms or fonts without resources, may need altered copies, which are kept in a map so that
 * repeated use yields the same object.
 */
#include "content/statewriter.h"

#include <cmath>

#include "sdf/document.h"

namespace corvex {

using enum Attribute;

bool AreClose(const Matrix& first, const Matrix& second) {
  return std::ranges::all_of(
      std::array{&Matrix::a, &Matrix::b, &Matrix::c, &Matrix::d, &Matrix::h, &Matrix::v}, [&](auto member) {
        // The tolerance is relative for large values and absolute near zero: about 1e-7 for 1000,
        // and 1e-10 for 0.
        return std::abs(first.*member - second.*member) <= 1e-10 * (1 + std::abs(first.*member));
      });
}

void StateWriter::SetInitial(const GState& state) {
  m_state = state;
  // Nothing is stated yet in the new content, so what a wanted state has stated is written even
  // where the value is the same.
  m_state.stated = {};
  m_fromInitial = state.transform.IsInvertible() ? state.transform.Inverse() : Matrix{};
}

void StateWriter::Shift(const Matrix& matrix) {
  m_content.Transform(matrix);
  // The tracked transformation stays as it is, so later states are written as if nothing had
  // moved. Only PatternOf takes the shift into account.
  m_shift = matrix * m_shift;
}

void StateWriter::Pop() {
  if (m_saved.empty()) return;
  m_state = std::move(m_saved.back());
  m_saved.pop_back();
}

AttributeSet StateWriter::ChangesFor(const GState& wanted) const {
  return wanted.DifferencesFrom(m_state) | (wanted.stated - m_state.stated);
}

void StateWriter::Write(const GState& wanted, AttributeSet changes, const ContentSource* source) {
  const auto write = [&](Attribute attribute, const char* name, const auto&... operands) {
    if (changes.Has(attribute)) m_content.Op(name, operands...);
  };
  // The soft mask comes first because it may need a transformation of its own. WriteTransform then
  // goes on from there to the wanted one.
  if (changes.Has(kSoftMask)) WriteSoftMask(wanted.softMask);
  WriteTransform(wanted.transform);
  if (changes.Has(kStrokeColor)) WritePaint(wanted.stroke, true);
  if (changes.Has(kFillColor)) WritePaint(wanted.fill, false);
  write(kLineWidth, "w", wanted.lineWidth);
  write(kLineCap, "J", static_cast<int>(wanted.lineCap));
  write(kLineJoin, "j", static_cast<int>(wanted.lineJoin));
  write(kMiterLimit, "M", wanted.miterLimit);
  write(kDash, "d", wanted.dash.lengths, wanted.dash.phase);
  write(kRenderingIntent, "ri", Name(NameOf(wanted.renderingIntent)));
  write(kFlatness, "i", wanted.flatness);
  write(kCharSpacing, "Tc", wanted.charSpacing);
  write(kWordSpacing, "Tw", wanted.wordSpacing);
  write(kHorizontalScale, "Tz", wanted.horizontalScale);
  write(kLeading, "TL", wanted.leading);
  write(kTextRenderMode, "Tr", static_cast<int>(wanted.textRenderMode));
  write(kTextRise, "Ts", wanted.textRise);
  // Tf sets font and size together, so a change of either writes both.
  if ((changes.Has(kFont) || changes.Has(kFontSize)) && wanted.font.obj())
    m_content.SetFont(SelfContained(wanted.font.obj(), source), wanted.fontSize);
  WriteExtGState(wanted, changes);

  // The transformation is carried over from the tracked state, not from `wanted`, because
  // WriteTransform writes nothing once the current one cannot be inverted.
  const Matrix transform = m_state.transform;
  const AttributeSet stated = m_state.stated | changes;
  m_state = wanted;
  m_state.transform = transform;
  m_state.stated = stated;
}

void StateWriter::WriteTransform(const Matrix& transform) {
  if (transform == m_state.transform || !m_state.transform.IsInvertible()) return;
  // The cm operator puts its matrix in front of the current one, so the matrix needed is wanted *
  // inverse(current). From a scale of 2 to one of 6, that is a scale of 3.
  m_content.Transform(transform * m_state.transform.Inverse());
  m_state.transform = transform;
}

void StateWriter::WriteSoftMask(const SoftMask& mask) {
  if (!mask.dictionary) {
    m_content.SetExtGState({{"SMask", Name("None")}});
    return;
  }
  // A soft mask is placed by the transformation in force when gs sets it, not by the one in force
  // when something is painted.
  if (mask.transform.IsInvertible()) WriteTransform(mask.transform);
  m_content.SetExtGState({{"SMask", ImportResource(m_content.document(), mask.dictionary)}});
}

void StateWriter::WritePaint(const Paint& paint, bool stroke) {
  Color color = paint.color;
  color.components.resize(paint.space.components());
  if (paint.space.IsDevice()) {
    stroke ? m_content.SetStrokeColor(color) : m_content.SetFillColor(color);
    return;
  }
  const bool is_pattern = paint.space.type() == ColorSpace::Type::kPattern;
  // m_state still holds the previous paint here. Two colors in a row from one ICC space need the
  // space set just once, but only if this content has itself stated a color before.
  const bool same_space = paint.space == (stroke ? m_state.stroke : m_state.fill).space &&
                          m_state.stated.Has(stroke ? kStrokeColor : kFillColor);
  const char* set_space = stroke ? "CS" : "cs";
  const char* set_color = stroke ? "SCN" : "scn";
  if (!paint.space.obj()) {
    m_content.Op(set_space, Name(paint.space.FamilyName()));
  } else if (!same_space || is_pattern) {
    m_content.Op(set_space, ResourceName{"ColorSpace", paint.space.obj()});
  }
  if (!is_pattern) {
    m_content.Op(set_color, color);
  } else if (paint.pattern) {
    // Only an uncolored tiling pattern, of /PaintType 2, takes color components before its name.
    // Any other is named alone.
    if (paint.pattern["PaintType"].AsInt() != 2) color = {};
    m_content.Op(set_color, color, ResourceName{"Pattern", PatternOf(paint)});
  }
}

void StateWriter::WriteExtGState(const GState& wanted, AttributeSet changes) {
  Dict dictionary;
  const auto put = [&](Attribute attribute, const char* key, const auto& value) {
    if (changes.Has(attribute)) dictionary.entries.emplace_back(key, value);
  };
  // Without a function, the device's default is restored. The name Default is allowed under BG2,
  // UCR2 and TR2 but not under BG, UCR and TR, hence the second key.
  const auto put_function = [&](Attribute attribute, const char* key, const char* key_for_default,
                                const Obj& function) {
    if (!changes.Has(attribute)) return;
    function ? put(attribute, key, ImportResource(m_content.document(), function))
             : put(attribute, key_for_default, Name("Default"));
  };
  put(kTextKnockout, "TK", wanted.textKnockout);
  put(kStrokeAdjust, "SA", wanted.strokeAdjust);
  put(kBlendMode, "BM", kBlendModeEntry.Write(wanted.blendMode));
  put(kStrokeOpacity, "CA", wanted.strokeOpacity);
  put(kFillOpacity, "ca", wanted.fillOpacity);
  put(kAlphaIsShape, "AIS", wanted.alphaIsShape);
  put(kStrokeOverprint, "OP", wanted.strokeOverprint);
  // /OP alone would set both.
  put(changes.Has(kStrokeOverprint) ? kStrokeOverprint : kFillOverprint, "op", wanted.fillOverprint);
  put(kOverprintMode, "OPM", wanted.overprintMode);
  put(kSmoothness, "SM", wanted.smoothness);
  put_function(kBlackGeneration, "BG", "BG2", wanted.blackGeneration);
  put_function(kUndercolorRemoval, "UCR", "UCR2", wanted.undercolorRemoval);
  put_function(kTransfer, "TR", "TR2", wanted.transfer);
  put_function(kHalftone, "HT", "HT", wanted.halftone);
  if (!dictionary.entries.empty()) m_content.SetExtGState(dictionary);
}

// A pattern lies relative to the content that names it, so in content that begins elsewhere it needs another
// matrix.
Obj StateWriter::PatternOf(const Paint& paint) {
  // Leads from the space the pattern was relative to, through the initial state and any shift, to
  // where this content begins. If the content is drawn at twice the size, the matrix halves the
  // pattern, and the two cancel out.
  const Matrix m = paint.patternBase * m_fromInitial * m_shift;
  if (AreClose(m, {}) || !paint.pattern.HasKeys()) return paint.pattern;
  // The matrix is part of the key, so a pattern used under two matrices gets two copies.
  auto& [original, copy] = m_adapted[Concat(ResourceKey(paint.pattern), ' ', m.a, ' ', m.b, ' ', m.c, ' ',
                                            m.d, ' ', m.h, ' ', m.v)];
  if (!copy) {
    original = paint.pattern;
    copy = Duplicate(ImportResource(m_content.document(), original));
    copy.Put("Matrix", original["Matrix"].AsMatrix() * m);
  }
  return copy;
}

Obj StateWriter::SelfContained(const Obj& resource, const ContentSource* source) {
  if (!source || resource["Resources"]) return resource;
  auto& [original, copy] = m_adapted[ResourceKey(resource)];
  if (!copy) {
    original = resource;
    // This may be the resource itself if it needs nothing. That is remembered too, so its content
    // is not parsed again at each use.
    copy = WithOwnResources(m_content.document(), resource, source->resources);
  }
  return copy;
}

}  // namespace corvex
