#pragma once

#include <memory>
#include <optional>

#include "text/pagetext.h"

namespace corvex {

// What is searched for: plain words, or a regular expression in Perl's syntax.
class SearchPattern {
 public:
  enum Mode : uint32_t { kCaseSensitive = 1, kWholeWord = 2, kRegularExpression = 4 };

  // Nothing for an empty text or a malformed expression.
  static std::optional<SearchPattern> Compile(std::string_view text, uint32_t mode);

  // The first match that starts at `from` or later. An expression that takes too much work is an error.
  std::optional<Span> Find(std::u16string_view text, size_t from) const;

 private:
  std::shared_ptr<void> m_code;
  bool m_isExpression = false;
};

}  // namespace corvex
