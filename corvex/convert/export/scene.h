// A page as a flat list of the few kinds of mark that every vector format has. What they lack (shadings,
// patterns, masks, Type 3 glyphs) comes as pictures. Everything is in points from the upper left corner.
#pragma once

#include <variant>

#include "content/path.h"
#include "convert/export/picture.h"

namespace corvex {

using Rgb = std::array<uint8_t, 3>;

struct Shape {
  Path path;  // Of moves, lines and curves.
  bool even_odd = false;
};

struct StrokedShape {
  Path path;
  double width, miter_limit;
  int cap, join;  // ISO 32000-1, tables 54 and 55.
  std::vector<double> dashes;
  double dash_phase;
};

struct SceneText {
  struct Glyph {
    size_t outline;  // In Scene::outlines.
    Point origin;
    std::u32string text;
  };

  // From the space of the outlines and origins, in which the font size is 1 and y points up.
  Matrix matrix;
  std::vector<Glyph> glyphs;
};

struct GlyphOutline {
  Path path;
  double advance;
};

// Marks show where the shapes of a clip and of all its outer ones overlap.
struct SceneClip {
  Shape shape;
  const SceneClip* outer;
};

struct SceneMark {
  // A picture fills the box.
  std::variant<Shape, StrokedShape, SceneText, Picture> content;
  Rect box;
  Rgb rgb{};
  double alpha = 1;
  const SceneClip* clip = nullptr;
  // The name in PDF; empty for the normal one.
  std::string_view blend_mode;
  bool is_text = false;
};

struct Scene {
  static Scene Of(const ShownPage& page, const PictureOptions& options);

  // Makes one picture of all that is not text.
  void FlattenGraphics(const ShownPage& page, const PictureOptions& options);
  // For formats that cannot show some marks: covers those with pictures of the finished page.
  void Patch(const ShownPage& page, const PictureOptions& options, bool (*needs_patch)(const SceneMark&));

  Rect box;
  std::vector<SceneMark> marks;
  std::vector<GlyphOutline> outlines;
  std::vector<std::unique_ptr<SceneClip>> clips;
};

// Follows the clips from mark to mark, for formats that nest them.
class ClipNesting {
 public:
  ClipNesting(std::function<void(const Shape&)> open, std::function<void()> close)
      : m_open(std::move(open)), m_close(std::move(close)) {}

  // Null closes all.
  void Enter(const SceneClip* clip);

 private:
  std::function<void(const Shape&)> m_open;
  std::function<void()> m_close;
  std::vector<const SceneClip*> m_entered;
};

// Adds a box to others that lie more than `gap` apart, and unites those that then do not.
void MergeInto(std::vector<Rect>& apart, Rect box, double gap);

}  // namespace corvex
