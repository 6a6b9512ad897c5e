/*
 * Searches a range of pages one match at a time. Begin sets the range and the pattern, and each
 * Run returns the next match with its surrounding text, or reports that the search is done.
 * Between calls the object keeps the current page, its extracted text and the position after the
 * last match, so a page with several matches is extracted once.
 */
#include "text/textsearch.h"

#include "pdf/pagetree.h"

namespace corvex {
namespace {

TextSearch::Ambient Checked(TextSearch::Ambient ambient) {
  Require(ambient.count >= 0, "The amount of ambient text must not be negative");
  return ambient;
}

std::string OnOneLine(std::string text) {
  std::ranges::replace(text, '\n', ' ');
  return text;
}

}  // namespace

bool TextSearch::Begin(Document& document, std::string_view pattern, uint32_t mode, int start_page,
                       int end_page) {
  const int count = PagesOf(document).Count();
  m_trailer = document.Trailer();
  m_mode = mode;
  m_pattern.reset();
  m_text.reset();
  m_page = std::max(start_page, 1);
  // An end below 1 means the last page: with 10 pages, a start of 0 and an end of -1 search 1 to
  // 10.
  m_lastPage = end_page < 1 ? count : std::min(end_page, count);
  // Since m_page is at least 1, this leaves no page to search, and Run reports the end instead of
  // an error.
  if (!SetPattern(pattern)) m_lastPage = 0;
  return m_page <= m_lastPage;
}

bool TextSearch::SetPattern(std::string_view pattern) {
  std::optional<SearchPattern> compiled = SearchPattern::Compile(pattern, m_mode);
  // The pattern in use stays as it was. A new one takes over from the current position, without
  // going back to the start of the page.
  if (!compiled) return false;
  m_pattern = std::move(compiled);
  m_source = std::string(pattern);
  return true;
}

// The pattern may be about to change too, so one that does not fit the new mode is only an error in Run.
void TextSearch::SetMode(uint32_t mode) {
  m_mode = mode;
  m_pattern = SearchPattern::Compile(m_source, mode);
}

void TextSearch::SetBefore(Ambient ambient) {
  m_before = Checked(ambient);
}

void TextSearch::SetAfter(Ambient ambient) {
  m_after = Checked(ambient);
}

TextSearch::Result TextSearch::Run() {
  Require(m_trailer.Exists(), "The search has not begun");
  auto highlights = std::make_shared<Highlights>();
  // The step to the next page happens only when the current one has no more matches; a return from
  // inside the loop keeps the page and its text for the next call.
  for (; m_page <= m_lastPage; ++m_page, m_text.reset()) {
    Require(m_pattern, "The pattern is not a valid regular expression");
    if (!m_text) {
      const std::optional<Page> page = PagesOf(m_trailer.document()).Find(m_page);
      // A page that is not found counts as empty, so the search moves on to the one after it.
      m_text = page ? ExtractText(*page, m_options) : PageText();
      m_position = 0;
    }
    if (const std::optional<Span> match = m_pattern->Find(m_text->text, m_position)) {
      // Matches do not overlap: "aa" is found in "aaaa" at 0 and at 2.
      m_position = match->end();
      highlights->Add(HighlightOf(*m_text, m_page, *match));
      return {m_page, OnOneLine(m_text->Utf8(*match)), OnOneLine(m_text->Utf8(WithAmbient(*match))),
              highlights, Outcome::kFound};
    }
  }
  return {0, "", "", highlights, Outcome::kDone};
}

Span TextSearch::WithAmbient(Span match) const {
  const std::vector<ExtractedWord>& words = m_text->words;
  // Signed 64-bit values, since the start may fall below 0 and the end beyond the text until both
  // are clamped.
  int64_t first = int64_t{match.first} - m_before.count, end = int64_t{match.end()} + m_after.count;
  if (m_before.in_words) {
    const auto word =
        std::ranges::partition_point(words, [&](const auto& w) { return w.chars.end() <= match.first; });
    first = words[std::max<int64_t>(word - words.begin() - m_before.count, 0)].chars.first;
  }
  if (m_after.in_words) {
    const auto next =
        std::ranges::partition_point(words, [&](const auto& w) { return w.chars.first < match.end(); });
    end = words[std::min<int64_t>(next - words.begin() + m_after.count, words.size()) - 1].chars.end();
  }
  // Whatever the counts, the result contains the whole match and stays inside the text.
  first = std::clamp<int64_t>(first, 0, match.first);
  end = std::clamp<int64_t>(end, match.end(), m_text->text.size());
  return {static_cast<uint32_t>(first), static_cast<uint32_t>(end - first)};
}

}  // namespace corvex
