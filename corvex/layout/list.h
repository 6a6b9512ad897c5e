#pragma once

#include "layout/node.h"

namespace corvex::flow {

// The first six are the styles of page labels.
enum class NumberFormat {
  kDecimal,
  kUpperRoman,
  kLowerRoman,
  kUpperLetters,
  kLowerLetters,
  kNone,
  kDisc,
  kCircle,
  kSquare,
  kLast = kSquare,
};

struct Numbering {
  bool Counts() const { return format < NumberFormat::kNone; }
  // Without the suffix.
  std::string Spell(int64_t number) const;

  NumberFormat format = NumberFormat::kDecimal;
  std::string suffix = ".";
  // Whether the numbers of the enclosing items come first: "2.1."
  bool cascade = false;
};

// Its children are items.
class List final : public Node {
 public:
  explicit List(Node* parent);

  // 0 for a list that is in no other.
  int level() const { return m_level; }
  // From 1; a list shares it with the one that it continues.
  int Identifier() const;

  Numbering numbering() const { return m_numbering.value_or(Numbering()); }
  void SetNumbering(NumberFormat format, std::string_view suffix, bool cascade);
  int start() const { return m_start; }
  void SetStart(int number);
  // Counts on from the last list of this level that was made before it, if there is one.
  void Continue();
  const List* continued() const { return m_continued; }

 private:
  size_t m_serial;
  int m_level;
  int m_start = 1;
  std::optional<Numbering> m_numbering;
  const List* m_continued = nullptr;
};

// Its children are paragraphs and lists.
struct ListItem final : Node {
  using Node::Node;

  const List& list() const { return static_cast<const List&>(*parent()); }
};

}  // namespace corvex::flow
