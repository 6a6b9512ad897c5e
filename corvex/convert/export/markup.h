// Values as SVG, XPS, HTML and Office files spell them.
#pragma once

#include "convert/export/scene.h"

namespace corvex {

constexpr std::string_view kXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// To so many decimals, and within what any reader takes.
double Rounded(double value, int decimals = 2);
// "FF8000".
std::string HexColor(const Rgb& rgb);
// "M1,2L3,4Z".
std::string PathData(const Path& path, int decimals = 2);
// "a,b,c,d,h,v".
std::string MatrixData(const Matrix& matrix);

// ` name="value"`, escaped.
std::string TextAttribute(std::string_view name, std::string_view value);

// The same for each pair of a name and a text or number: Attributes("x", 1.5, "fill", "none").
template <class Value, class... More>
std::string Attributes(std::string_view name, const Value& value, const More&... more) {
  std::string text;
  if constexpr (std::floating_point<Value>) {
    text = TextAttribute(name, Concat(Rounded(value, 3)));
  } else {
    text = TextAttribute(name, Concat(value));
  }
  if constexpr (sizeof...(more) > 0) text += Attributes(more...);
  return text;
}

// An empty element with these attributes.
template <class... NamesAndValues>
std::string Tag(std::string_view name, const NamesAndValues&... attributes) {
  return Concat('<', name, Attributes(attributes...), "/>");
}

}  // namespace corvex
