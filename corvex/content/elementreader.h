#pragma once

#include "content/interpreter.h"
#include "pdf/layers.h"
#include "pdf/page.h"

namespace corvex {

// Gives the elements of a page or a content stream, one at a time:
//
//   ElementReader reader(page);
//   while (const Element* element = reader.Next()) {
//     if (element->type == ElementType::kForm) {
//       reader.EnterForm();
//       ...  // Next gives the form's elements, and then null.
//       reader.Leave();
//     }
//   }
//
// Content that contains itself, or lies too deep, is empty. Content that multiplies beyond reason is an
// error.
class ElementReader {
 public:
  // Without `layers`, visibility follows the document's default configuration.
  explicit ElementReader(const Page& page, const LayerContext* layers = nullptr);
  // A stream or an array of streams. It has its own resources too, unless `resources` has the name.
  explicit ElementReader(const Obj& content, const Obj& resources = {}, const LayerContext* layers = nullptr);
  ElementReader(const ElementReader&) = delete;

  void Hold() const;

  // Null at the end of the innermost content. An element lasts until the next one of the same content.
  Element* Next();
  Element* current() { return m_open.back()->current(); }
  // Visits the remaining elements, and after each form those within it.
  void ForEach(const std::function<void(Element&)>& visit);

  // Each of these opens a content that the current element has.
  void EnterForm();
  // The cell of its tiling pattern, as it lies on the page or in the pattern's own space.
  void EnterPattern(bool of_fill, bool in_pattern_space = false);
  // A glyph of its Type 3 font, at a place in the text space of the run.
  void EnterGlyph(uint32_t code, Point origin, const Obj& resources = {});
  // Goes on behind the element whose content was entered last.
  void Leave();
  // 0 in the outermost content.
  size_t depth() const { return m_open.size() - 1; }
  const ContentSource& source() const { return m_open.back()->source(); }

  // For names that no other resources have.
  void AddFallbackResources(const Obj& resources);
  Obj FindResource(const char* category, const std::string& name) const {
    return m_context.Find(category, name);
  }

  // What the content has set or restored since this was last cleared.
  AttributeSet& changes() { return m_context.changes; }

 private:
  ElementReader(Document& document, const LayerContext* layers);
  void Enter(const Obj& stream, const Obj& resources, GState state);
  void Open(Bytes content, ContentSource source);

  DocumentPtr m_document;
  std::optional<LayerContext> m_layers;
  ReadingContext m_context;
  std::vector<std::unique_ptr<Interpreter>> m_open;
  // The operations that the outermost content may still cause within others.
  int64_t m_budget;
};

}  // namespace corvex
