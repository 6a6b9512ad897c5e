#include "edit/glyphredaction.h"

#include <cmath>

#include "content/elementreader.h"
#include "sdf/walk.h"

namespace corvex {
namespace {

// The body of a glyph: between these heights, in font sizes, and without this share of its size at each side.
constexpr double kBodyBottom = 0.1, kBodyTop = 0.6, kSideBearing = 0.2;
// In points. No more than this of a drawn glyph's edge may lie in the area.
constexpr double kMaxGrazing = 1.5;

// In text space. The heights do not come from the font, whose ascent and descent may be anything.
Rect BodyOf(const Glyph& glyph, const GState& state) {
  const Rect inner =
      glyph.box.Inflated(-kSideBearing * glyph.box.Width(), -kSideBearing * glyph.box.Height());
  if (state.font.IsVertical() || state.font.type() == Font::Type::kType3) return inner;
  return Rect::Around({inner.x1, glyph.origin.y + kBodyBottom * state.fontSize},
                      {inner.x2, glyph.origin.y + kBodyTop * state.fontSize});
}

// Separating axes: the sides of the rectangle, and those of the turned box.
bool Meets(const Area& area, const Rect& box, const Matrix& to_page) {
  const Rect bounds = to_page.Apply(box);
  if (!area.Touches(bounds)) return false;
  if (bounds.IsEmpty() || !to_page.IsInvertible()) return true;
  const Matrix from_page = to_page.Inverse();
  return std::ranges::any_of(area.Inside(bounds),
                             [&](const Rect& rect) { return from_page.Apply(rect).Overlaps(box); });
}

// A small rectangle on a full stop or an accent misses the body.
bool IsAimedAt(const Area& area, const Rect& box) {
  return std::ranges::any_of(area.rects(), [&](const Rect& rect) {
    return rect.Height() < box.Height() && rect.Width() < 2 * box.Width() && box.Contains(rect.Center());
  });
}

Rect WithoutEdge(const Rect& box) {
  const auto edge = [](double size) { return -std::min(kSideBearing * size, kMaxGrazing); };
  return box.Inflated(edge(box.Width()), edge(box.Height()));
}

std::optional<Rect> InkOf(const Obj& description, const Obj& resources) {
  std::optional<Rect> ink;
  ElementReader reader(description, resources);
  while (const Element* element = reader.Next()) {
    if (const std::optional<Rect> bounds = element->Bounds()) ink = ink.value_or(*bounds).United(*bounds);
  }
  return ink;
}

// Calls `visit` for the text of every page, and of every other content that has resources of its own.
void ForEachRun(Document& document, const std::function<void(const Element&)>& visit) {
  const auto read = [&](ElementReader&& reader) {
    reader.ForEach([&](const Element& element) {
      if (element.type == ElementType::kText) visit(element);
    });
  };
  VisitContainers(document.Trailer(), [&](const Obj& container) {
    if (container.IsStream() && container["Resources"]) read(ElementReader(container));
    if (container["Contents"] && Page(container).IsValid()) read(ElementReader(Page(container)));
    return true;
  });
}

}  // namespace

std::vector<Rect> GlyphRedactor::Redact(Element& run, const Area& area) {
  const GState& state = run.state;
  const Matrix to_page = run.TextToPage();
  std::vector<Rect> boxes;
  std::vector<bool> goes;
  for (const Glyph& glyph : run.Glyphs()) {
    Rect box = to_page.Apply(glyph.box);
    Drawing* drawing = DrawingOf(run, glyph.code);
    bool is_covered;
    if (drawing && drawing->ink) {
      const Matrix placed{
          state.fontSize * state.horizontalScale / 100, 0, 0, state.fontSize, glyph.origin.x, glyph.origin.y};
      box = (state.font.GlyphMatrix() * placed * to_page).Apply(*drawing->ink);
      is_covered = area.Touches(WithoutEdge(box));
      drawing->redacted |= is_covered;
    } else {
      is_covered = Meets(area, BodyOf(glyph, state), to_page) || IsAimedAt(area, box);
    }
    goes.push_back(is_covered);
    if (is_covered) boxes.push_back(box);
  }
  if (!boxes.empty()) run.text.RemoveGlyphs(state, [&](size_t index) { return goes[index]; });
  return boxes;
}

GlyphRedactor::Drawing* GlyphRedactor::DrawingOf(const Element& run, uint32_t code) {
  const Font& font = run.state.font;
  if (font.type() != Font::Type::kType3) return nullptr;
  const Obj description = font.CharProc(code);
  if (!description.IsStream()) return nullptr;
  const auto [entry, added] = m_drawings.try_emplace({font.obj().Identity(), description.Identity()});
  if (added) {
    const Obj own = font.obj()["Resources"];
    entry->second = {font.obj(), description, InkOf(description, own ? own : run.source->resources)};
  }
  return &entry->second;
}

bool GlyphRedactor::DropUnusedDrawings(Document& document) const {
  std::set<uintptr_t> unused;
  for (const auto& [key, drawing] : m_drawings) {
    if (drawing.redacted) unused.insert(drawing.description.Identity());
  }
  if (unused.empty()) return false;
  ForEachRun(document, [&](const Element& run) {
    const Font& font = run.state.font;
    if (!font.obj()["CharProcs"]) return;
    for (const CharCode& code : font.Decode(run.text.Codes()))
      unused.erase(font.CharProc(code.code).Identity());
  });
  // Emptying the description reaches every font that has it, also the copies that rewriting makes.
  for (const auto& [key, drawing] : m_drawings) {
    if (unused.contains(drawing.description.Identity())) drawing.description.SetStreamData("0 0 d0\n");
  }
  return !unused.empty();
}

}  // namespace corvex
