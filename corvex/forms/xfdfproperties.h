// How the entries of an annotation map to XFDF's attributes and elements (ISO 19444-1, clause 6).
#pragma once

#include <functional>

#include "base/xml.h"
#include "sdf/obj.h"

namespace corvex {

// Entries that are written and read together.
struct XfdfProperty {
  // Whether the two annotations read the same in XFDF, which is coarser than they are.
  bool IsAlike(const Obj& first, const Obj& second) const;

  std::vector<const char*> keys;
  // Runs only if the annotation has one of the keys.
  std::function<void(const Obj& annot, XmlNode& element)> write;
  std::function<void(const XmlNode& element, const Obj& annot)> read;
};

// All but the type, the page, the name, the pop-up and the appearance.
const std::vector<XfdfProperty>& XfdfProperties();
void WriteProperties(const Obj& annot, XmlNode& element);
void ReadProperties(const XmlNode& element, const Obj& annot);

// The entries for which XFDF has no name, less those that tie the annotation to its document.
std::vector<std::pair<std::string, Obj>> OtherEntries(const Obj& annot);

// Rich text (ISO 32000-1, 12.7.3.4) as the content of an element, and back.
void WriteRichText(const Obj& text, XmlNode& element);
std::string ReadRichText(const XmlNode& element);
std::string PlainTextOf(const XmlNode& rich_text);

// Those that carry files, sounds, destinations and actions; they are in xfdfpayloads.cpp.
std::vector<XfdfProperty> XfdfPayloadProperties();

}  // namespace corvex
