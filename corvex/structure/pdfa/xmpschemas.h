// Which properties a packet may have, and of which types (ISO 19005-1, 6.7.2 and 6.7.8; 19005-2, 6.6.2.3).
#pragma once

#include <map>

#include "structure/pdfa/xmp.h"

namespace corvex::pdfa {

inline constexpr XmpNamespace kExtension{"pdfaExtension", "http://www.aiim.org/pdfa/ns/extension/"};

class XmpSchemas {
 public:
  // The predefined ones: those of XMP 2004 for part 1, and of XMP 2005 for the others.
  explicit XmpSchemas(int part);
  // Adds those that the packet describes, and tells whether it does so as it must.
  bool Extend(const XmpPacket& packet);

  bool Defines(const XmpNode& property) const;
  // True for a property that is not defined.
  bool HasRightType(const XmpNode& property) const;

 private:
  // The types of properties or fields, by their namespace and name.
  using Fields = std::map<std::pair<std::string, std::string>, std::string>;

  bool IsType(std::string_view type) const;
  bool Matches(const XmpNode& node, std::string_view type) const;
  bool AddSchema(const XmpNode& schema);

  Fields m_properties;
  std::map<std::string, Fields, std::less<>> m_structures;
};

// Adds an extension schema for a property that is text or a list of texts; false for any other.
bool DescribeProperty(XmpPacket& packet, const XmpNode& property);

bool IsMimeType(std::string_view text);

}  // namespace corvex::pdfa
