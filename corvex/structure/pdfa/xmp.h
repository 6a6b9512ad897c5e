// XMP packets as their data model, whichever of RDF's spellings they use.
#pragma once

#include "base/date.h"
#include "sdf/obj.h"

namespace corvex::pdfa {

struct XmpNamespace {
  std::string_view prefix, uri;
};

inline constexpr XmpNamespace kDublinCore{"dc", "http://purl.org/dc/elements/1.1/"};
inline constexpr XmpNamespace kXmpBasic{"xmp", "http://ns.adobe.com/xap/1.0/"};
inline constexpr XmpNamespace kXmpPdf{"pdf", "http://ns.adobe.com/pdf/1.3/"};
inline constexpr XmpNamespace kIdentification{"pdfaid", "http://www.aiim.org/pdfa/ns/id/"};

// A property, a field of a structure, or an item of an array.
struct XmpNode {
  enum class Form { kSimple, kStructure, kBag, kSeq, kAlt };

  static XmpNode Simple(XmpNamespace space, std::string_view name, std::string text);
  static XmpNode Compound(XmpNamespace space, std::string_view name, Form form,
                          std::vector<XmpNode> children);

  // Null unless it has such a field.
  const XmpNode* Find(XmpNamespace space, std::string_view field) const;
  // Empty unless it has such a field.
  std::string TextOf(XmpNamespace space, std::string_view field) const;
  const std::vector<XmpNode>& ItemsOf(XmpNamespace space, std::string_view field) const;
  // Adds a field, in place of any of its name.
  void Set(XmpNode field);

  std::string uri, prefix, name;
  Form form = Form::kSimple;
  std::string text, language;
  std::vector<XmpNode> children;
};

struct XmpPacket {
  // Nothing unless the stream is well-formed XMP.
  static std::optional<XmpPacket> Read(const Obj& stream);
  Bytes Serialize() const;

  // Its fields are the properties.
  XmpNode root{.form = XmpNode::Form::kStructure};
  bool is_utf8 = true;
  // Whether the header has one of the deprecated attributes "bytes" and "encoding".
  bool has_deprecated_header = false;
};

// ISO 8601 as XMP uses it. No date if the text is not one.
Date ParseXmpDate(std::string_view text);
std::string FormatXmpDate(const Date& date);

}  // namespace corvex::pdfa
