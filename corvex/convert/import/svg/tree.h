// An SVG file's elements, with the style sheets applied.
#pragma once

#include <deque>
#include <map>

#include "base/xml.h"

namespace corvex::svg {

struct Element {
  // An attribute or a property of its own; empty if there is none.
  std::string_view operator[](std::string_view key) const;

  const XmlNode* node;
  const Element* parent;
  std::string_view name;
  std::map<std::string, std::string, std::less<>> values;
  std::vector<const Element*> children;
};

class Tree {
 public:
  explicit Tree(std::string_view xml);
  Tree(const Tree&) = delete;

  const Element& root() const { return m_elements.front(); }
  // By "#id" or "url(#id)". Null for what is not in this file.
  const Element* Find(std::string_view reference) const;

 private:
  const Element* Add(const XmlNode& node, const Element* parent);

  XmlNode m_xml;
  std::deque<Element> m_elements;
  std::map<std::string, const Element*, std::less<>> m_ids;
};

// An element in the place where it is drawn, which for the target of a <use> is not where it stands.
struct Style {
  // Without a parent it inherits from the element's own ancestors.
  Style(const Element& styled, const Style* parent_style);

  // An inherited property.
  std::string_view Get(std::string_view property, std::string_view fallback = {}) const;

  const Element& element;
  const Style* parent;
  double font_size;
};

}  // namespace corvex::svg
