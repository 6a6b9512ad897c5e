#pragma once

#include "annots/entries.h"
#include "content/contentwriter.h"

namespace corvex {

// How a path is painted. A colour without components paints nothing.
struct Pen {
  // The annotation's colour (black if it names none), interior colour and border.
  static Pen Of(const Annot& annot);

  bool Strokes() const { return width > 0 && !stroke.components.empty(); }
  Pen Solid() const { return {stroke, fill, width, {}, round}; }
  Pen Hollow() const { return {stroke, {}, width, dashes, round}; }

  Color stroke, fill;
  double width = 1;
  std::vector<double> dashes;
  // Round caps and joins, in place of butt caps and mitres.
  bool round = false;
};

// The annotation's /C, or `fallback` if it has no such entry.
Color ColorOr(const Annot& annot, const Color& fallback);

// Where something of this size is drawn, with its lower left corner at the origin, to stand turned in a box.
struct TurnedBox {
  // `degrees` are counter-clockwise.
  TurnedBox(const Rect& outer, int degrees);

  Rect box;
  Matrix matrix;
};

// An appearance in the making. It is drawn in the space of the page, and keeps track of what it covers.
class Sketch {
 public:
  // `rotation` is the part of the annotation's /Rotate that is to be honoured.
  explicit Sketch(Annot annot, int rotation = 0);

  const Annot& annot() const { return m_annot; }
  int rotation() const { return m_rotation; }
  // For what Paint cannot do; tell Cover if it may lie outside the annotation's rectangle.
  ContentWriter& content() { return m_content; }
  const std::optional<Rect>& bounds() const { return m_bounds; }

  void Paint(const Path& path, const Pen& pen);
  void Cover(const Rect& area);
  // Must come before anything is drawn.
  void SetBlendMode(BlendMode mode);

  // A form that is as translucent as a whole, so that strokes do not darken where they overlap.
  Obj ToForm(const Rect& box, double opacity, const Dict& entries = {}) const;

 private:
  Annot m_annot;
  int m_rotation;
  ContentWriter m_content;
  BlendMode m_blendMode = BlendMode::kNormal;
  std::optional<Rect> m_bounds;
};

// The painters, each in the file of its subject.
void DrawTextMarkup(Sketch& sketch);
void DrawLink(Sketch& sketch);
void DrawRedactionMark(Sketch& sketch);
void DrawLine(Sketch& sketch);
void DrawSquareOrCircle(Sketch& sketch);
void DrawPolygon(Sketch& sketch);
void DrawInk(Sketch& sketch);
void DrawFreeText(Sketch& sketch);
void DrawNote(Sketch& sketch);
void DrawAttachment(Sketch& sketch);
void DrawSound(Sketch& sketch);
void DrawCaret(Sketch& sketch);
void DrawStamp(Sketch& sketch);

}  // namespace corvex
