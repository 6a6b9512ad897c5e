#pragma once

#include "content/inlineimage.h"
#include "content/path.h"
#include "content/textrun.h"

namespace corvex {

enum class ElementType {
  kNull,
  kPath,
  kTextBegin,
  kText,
  kTextNewLine,
  kTextEnd,
  kImage,
  kInlineImage,
  kShading,
  kForm,
  kGroupBegin,  // The q operator.
  kGroupEnd,
  kMarkedContentBegin,
  kMarkedContentEnd,
  kMarkedContentPoint,
  kGlyphMetrics,  // The d0 or d1 of a Type 3 glyph.
};

// A content stream that is being read.
struct ContentSource {
  // The page dictionary, or the stream.
  Obj holder;
  Obj resources;
  GState initialState;
};

struct PathPainting {
  bool fill = false, stroke = false, clip = false;
  FillRule fillRule = FillRule::kNonZero, clipRule = FillRule::kNonZero;
};

// A marked-content identifier (ISO 32000-1, 14.7.4.2), and the page or form in which it counts.
struct ContentId {
  int mcid = -1;
  Obj holder;
};

// One graphics object of a content stream (8.2), or the start or the end of a group of them. It is a plain
// value, and holds all that it takes to draw it in the same place again.
struct Element {
  void Hold() const;
  bool IsImage() const { return type == ElementType::kImage || type == ElementType::kInlineImage; }
  bool Paints() const;

  // From the text space of a run to the page.
  Matrix TextToPage() const { return text.matrix * state.transform; }
  std::vector<Glyph> Glyphs() const { return text.Glyphs(state); }
  Point LineOffset() const;
  // As UTF-8.
  std::string TextString() const;
  // On the page, with the width of a stroke and without regard to clipping. Nothing for an element that
  // paints nothing, and for a shading without limits.
  std::optional<Rect> Bounds() const;
  // An inline image becomes an XObject of `scratch`.
  Image ToImage(Document& scratch) const;

  ElementType type = ElementType::kNull;
  GState state;
  // Null for an element that was not read.
  std::shared_ptr<const ContentSource> source;
  // Whether the layers that it lies in are shown.
  bool visible = true;
  ContentId id;

  Path path;
  PathPainting painting;

  TextRun text;
  // Of a new line, from the start of the one before. Without it, the leading counts.
  std::optional<Point> lineOffset;
  Point readLineOffset;

  // The XObject, the shading, or the properties of marked content.
  Obj object;
  std::shared_ptr<const InlineImage> inlineImage;
  std::string tag;
  std::vector<double> glyphMetrics;
};

}  // namespace corvex
