// Draws an SVG file as PDF content: structure in renderer.cpp, shapes.cpp, paint.cpp and text.cpp.
#pragma once

#include "convert/import/pagesource.h"
#include "convert/import/painting.h"
#include "convert/import/svg/tree.h"
#include "convert/import/svg/values.h"
#include "graphics/font.h"

namespace corvex::svg {

// A content stream and the user space that is in effect in it.
struct Surface {
  // Writes the matrix too.
  Surface Transformed(const Matrix& matrix) const;
  // For a form that is to be drawn here.
  Surface Within(ContentWriter& form) const { return {form, {}, Visible(), viewport, is_clip}; }
  Rect Visible() const;

  // Lengths, whose percentages are of the viewport's width, height or diagonal.
  double X(const Style& style, std::string_view text, double fallback = 0) const;
  double Y(const Style& style, std::string_view text, double fallback = 0) const;
  double Length(const Style& style, std::string_view text, double fallback = 0) const;

  ContentWriter& out;
  // From user space to the space in which the stream starts, and what can be seen of that.
  Matrix ctm;
  Rect area;
  Point viewport;
  // Only the shapes count, and they are filled in white.
  bool is_clip = false;
};

// Of the shapes alone, in user space. Nothing where nothing is drawn.
using Bounds = std::optional<Rect>;

std::optional<Rect> ViewBoxOf(const Element& element);
// Empty for what is no basic shape or path.
Path ShapeOf(const Surface& surface, const Style& style);
double ParseOpacity(std::string_view text);
FillRule ParseFillRule(std::string_view text);

class Renderer {
 public:
  Renderer(Document& document, Warnings& warnings) : m_document(document), m_warnings(warnings) {}

  // Draws a file's root element into `port`.
  Bounds DrawFile(const Surface& surface, const Tree& tree, const Rect& port);

 private:
  struct TextPiece;
  class TextCollector;
  // Draws something with the paint that has been set.
  using Marks = std::function<void(bool fill, bool stroke)>;

  // For what could make a small file take without end.
  void Spend(size_t effort);

  Bounds Draw(const Surface& surface, const Element& element, const Style* parent);
  Bounds DrawWithEffects(const Surface& surface, const Style& style);
  Bounds DrawContent(const Surface& surface, const Style& style);
  Bounds DrawChildren(const Surface& surface, const Style& style);
  Bounds DrawViewport(const Surface& surface, const Style& style, const Rect& port, std::string_view aspect);
  Bounds DrawUse(const Surface& surface, const Style& style);
  Bounds DrawImage(const Surface& surface, const Style& style);
  void Clip(const Surface& surface, const Element& clip, const Rect& bounds);
  void Mask(const Surface& surface, const Element& mask, const Rect& bounds);

  Bounds DrawShape(const Surface& surface, const Style& style);
  void DrawMarkers(const Surface& surface, const Style& style, const Path& path);
  void DrawMarker(const Surface& surface, const Style& host, const Element& marker, Point at, double angle);

  void Paint(const Surface& surface, const Style& style, const Rect& bounds, const Marks& marks);
  // Each answers the opacity of what it has set, or nothing if there is nothing to paint with.
  std::optional<double> SetPaint(const Surface& surface, const Style& style, const Rect& bounds, bool stroke);
  std::optional<double> SetGradient(const Surface& surface, const Element& server, const Rect& bounds,
                                    bool stroke);
  std::optional<double> SetTiles(const Surface& surface, const Element& server, const Rect& bounds,
                                 bool stroke);
  // A gradient or a pattern with what it takes from those that it refers to.
  Element Completed(const Element& server) const;

  Bounds DrawText(const Surface& surface, const Style& style);
  Bounds DrawChunk(const Surface& surface, std::span<const TextPiece> pieces, Point& pen);
  const Font& FontOf(const Style& style);

  Document& m_document;
  Warnings& m_warnings;
  const Tree* m_tree = nullptr;
  // The elements that are being drawn, each within the one before.
  std::vector<const Element*> m_open;
  size_t m_effort = 0;
  std::map<std::string, Font> m_fonts;
  std::map<Bytes, Obj> m_images;
};

void Include(Bounds& bounds, const Bounds& more);

}  // namespace corvex::svg
