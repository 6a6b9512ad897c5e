#pragma once

#include "content/clientelement.h"
#include "pdf/page.h"

namespace corvex {

class ShapedText;

// Makes a client's elements, one at a time. Each starts in the builder's state, and changing it leaves that
// alone, with two exceptions: what begins a group or a text object gives its state to what it encloses, and
// the leading of a run holds for the lines after it.
class ElementBuilder final : public Resource {
 public:
  ElementBuilder() { Reset(nullptr); }

  void Hold() const override;
  void Reset(const GState* state);

  ClientElement& CreateImage(const Image& image, const Matrix& matrix);
  ClientElement& CreateShading(const Obj& shading);
  // A stream that is no form yet is made one.
  ClientElement& CreateForm(const Obj& stream);
  ClientElement& BeginGroup();
  ClientElement& EndGroup();

  // Without `properties` it gets an empty dictionary for the client to fill.
  ClientElement& Mark(ElementType type, std::string tag, const std::optional<Obj>& properties);
  ClientElement& EndMark() { return Start(ElementType::kMarkedContentEnd); }

  // For this and the later elements.
  void SetFont(const Font& font, double size);
  ClientElement& BeginText();
  ClientElement& EndText();
  ClientElement& CreateRun(std::string text);
  ClientElement& CreateShapedRun(const ShapedText& shaped);
  ClientElement& NewLine(std::optional<Point> offset);

  ClientElement& CreatePath(Path path);
  // The path between BeginPath and EndPath.
  Path& path() { return m_path; }
  void BeginPath() { m_path.clear(); }
  ClientElement& EndPath() { return CreatePath(std::exchange(m_path, {})); }

 private:
  // Takes from the last element, as the client left it, what holds for those after it.
  void Settle();
  ClientElement& Start(ElementType type);
  void Restore(const GState& saved);

  GState m_state;
  std::vector<GState> m_groups;
  std::optional<GState> m_beforeText;
  TextCursor m_cursor;
  Path m_path;
  std::shared_ptr<ClientElement> m_last;
};

}  // namespace corvex
