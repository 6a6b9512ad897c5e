/*
 * Keeps replacement texts by number and gives out layer names such as "ActualText-0" that lead
 * back to them.
 */
#include "render/actualtext.h"

#include <charconv>

namespace corvex {
namespace {

constexpr std::string_view kPrefix = "ActualText-";
constexpr size_t kMaxBytes = 1 << 20;

}  // namespace

std::optional<std::string> ActualTexts::Add(std::string_view text) {
  if (m_bytes + text.size() >= kMaxBytes) return std::nullopt;
  // The extra byte makes empty texts count too, which bounds their number.
  m_bytes += text.size() + 1;
  m_texts.emplace_back(text);
  return std::string(kPrefix) + std::to_string(m_texts.size() - 1);
}

const std::string* ActualTexts::Find(std::string_view layer_name) const {
  // A failed parse leaves index at this value, which yields null.
  size_t index = m_texts.size();
  if (layer_name.starts_with(kPrefix))
    std::from_chars(layer_name.data() + kPrefix.size(), layer_name.data() + layer_name.size(), index);
  // The next Add may move the strings and so end this pointer.
  return index < m_texts.size() ? &m_texts[index] : nullptr;
}

}  // namespace corvex
