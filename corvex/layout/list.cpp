/*
 * Spells the numbers of lists and links a list to the earlier one that it counts on from. Each
 * list enters itself in the inventory as it is made, and Continue searches that order backwards.
 */
#include "layout/list.h"

#include "base/error.h"
#include "pdf/pagelabel.h"

namespace corvex::flow {
namespace {

// Each item repeats the suffix, and numerals and letters grow with the number.
constexpr size_t kMaxSuffixLength = 100;
constexpr int64_t kMaxSpelled = 3999;

int LevelWithin(const Node* parent) {
  const auto* item = dynamic_cast<const ListItem*>(parent);
  return item ? item->list().level() + 1 : 0;
}

}  // namespace

std::string Numbering::Spell(int64_t number) const {
  if (format == NumberFormat::kDisc) return "•";
  if (format == NumberFormat::kCircle) return "◦";
  if (format == NumberFormat::kSquare) return "▪";
  if (Counts() && number > kMaxSpelled) return std::to_string(number);
  // The cast relies on both enums having the same order.
  return PageLabel::Spell(number, static_cast<PageLabel::Style>(format));
}

// The serial is read before the list is added, which makes it the list's own index in the
// inventory.
List::List(Node* parent) : Node(parent), m_serial(inventory().lists.size()), m_level(LevelWithin(parent)) {
  inventory().lists.push_back(this);
}

int List::Identifier() const {
  const List* first = this;
  while (first->m_continued) first = first->m_continued;
  return first->m_serial + 1;
}

void List::SetNumbering(NumberFormat format, std::string_view suffix, bool cascade) {
  Require(suffix.size() <= kMaxSuffixLength, "The suffix is too long");
  m_numbering = {format, std::string(suffix), cascade};
}

void List::SetStart(int number) {
  m_start = number;
  m_continued = nullptr;
}

void List::Continue() {
  // Only earlier lists are searched, so the links that Identifier follows cannot form a ring.
  for (size_t i = m_serial; i-- > 0 && !m_continued;) {
    if (const List* earlier = inventory().lists[i]; earlier->m_level == m_level) m_continued = earlier;
  }
  // Numbering set before this call is kept.
  if (m_continued && !m_numbering) m_numbering = m_continued->m_numbering;
}

}  // namespace corvex::flow
