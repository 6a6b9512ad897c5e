/*
 * Builds the tree of a flow document within limits on depth and size, and works out a node's style
 * from its ancestors. What a node leaves unset comes from the nearest ancestor that sets it, or
 * else from the defaults of TextStyle.
 */
#include "layout/node.h"

#include "base/error.h"

namespace corvex::flow {
namespace {

// Layout recurses, and so does destruction.
constexpr int kMaxDepth = 100;
constexpr size_t kMaxNodes = 2'000'000;
// That of a name (ISO 32000-1, annex C).
constexpr size_t kMaxFaceLength = 127;
constexpr double kLeastFontSize = 0.1;

}  // namespace

Color ColorOfBytes(uint8_t red, uint8_t green, uint8_t blue) {
  return {{red / 255.0, green / 255.0, blue / 255.0}};
}

// Add makes the child before appending it, so the parent's size is the new node's index.
Node::Node(Node* parent)
    : m_inventory(parent->m_inventory),
      m_parent(parent),
      m_index(parent->size()),
      m_depth(parent->m_depth + 1) {
  Require(m_depth <= kMaxDepth, "The content of a flow document cannot be nested more than ", kMaxDepth,
          " deep");
}

void Node::RequireRoomFor(size_t count) const {
  // Subtracting keeps a huge `count` from overflowing a sum.
  Require(count <= kMaxNodes - m_inventory.node_count, "A flow document cannot have more than ", kMaxNodes,
          " elements");
}

TextStyle Node::Style() const {
  // The parent's style is the base: with size 10 on a paragraph and 14 on its run, the run gets
  // 14.
  TextStyle style = m_parent ? m_parent->Style() : TextStyle();
  const auto apply = [](auto& value, const auto& change) {
    if (change) value = *change;
  };
  apply(style.face, style_changes.face);
  apply(style.size, style_changes.size);
  apply(style.bold, style_changes.bold);
  apply(style.italic, style_changes.italic);
  apply(style.color, style_changes.color);
  apply(style.background, style_changes.background);
  return style;
}

void Node::SetFontFace(std::string_view name) {
  Require(name.size() <= kMaxFaceLength, "The name of the font is too long");
  style_changes.face = name.empty() ? std::nullopt : std::optional<std::string>(name);
}

void Node::SetFontSize(double size) {
  Require(size == 0 || (size >= kLeastFontSize && size <= kMaxLength), "The font size must lie between ",
          kLeastFontSize, " and ", kMaxLength);
  style_changes.size = size == 0 ? std::nullopt : std::optional(size);
}

}  // namespace corvex::flow
