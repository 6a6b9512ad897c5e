/*
 * Lets a client read and edit one content element through a handle. The state handle holds only a
 * weak pointer back and reaches the graphics state through its owner, so it fails once the element
 * has ended. Tags, copied properties and converted inline images live in a scratch document made
 * on first use. SetText remembers the text apart from its codes, so that a later SetFont can
 * encode it again.
 */
#include "content/clientelement.h"

#include "content/resources.h"

namespace corvex {

using enum ElementType;

void ClientElement::Hold() const {
  element.Hold();
  if (m_scratch) m_scratch->Hold();
}

ClientState& ClientElement::state() {
  // A shared pointer back to this element would form a cycle, and neither object would ever be
  // freed.
  if (!m_state) m_state = std::make_shared<ClientState>(SharedAs<ClientElement>());
  return *m_state;
}

Element& ClientElement::AsPath() {
  Require(element.type == kPath, "The element is not a path");
  return element;
}

Element& ClientElement::AsText() {
  Require(element.type == kText || element.type == kTextBegin || element.type == kTextNewLine,
          "The element is not text");
  return element;
}

Image ClientElement::ToImage() {
  if (!m_image) m_image = element.type == kImage ? Image(element.object) : element.ToImage(scratch());
  return *m_image;
}

Obj ClientElement::Tag() {
  if (element.type != kMarkedContentBegin && element.type != kMarkedContentPoint) return {};
  return scratch().NewDirect(Name(element.tag));
}

Obj ClientElement::Properties() {
  if (element.type != kMarkedContentBegin && element.type != kMarkedContentPoint) return {};
  // The copy replaces element.object, so on a second call the document comparison finds it in the
  // scratch document and does not copy again.
  if (element.source && element.object && IsSelfContained(element.object) &&
      &element.object.document() != &scratch())
    element.object = scratch().NewDirect(element.object);
  return element.object;
}

Document& ClientElement::scratch() {
  if (!m_scratch) m_scratch = Document::Create();
  return *m_scratch;
}

void ClientElement::SetText(std::string text) {
  // Without a font there is nothing to encode with, so the codes are emptied and the text waits in
  // m_text for SetFont. The move comes last because Show still reads the text.
  element.state.font.obj() ? Show(text, element.state.font) : ReplaceCodes({});
  m_text = std::move(text);
}

void ClientElement::SetCodes(Bytes codes) {
  Require(element.type == kText, "The element is not a text run");
  ReplaceCodes(std::move(codes));
  m_text.reset();
  m_hasGivenCodes = true;
}

void ClientElement::SetFont(const Font& font, double size) {
  if (element.type == kText && !m_hasGivenCodes && font != element.state.font) {
    Show(m_text ? *m_text : element.TextString(), font);
  } else {
    element.state.font = font;
  }
  element.state.fontSize = size;
}

void ClientElement::Show(std::string_view text, const Font& font) {
  // WidenedFor may give another font than the one asked for. The codes are in that font's
  // encoding, so the state must take it too.
  const Font able = font.WidenedFor(text);
  ReplaceCodes(able.Encode(text));
  element.state.font = able;
}

void ClientElement::ReplaceCodes(Bytes codes) {
  std::vector<TextRun::Piece>& pieces = element.text.pieces;
  // Leaves exactly one piece, whether there were none or several. The adjustments of later pieces
  // go with them, but the first piece keeps its own.
  pieces.resize(1);
  pieces[0].codes = std::move(codes);
  pieces[0].spelling = {};
}

void ClientState::Hold() const {
  owner().Hold();
}

ClientElement& ClientState::owner() const {
  const std::shared_ptr<ClientElement> owner = m_owner.lock();
  Require(owner, "The element of the graphics state has ended");
  // The caller gets a plain reference, so the owner must be kept beyond the local shared pointer.
  Call::Keep(owner);
  return *owner;
}

}  // namespace corvex
