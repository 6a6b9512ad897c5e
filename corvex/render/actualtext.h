#pragma once

#include <optional>
#include <string>
#include <vector>

namespace corvex {

// The replacement texts of a page (ISO 32000-1, 14.9.4). MuPDF's lists have no place for them, only for the
// short name of the layer that it makes of each marked sequence, so that name stands for the text.
class ActualTexts {
 public:
  // The layer's name; none once the page has had more than its share.
  std::optional<std::string> Add(std::string_view text);
  // Null for an ordinary layer.
  const std::string* Find(std::string_view layer_name) const;

  size_t bytes() const { return m_bytes; }

 private:
  std::vector<std::string> m_texts;
  size_t m_bytes = 0;
};

}  // namespace corvex
