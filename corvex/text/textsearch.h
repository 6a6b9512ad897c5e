#pragma once

#include "pdf/highlights.h"
#include "text/extraction.h"
#include "text/pattern.h"

namespace corvex {

class TextSearch final : public Resource {
 public:
  enum class Outcome { kDone, kFound };
  // How much text goes with a match on one side.
  struct Ambient {
    int count = 40;
    bool in_words = false;
  };
  // The page, the text found, the same with its surroundings, and where it is.
  using Result = std::tuple<int, std::string, std::string, std::shared_ptr<Highlights>, Outcome>;

  void Hold() const override { m_trailer.Hold(); }

  // A page number below 1 stands for the first or the last page. False for an unusable pattern or range.
  bool Begin(Document& document, std::string_view pattern, uint32_t mode, int start_page, int end_page);
  // The search goes on from where it stands. False, and no change, for an unusable pattern.
  bool SetPattern(std::string_view pattern);
  void SetMode(uint32_t mode);
  uint32_t mode() const { return m_mode; }
  // The page of the last match or the one about to be searched; -1 when there is none left.
  int CurrentPage() const { return m_page <= m_lastPage ? m_page : -1; }

  void SetRightToLeft(bool right_to_left) { m_options.right_to_left = right_to_left; }
  void SetLayers(const LayerContext* layers) { m_options.SetLayers(layers); }
  void SetBefore(Ambient ambient);
  void SetAfter(Ambient ambient);

  Result Run();

 private:
  Span WithAmbient(Span match) const;

  Obj m_trailer;
  ExtractionOptions m_options;
  std::string m_source;
  uint32_t m_mode = 0;
  std::optional<SearchPattern> m_pattern;
  Ambient m_before, m_after;

  int m_page = 1, m_lastPage = 0;
  std::optional<PageText> m_text;  // Of m_page.
  size_t m_position = 0;
};

}  // namespace corvex
