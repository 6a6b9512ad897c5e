/*
 * Lets a client walk the text of a page and ask for it in other forms. Begin extracts a page into
 * an Extraction, and the line, word and style references point into it with a plain pointer that
 * does not keep it alive. A walk starts at the first line and follows Next until it returns a
 * reference without an extraction, which marks the end; reading through such a reference is an
 * error.
 */
#include "text/textextractor.h"

#include "annots/outline.h"
#include "text/textformats.h"

namespace corvex {

PageStyle& Extraction::Style(const ExtractedGlyph& glyph) {
  // Styles are made on first use and kept for the life of the extraction, so the pointer in a
  // StyleRef stays the same for repeated calls.
  std::shared_ptr<PageStyle>& style = m_styles[glyph.style];
  if (!style) style = std::make_shared<PageStyle>(m_page, m_text.styles[glyph.style]);
  return *style;
}

bool StyleRef::operator==(const StyleRef& other) const {
  // Two set references are compared by what their styles contain, even across extractions.
  // Otherwise they are equal only if both are empty.
  return target && other.target ? style() == other.style() : target == other.target;
}

const PageStyle& StyleRef::resolved() const {
  Require(target, "The style is not valid");
  return *target;
}

const ExtractedWord& WordRef::word() const {
  Require(IsValid(), "The word is not valid");
  return extraction->text().words[index];
}

const ExtractedGlyph& WordRef::Glyph(int glyph_index) const {
  const Span glyphs = word().glyphs;
  // `glyph_index` counts within the word: for a word whose glyphs start at 12, index 2 is glyph 14
  // of the page.
  return extraction->text().glyphs[glyphs.first + CheckedIndex(glyph_index, glyphs.count, "Glyph")];
}

StyleRef WordRef::Style(int glyph_index) const {
  const ExtractedGlyph& glyph = Glyph(glyph_index);
  return {&extraction->Style(glyph)};
}

std::string WordRef::Text() const {
  const Span chars = word().chars;
  return extraction->text().Utf8(chars);
}

WordRef WordRef::Next() const {
  // Words are numbered through the whole page, so without the comparison this would run on into
  // the next line. Validity is tested first because line() throws without an extraction.
  return IsValid() && index + 1 < line().words.end() ? WordRef{extraction, index + 1} : WordRef{};
}

LineRef LineRef::At(Extraction& extraction, size_t index) {
  // An index past the end is not an error here: it ends the walk in Next and gives an empty page
  // no first line.
  return index < extraction.text().lines.size() ? LineRef{&extraction, static_cast<uint32_t>(index)}
                                                : LineRef{};
}

const ExtractedLine& LineRef::line() const {
  Require(IsValid(), "The line is not valid");
  return extraction->text().lines[index];
}

bool LineRef::EndsWithHyphen() const {
  const ExtractedLine& own = line();
  return extraction->text().EndsWithHyphen(own);
}

WordRef LineRef::Word(int word_index) const {
  const Span words = line().words;
  return {extraction, words.first + static_cast<uint32_t>(CheckedIndex(word_index, words.count, "Word"))};
}

LineRef LineRef::Next() const {
  return IsValid() ? At(*extraction, index + 1) : LineRef{};
}

void TextExtractor::Hold() const {
  if (m_extraction) m_extraction->Hold();
}

void TextExtractor::Begin(const Page& page, const std::optional<Rect>& clip, int flags) {
  // The old page is dropped first, so if the extraction throws, the extractor is left without a
  // page instead of with the previous one.
  m_extraction.reset();
  m_options.clip = clip;
  m_options.flags = flags;
  m_extraction = std::make_shared<Extraction>(page, ExtractText(page, m_options));
}

Extraction& TextExtractor::extraction() const {
  Require(m_extraction, "The extractor has not begun a page");
  return *m_extraction;
}

std::string TextExtractor::AsXml(int flags) const {
  const Page& page = extraction().page();
  return TextAsXml(text(), page.Index(), page.CropBox(), flags);
}

std::string TextExtractor::TextUnder(const Annot& annot) const {
  return text().TextWithin(CoveredQuads(annot));
}

std::shared_ptr<Highlights> TextExtractor::HighlightsOf(const std::vector<int>& ranges) const {
  auto highlights = std::make_shared<Highlights>();
  // The numbers are read in pairs, and an odd one at the end is ignored.
  for (size_t i = 0; i + 1 < ranges.size(); i += 2) {
    const int first = ranges[i], count = ranges[i + 1];
    // The sum is taken in 64 bits because two large ints could overflow. In a text of 100 units,
    // 98 with length 2 passes and 98 with length 3 throws.
    Require(first >= 0 && count >= 0 && int64_t{first} + count <= std::ssize(text().text),
            "A range lies outside the page's text");
    highlights->Add(HighlightOf(text(), extraction().page().Index(),
                                {static_cast<uint32_t>(first), static_cast<uint32_t>(count)}));
  }
  return highlights;
}

}  // namespace corvex
