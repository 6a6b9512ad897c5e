/*
 * Wraps an ElementReader and keeps a stack with one current element for each open content, indexed
 * by the reader's depth. The Enter calls push an empty slot and End pops one, so stack and reader
 * must move together. Next fills the innermost slot with a copy, which releases the element that
 * was there.
 */
#include "content/clientreader.h"

namespace corvex {

void ClientReader::Hold() const {
  if (m_reader) m_reader->Hold();
}

void ClientReader::BeginOnPage(const Page& page, const LayerContext* layers) {
  Require(page.IsValid(), "The page is not valid");
  Adopt(std::make_unique<ElementReader>(page, layers));
}

void ClientReader::Begin(const Obj& content, const std::optional<Obj>& resources,
                         const LayerContext* layers) {
  Adopt(std::make_unique<ElementReader>(content, resources.value_or(Obj()), layers));
}

void ClientReader::Adopt(std::unique_ptr<ElementReader> reader) {
  m_reader = std::move(reader);
  // One empty slot for the outermost content. Beginning again drops the elements of the former
  // reading.
  m_elements.assign(1, nullptr);
  // The exchange empties the list, so these resources serve this beginning and not the next one.
  for (const Obj& resources : std::exchange(m_pendingResources, {}))
    m_reader->AddFallbackResources(resources);
}

void ClientReader::AddResources(const Obj& resources) {
  Require(resources.IsDict(), "The resources are not a dictionary");
  m_reader ? m_reader->AddFallbackResources(resources) : m_pendingResources.push_back(resources);
}

bool ClientReader::End() {
  if (!m_reader) return false;
  m_elements.pop_back();
  // With two contents open, one slot is left and the reader leaves the inner content. With one
  // open, none is left and the reader itself is dropped.
  m_elements.empty() ? m_reader.reset() : m_reader->Leave();
  return true;
}

ClientElement* ClientReader::Next() {
  const Element* element = reader().Next();
  // At the end of a content the slot becomes null, but the content stays open until End.
  m_elements.back() = element ? std::make_shared<ClientElement>(*element) : nullptr;
  return Current();
}

void ClientReader::EnterForm() {
  // The reader goes first: if it throws, no slot is pushed and the stack still matches its depth.
  reader().EnterForm();
  m_elements.emplace_back();
}

void ClientReader::EnterPattern(bool of_fill, bool in_pattern_space) {
  reader().EnterPattern(of_fill, in_pattern_space);
  m_elements.emplace_back();
}

void ClientReader::EnterGlyph(uint32_t code, Point origin, const std::optional<Obj>& resources) {
  reader().EnterGlyph(code, origin, resources.value_or(Obj()));
  m_elements.emplace_back();
}

ElementReader& ClientReader::reader() const {
  Require(m_reader, "The reader has not been begun");
  return *m_reader;
}

void ClientReader::ClearChanges() {
  if (m_reader) m_reader->changes() = {};
}

}  // namespace corvex
