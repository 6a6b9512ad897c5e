// What the flat functions of several kinds of node have in common. The first parameter's type checks the
// handle.
#pragma once

#include "base/iterator.h"
#include "base/serve.h"
#include "corvex/flow.h"
#include "layout/flowdocument.h"
#include "layout/paragraph.h"

// An iterator must not keep a node beyond its document.
template <>
struct corvex::Marshal<std::weak_ptr<corvex::flow::Node>> {
  static void To(VLM_ContentElement& out, const std::weak_ptr<flow::Node>& node) {
    const std::shared_ptr<flow::Node> alive = node.lock();
    Require(alive, "The flow document has been destroyed");
    ToFlat(out, *alive);
  }
};

namespace corvex::flow {

template <class Kind>
Kind& Itself(Kind& node) {
  return node;
}

template <class Kind>
std::shared_ptr<Iterator> ChildrenOf(const Kind& node) {
  return Iterate<VLM_ContentElement, std::weak_ptr<Node>>({node.children().begin(), node.children().end()});
}

template <class Parent, class Child>
Child& AddTo(Parent& parent) {
  if constexpr (std::same_as<Parent, FlowDocument>) {
    return parent.body().template Add<Child>();
  } else {
    return parent.template Add<Child>();
  }
}

template <class Parent>
Paragraph& AddParagraphTo(Parent& parent, std::string_view text) {
  Paragraph& paragraph = AddTo<Parent, Paragraph>(parent);
  paragraph.AddText(text);
  return paragraph;
}

template <class Kind>
void SetBorder(Kind& node, double thickness, uint8_t red, uint8_t green, uint8_t blue) {
  Require(thickness >= 0 && thickness <= kMaxLength, "The thickness must lie between 0 and ", kMaxLength);
  node.border = {thickness, ColorOfBytes(red, green, blue)};
}

template <class Kind>
double BorderThickness(const Kind& node) {
  return node.border.thickness;
}

}  // namespace corvex::flow
