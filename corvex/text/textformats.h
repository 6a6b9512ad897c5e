// A page's text in the forms that clients read.
#pragma once

#include "text/pagetext.h"

namespace corvex {

enum XmlFlag { kXmlWords = 1, kXmlBoxes = 2, kXmlStyles = 4 };

// <Page>, <Flow>, <Para>, <Line> and, if asked for, <Word>.
std::string TextAsXml(const PageText& text, int page_number, const Rect& crop_box, int flags);

// The three arrays of "LoadText"; docs/text.md gives their layout.
std::vector<double> GlyphQuads(const PageText& text, const Matrix& matrix);
std::vector<int> GlyphOffsets(const PageText& text);
std::vector<double> LineStructure(const PageText& text, const Matrix& matrix);

}  // namespace corvex
