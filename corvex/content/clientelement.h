// Elements and their states, as a client holds them. A served function takes them as `Element&` and
// `GState&`.
#pragma once

#include "content/element.h"
#include "sdf/serve.h"

namespace corvex {

class ClientState;

// Its reader or builder owns it, so its handle, and those that it gave out, end with the next element.
class ClientElement final : public Resource {
 public:
  explicit ClientElement(Element initial) : element(std::move(initial)) {}

  void Hold() const override;
  ClientState& state();

  // Errors for an element of another type.
  Element& AsPath();
  Element& AsText();
  Image ToImage();

  // Objects that stand in the content itself are given a document of their own, which ends with the element.
  Obj Tag();
  Obj Properties();
  Document& scratch();

  // The text is encoded anew whenever the font changes, unless the client gave the codes itself.
  void SetText(std::string text);
  void SetCodes(Bytes codes);
  void SetFont(const Font& font, double size);

  Element element;

 private:
  void Show(std::string_view text, const Font& font);
  void ReplaceCodes(Bytes codes);

  std::shared_ptr<ClientState> m_state;
  DocumentPtr m_scratch;
  std::optional<Image> m_image;
  std::optional<std::string> m_text;
  bool m_hasGivenCodes = false;
};

class ClientState final : public Resource {
 public:
  explicit ClientState(std::weak_ptr<ClientElement> owner) : m_owner(std::move(owner)) {}

  void Hold() const override;
  ClientElement& owner() const;

 private:
  std::weak_ptr<ClientElement> m_owner;
};

template <>
struct Marshal<Element> {
  static Element& From(AnyHandle handle) { return Resolve<ClientElement>(handle).element; }
};

template <>
struct Marshal<GState> {
  static GState& From(AnyHandle handle) { return Resolve<ClientState>(handle).owner().element.state; }
};

}  // namespace corvex
