#pragma once

#include <map>

#include "content/element.h"

namespace corvex {

// What the contents that one reader has open have in common.
struct ReadingContext {
  // Looks in the innermost resources first. Missing if none has the name.
  Obj Find(const char* category, const std::string& name) const;

  // From the outermost to the innermost.
  std::vector<Obj> resources;
  std::function<bool(const Obj& optional_content)> isVisible;
  AttributeSet changes;
  size_t operations = 0;
};

// Turns the operators of one content stream into elements. What is damaged or missing is skipped.
class Interpreter {
 public:
  // `outer` is the element that the content belongs to, if any; its layers and its identifier carry over.
  Interpreter(Bytes content, ContentSource source, ReadingContext& context, const Element* outer);
  Interpreter(const Interpreter&) = delete;

  // Null at the end.
  Element* Next();
  Element* current() { return m_element ? &*m_element : nullptr; }
  const ContentSource& source() const { return *m_source; }

 private:
  struct Mark {
    bool visible = true;
    ContentId id;
  };

  Element& Emit(ElementType type);
  void Execute(const Operation& operation);
  // Each returns whether the operator is one of its kind.
  bool ExecutePath(const Operation& operation);
  bool ExecuteText(const Operation& operation);
  bool ExecuteState(const Operation& operation);
  bool ExecuteColor(const Operation& operation);

  template <class T>
  void Set(Attribute attribute, T& parameter, std::type_identity_t<T> value);
  void Restore();
  void ApplyExtGState(const Obj& dictionary);
  void SetPaint(bool stroke, Paint paint);
  void SetColorSpace(bool stroke, const std::string& name);
  void SetColor(bool stroke, const Operation& operation);
  Font FontNamed(const std::string& name);

  void PaintPath(bool fill, bool stroke, FillRule rule = FillRule::kNonZero);
  void NewLine(Point offset);
  void ShowNextString();
  void DrawXObject(const Obj& xobject);
  void DrawInlineImage(const Operation& operation);
  void MarkContent(ElementType type, const Operation& operation, size_t operand_count);

  Bytes m_content;
  ContentParser m_parser;
  std::shared_ptr<const ContentSource> m_source;
  ReadingContext& m_context;
  std::optional<Element> m_element;

  GState m_state;
  std::vector<GState> m_saved;
  // The first stands for what lies around the content.
  std::vector<Mark> m_marks;
  Path m_path;
  PathPainting m_painting;
  TextCursor m_cursor;
  bool m_matrixStated = false;
  // The strings and numbers of the last operation that are still to be shown.
  std::span<const Operand> m_unshown;
  std::map<std::string, std::optional<ColorSpace>> m_spaces;
  std::map<std::string, Font> m_fonts;
};

}  // namespace corvex
