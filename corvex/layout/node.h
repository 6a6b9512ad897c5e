// What a flow document is made of. Lengths are in points.
#pragma once

#include <optional>
#include <string>

#include "base/color.h"
#include "base/resource.h"

namespace corvex::flow {

// The longest side that a page can have (ISO 32000-1, annex C).
constexpr int kMaxLength = 14'400;

class List;

Color ColorOfBytes(uint8_t red, uint8_t green, uint8_t blue);

struct Border {
  double thickness = 0;
  Color color;
};

struct TextStyle {
  std::string face = "Helvetica";
  double size = 12;
  bool bold = false, italic = false;
  Color color{{0}};
  // Without components for none.
  Color background;
};

// The parts of a style that one node sets; the others come from the nodes around it.
struct StyleChanges {
  std::optional<std::string> face;
  std::optional<double> size;
  std::optional<bool> bold, italic;
  std::optional<Color> color, background;
};

// What the nodes of one document have in common.
struct Inventory {
  size_t node_count = 0;
  // In the order in which they were made.
  std::vector<const List*> lists;
};

// A node is owned by its parent, and so its handle ends with the document. It is never moved or removed.
class Node : public Resource {
 public:
  // The body.
  explicit Node(Inventory& inventory) : m_inventory(inventory) {}
  explicit Node(Node* parent);

  Node* parent() const { return m_parent; }
  // Its place among its parent's children.
  size_t index() const { return m_index; }
  const std::vector<std::shared_ptr<Node>>& children() const { return m_children; }
  size_t size() const { return m_children.size(); }
  Inventory& inventory() const { return m_inventory; }

  template <std::derived_from<Node> Child>
  Child& Add() {
    RequireRoomFor(1);
    m_children.push_back(std::make_shared<Child>(this));
    ++m_inventory.node_count;
    return static_cast<Child&>(*m_children.back());
  }

  TextStyle Style() const;
  // The empty name and the size 0 go back to what is inherited.
  void SetFontFace(std::string_view name);
  void SetFontSize(double size);

  StyleChanges style_changes;

 protected:
  void RequireRoomFor(size_t count) const;

 private:
  Inventory& m_inventory;
  Node* m_parent = nullptr;
  size_t m_index = 0;
  int m_depth = 0;
  std::vector<std::shared_ptr<Node>> m_children;
};

}  // namespace corvex::flow
