#pragma once

#include "content/paint.h"
#include "graphics/font.h"
#include "graphics/image.h"

namespace corvex {

// The parameters of the graphics state, in the order of ISO 32000-1, tables 52, 104 and 53.
enum class Attribute {
  kTransform,
  kStrokeColorSpace,
  kFillColorSpace,
  kStrokeColor,
  kFillColor,
  kCharSpacing,
  kWordSpacing,
  kHorizontalScale,
  kLeading,
  kFont,
  kFontSize,
  kTextRenderMode,
  kTextRise,
  kTextKnockout,
  kLineWidth,
  kLineCap,
  kLineJoin,
  kMiterLimit,
  kDash,
  kRenderingIntent,
  kStrokeAdjust,
  kBlendMode,
  kSoftMask,
  kStrokeOpacity,
  kFillOpacity,
  kAlphaIsShape,
  kStrokeOverprint,
  kFillOverprint,
  kOverprintMode,
  kBlackGeneration,
  kUndercolorRemoval,
  kTransfer,
  kHalftone,
  kFlatness,
  kSmoothness,
  kLast = kSmoothness,
};

class AttributeSet {
 public:
  bool Has(Attribute attribute) const { return m_bits >> static_cast<int>(attribute) & 1; }
  void Add(Attribute attribute) { m_bits |= uint64_t{1} << static_cast<int>(attribute); }
  bool empty() const { return m_bits == 0; }
  std::vector<int> Codes() const;

  AttributeSet operator|(AttributeSet other) const { return other.m_bits |= m_bits, other; }
  AttributeSet operator-(AttributeSet other) const { return other.m_bits = m_bits & ~other.m_bits, other; }

 private:
  uint64_t m_bits = 0;
};

// What fills or strokes.
struct Paint {
  // Gray, RGB or CMYK, by the number of components.
  static Paint Device(const Color& color) { return {ColorSpace::Device(color.components.size()), color}; }
  // With the colour that the space starts with.
  static Paint In(const ColorSpace& space) { return {space, space.InitialColor()}; }
  bool operator==(const Paint&) const = default;

  ColorSpace space;
  Color color{{0}};
  Obj pattern;
  // Where the content that chose the pattern began; the pattern's own matrix starts from there (8.7.2).
  Matrix patternBase;
};

struct SoftMask {
  bool operator==(const SoftMask&) const = default;

  Obj dictionary;
  // The transformation under which it was set (11.6.5.2).
  Matrix transform;
};

// The graphics state (8.4), but for the clipping path, which elements of its own make.
struct GState {
  void Hold() const;
  AttributeSet DifferencesFrom(const GState& other) const;
  // Returns the parameters that the dictionary sets (8.4.5).
  AttributeSet Apply(const Obj& ext_gstate);

  // To the space of the outermost content, usually the page's default user space.
  Matrix transform;
  Paint stroke, fill;

  double charSpacing = 0, wordSpacing = 0, horizontalScale = 100, leading = 0;
  Font font;
  double fontSize = 0;
  TextRenderMode textRenderMode = TextRenderMode::kFill;
  double textRise = 0;
  bool textKnockout = true;

  double lineWidth = 1;
  LineCap lineCap = LineCap::kButt;
  LineJoin lineJoin = LineJoin::kMiter;
  double miterLimit = 10;
  Dash dash;

  RenderingIntent renderingIntent = RenderingIntent::kRelativeColorimetric;
  bool strokeAdjust = false;
  BlendMode blendMode = BlendMode::kNormal;
  SoftMask softMask;
  double strokeOpacity = 1, fillOpacity = 1;
  bool alphaIsShape = false;

  bool strokeOverprint = false, fillOverprint = false;
  int overprintMode = 0;
  // Missing for the device's own.
  Obj blackGeneration, undercolorRemoval, transfer, halftone;
  double flatness = 1, smoothness = 0;

  // What the content has set itself. A form inherits the rest from wherever it is drawn, so a writer states
  // these even where they have the value that it already assumes.
  AttributeSet stated;
};

// A pattern that a file gives. Every element has a copy of it, so an absurdly long one is cut.
Dash DashOf(std::vector<double> lengths, double phase);

// An unknown name means relative colorimetric (8.6.5.8).
RenderingIntent RenderingIntentNamed(std::string_view name);
const char* NameOf(RenderingIntent intent);

}  // namespace corvex
