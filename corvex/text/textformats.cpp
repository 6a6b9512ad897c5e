/*
 * Writes the text of a page as XML or as flat arrays of numbers. The XML nests lines in paragraphs
 * and paragraphs in flows, opening a new element whenever the number on a line changes. The arrays
 * work together: GlyphOffsets leads from a position in the text to a glyph, and GlyphQuads holds
 * the corners of that glyph.
 */
#include "text/textformats.h"

#include <cstdio>
#include <utility>

#include "base/strings.h"
#include "base/xml.h"

namespace corvex {
namespace {

std::string BoxText(const Rect& box) {
  return Concat(box.x1, ' ', box.y1, ' ', box.x2, ' ', box.y2);
}

std::string Css(const ExtractedStyle& style) {
  // Room for "#", six digits and the terminating null. Each component is a byte, so it takes
  // exactly two digits: 255, 128, 0 gives #ff8000.
  char color[8];
  std::snprintf(color, sizeof color, "#%02x%02x%02x", style.rgb[0], style.rgb[1], style.rgb[2]);
  return Concat("font-family:", style.font_name, "; font-size:", style.size, "pt; color:", color,
                style.bold ? "; font-weight:bold" : "", style.italic ? "; font-style:italic" : "");
}

XmlNode& AddElement(XmlNode& parent, const char* name, const Quad& quad, const ExtractedStyle& style,
                    int flags) {
  XmlNode& element = parent.Add(name);
  if (flags & kXmlBoxes) element.Set("box", BoxText(quad.Bounds()));
  if (flags & kXmlStyles) element.Set("style", Css(style));
  return element;
}

}  // namespace

std::string TextAsXml(const PageText& text, int page_number, const Rect& crop_box, int flags) {
  XmlNode page{"Page"};
  page.Set("num", Concat(page_number)).Set("crop_box", BoxText(crop_box));
  // Real numbers start at 0, so -1 makes the first line open both a flow and a paragraph.
  int flow = -1, paragraph = -1;
  for (const ExtractedLine& line : text.lines) {
    // exchange stores the new number and returns the old one, so the test and the update are one
    // step.
    if (std::exchange(flow, line.flow) != line.flow) page.Add("Flow").Set("id", Concat(flow));
    XmlNode& flow_element = page.children.back();
    // A new flow has no paragraph yet, so the paragraph number has to change along with the flow.
    // ArrangeFragments sees to that: both advance at the first line of a block. Paragraph numbers
    // run on through the page and do not restart in a flow.
    if (std::exchange(paragraph, line.paragraph) != line.paragraph)
      flow_element.Add("Para").Set("id", Concat(paragraph));
    // The line takes the style of its first word, so it must have at least one.
    XmlNode& element = AddElement(flow_element.children.back(), "Line", line.quad,
                                  text.StyleOf(text.words[line.words.first]), flags);
    if (!(flags & kXmlWords)) {
      element.AddText(text.Utf8(line.chars));
      continue;
    }
    for (const ExtractedWord& word : text.WordsOf(line)) {
      if (!element.children.empty()) element.AddText(" ");
      AddElement(element, "Word", word.quad, text.StyleOf(word), flags).AddText(text.Utf8(word.chars));
    }
  }
  return page.SerializeDocument();
}

std::vector<double> GlyphQuads(const PageText& text, const Matrix& matrix) {
  std::vector<double> numbers;
  // Four corners of two coordinates each, so glyph i starts at number 8 * i.
  numbers.reserve(8 * text.glyphs.size());
  for (const ExtractedGlyph& glyph : text.glyphs) {
    for (const Point corner : matrix.Apply(glyph.quad).corners)
      numbers.insert(numbers.end(), {corner.x, corner.y});
  }
  return numbers;
}

std::vector<int> GlyphOffsets(const PageText& text) {
  // Units that belong to no glyph keep -1.
  std::vector<int> offsets(text.text.size(), -1);
  for (int index = 0; const ExtractedGlyph& glyph : text.glyphs) {
    // A glyph that stands for several units fills them all: glyph 4 with two units from 10 puts 4
    // at 10 and 11. The index advances even for a glyph without units, which keeps it in step with
    // GlyphQuads.
    std::fill_n(offsets.begin() + glyph.chars.first, glyph.chars.count, index++);
  }
  return offsets;
}

std::vector<double> LineStructure(const PageText& text, const Matrix& matrix) {
  std::vector<double> numbers;
  const auto add = [&](Span chars, const Quad& quad) {
    const Rect box = matrix.Apply(quad).Bounds();
    numbers.insert(numbers.end(), {double(chars.first), double(chars.count), box.x1, box.y1, box.x2, box.y2});
  };
  for (const ExtractedLine& line : text.lines) {
    add(line.chars, line.quad);
    // The word count tells a reader where the next line starts. A line takes 8 numbers and each of
    // its words 6, so one with 3 words takes 26.
    numbers.insert(numbers.end(), {double(line.paragraph), double(line.words.count)});
    for (const ExtractedWord& word : text.WordsOf(line)) add(word.chars, word.quad);
  }
  return numbers;
}

}  // namespace corvex
