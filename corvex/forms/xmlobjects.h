// PDF objects as the XML elements DICT, STREAM, ARRAY, NAME and so on, in which XFDF carries appearances.
#pragma once

#include "base/xml.h"
#include "sdf/obj.h"

namespace corvex {

// Appends an element for the object and all that it refers to. A reference that closes a cycle becomes null.
void WriteXmlObject(XmlNode& parent, std::string_view key, const Obj& value);
Value ReadXmlObject(Document& document, const XmlNode& element);
// What a DATA or `data` element holds, by its encoding.
Bytes ReadXmlData(const XmlNode& data);

// An appearance dictionary as the text of XFDF's `appearance` element: those elements, in Base64.
std::string EncodeAppearance(const Obj& appearances);
// The dictionary stands nowhere yet.
Obj DecodeAppearance(Document& document, std::string_view text);

// Numbers with commas, semicolons or spaces between them. Anything else is an error.
std::vector<double> ParseNumbers(std::string_view text);
double ParseNumber(std::string_view text);

}  // namespace corvex
