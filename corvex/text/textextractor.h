// A page's text as a client walks it: by lines, words and styles.
#pragma once

#include "annots/annot.h"
#include "pdf/highlights.h"
#include "text/extraction.h"

namespace corvex {

class PageStyle;

// What one TextExtractor::Begin found.
class Extraction final : public Resource {
 public:
  Extraction(const Page& page, PageText text) : m_page(page), m_text(std::move(text)) {}

  void Hold() const override { m_page.Hold(); }
  const Page& page() const { return m_page; }
  const PageText& text() const { return m_text; }
  PageStyle& Style(const ExtractedGlyph& glyph);

 private:
  Page m_page;
  PageText m_text;
  std::map<uint32_t, std::shared_ptr<PageStyle>> m_styles;
};

class PageStyle final : public Resource {
 public:
  PageStyle(const Page& page, ExtractedStyle style) : m_page(page), m_style(std::move(style)) {}

  void Hold() const override { m_page.Hold(); }
  const ExtractedStyle& style() const { return m_style; }
  Obj Font() const { return FindFontByName(m_page, m_style.font_name); }

 private:
  Page m_page;
  ExtractedStyle m_style;
};

// A style of an extraction, or none.
struct StyleRef {
  // By likeness.
  bool operator==(const StyleRef& other) const;
  const PageStyle& resolved() const;
  const ExtractedStyle& style() const { return resolved().style(); }

  PageStyle* target = nullptr;
};

// A word of an extraction or, without one, the place after the last word of a line.
struct WordRef {
  bool operator==(const WordRef&) const = default;
  bool IsValid() const { return extraction; }
  const ExtractedWord& word() const;
  const ExtractedLine& line() const { return extraction->text().lines[word().line]; }
  const ExtractedGlyph& Glyph(int glyph_index) const;
  StyleRef Style(int glyph_index) const;
  int IndexInLine() const { return IsValid() ? index - line().words.first : 0; }
  std::string Text() const;
  WordRef Next() const;

  Extraction* extraction = nullptr;
  uint32_t index = 0;
};

// The same for a line of a page.
struct LineRef {
  static LineRef At(Extraction& extraction, size_t index);

  bool operator==(const LineRef&) const = default;
  bool IsValid() const { return extraction; }
  const ExtractedLine& line() const;
  bool EndsWithHyphen() const;
  WordRef Word(int word_index) const;
  LineRef Next() const;

  Extraction* extraction = nullptr;
  uint32_t index = 0;
};

class TextExtractor final : public Resource {
 public:
  void Hold() const override;

  // These apply from the next Begin on.
  void SetLayers(const LayerContext* layers) { m_options.SetLayers(layers); }
  void SetRightToLeft(bool right_to_left) { m_options.right_to_left = right_to_left; }
  bool IsRightToLeft() const { return m_options.right_to_left; }
  void SetCancelFlag(CancelFlag cancel) { m_options.cancel = cancel; }

  void Begin(const Page& page, const std::optional<Rect>& clip, int flags);

  const PageText& text() const { return extraction().text(); }
  LineRef FirstLine() const { return LineRef::At(extraction(), 0); }
  std::string AsXml(int flags) const;
  std::string TextUnder(const Annot& annot) const;
  // `ranges` holds an index into the text and a length for each.
  std::shared_ptr<Highlights> HighlightsOf(const std::vector<int>& ranges) const;

 private:
  Extraction& extraction() const;

  ExtractionOptions m_options;
  std::shared_ptr<Extraction> m_extraction;
};

}  // namespace corvex
