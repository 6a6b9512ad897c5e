#pragma once

#include "content/clientelement.h"
#include "content/elementreader.h"

namespace corvex {

// A client's reader. It can be begun any number of times, and gives out copies of the elements.
class ClientReader final : public Resource {
 public:
  void Hold() const override;

  void BeginOnPage(const Page& page, const LayerContext* layers);
  void Begin(const Obj& content, const std::optional<Obj>& resources, const LayerContext* layers);
  // Before a beginning too; they last until the outermost content ends.
  void AddResources(const Obj& resources);
  // Closes the innermost content, and tells whether there was one.
  bool End();

  ClientElement* Next();
  ClientElement* Current() const { return m_reader ? m_elements.at(m_reader->depth()).get() : nullptr; }

  void EnterForm();
  void EnterPattern(bool of_fill, bool in_pattern_space);
  void EnterGlyph(uint32_t code, Point origin, const std::optional<Obj>& resources);

  // An error unless it has been begun.
  ElementReader& reader() const;
  AttributeSet Changes() const { return m_reader ? m_reader->changes() : AttributeSet(); }
  void ClearChanges();

 private:
  void Adopt(std::unique_ptr<ElementReader> reader);

  std::unique_ptr<ElementReader> m_reader;
  // The current element of each open content.
  std::vector<std::shared_ptr<ClientElement>> m_elements;
  std::vector<Obj> m_pendingResources;
};

}  // namespace corvex
