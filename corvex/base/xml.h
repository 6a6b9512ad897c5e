#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvex {

// An element or, where the name is empty, a run of text.
struct XmlNode {
  struct Attribute {
    std::string name, value;
    std::string uri;  // Of its namespace; filled by Parse.
  };

  // The root element. Entities are never loaded or expanded, and malformed text is an error.
  static XmlNode Parse(std::string_view xml);

  bool IsText() const { return name.empty(); }
  // The name without its prefix. The lookups below go by it too.
  std::string_view LocalName() const;

  const XmlNode* Find(std::string_view local_name) const;
  // The child elements; those of one name if that is given.
  std::vector<const XmlNode*> Elements(std::string_view local_name = {}) const;
  std::optional<std::string> Get(std::string_view attribute) const;
  // All the text within, at any depth.
  std::string InnerText() const;

  // The reference lasts until this node gets another child.
  XmlNode& Add(std::string child_name);
  XmlNode& Set(std::string attribute, std::string value);
  XmlNode& AddText(std::string_view more);

  std::string Serialize() const;
  // With the XML declaration in front.
  std::string SerializeDocument() const;

  std::string name;  // With its prefix.
  std::string uri;   // Of its namespace; filled by Parse.
  std::string text;
  std::vector<Attribute> attributes;  // Namespace declarations included.
  std::vector<XmlNode> children;
};

// For text and quoted attribute values of XML and HTML. Characters that XML forbids are dropped.
std::string EscapeXml(std::string_view text);

}  // namespace corvex
