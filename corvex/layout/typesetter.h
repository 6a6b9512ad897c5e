#pragma once

#include <tuple>
#include <unordered_map>

#include "graphics/textlayout.h"
#include "layout/box.h"

namespace corvex::flow {

class Paragraph;
class Table;
struct ListItem;

// The strip of the pages in which something is set.
struct Column {
  double width() const { return right - left; }
  // The insets give way where they would leave no room.
  Column Narrowed(double left_inset, double right_inset) const;

  double left = 0, right = 0;
  // The most height that one page offers in it.
  double page_height = 0;
  // For content that has no alignment of its own.
  std::optional<TextAlign> align;
};

// The number or bullet of a list item.
struct Label {
  TextLine line;
  TextStyle style;
  double left = 0;
};

// Turns nodes into boxes, with the fonts of one document.
class Typesetter {
 public:
  Typesetter(Document& document, const Inventory& inventory);

  // The paragraphs, lists and tables in `parent`, but for the first `skipped`.
  Boxes SetBlocks(const Node& parent, const Column& column, size_t skipped = 0);
  TextSpan SpanOf(std::string text, const TextStyle& style);

 private:
  void SetList(const List& list, const Column& column, Boxes& boxes);
  void SetItem(const ListItem& item, Label label, double indent, const Column& column, Boxes& boxes);
  Label LabelOf(const ListItem& item);
  std::string NumberOf(const ListItem& item) const;

  Document& m_document;
  std::map<std::tuple<std::string, bool, bool>, Font> m_fonts;
  std::unordered_map<const List*, int64_t> m_firstNumbers;
};

// The label stands beside the first line.
std::unique_ptr<Box> SetParagraph(Typesetter& typesetter, const Paragraph& paragraph, const Column& column,
                                  std::optional<Label> label = {});
// On a line of its own.
std::unique_ptr<Box> SetAlone(Label label);
std::unique_ptr<Box> SetTable(Typesetter& typesetter, const Table& table, const Column& column);

}  // namespace corvex::flow
