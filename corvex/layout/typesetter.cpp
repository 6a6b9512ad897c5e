#include "layout/typesetter.h"

#include "layout/list.h"
#include "layout/paragraph.h"
#include "layout/table.h"

namespace corvex::flow {
namespace {

constexpr double kLeastWidth = 12;
constexpr double kListIndent = 24;
constexpr double kLabelGap = 6;

const Paragraph* FirstParagraphOf(const ListItem& item) {
  return item.size() == 0 ? nullptr : dynamic_cast<const Paragraph*>(item.children().front().get());
}

bool RunsRightToLeft(const ListItem& item) {
  const Paragraph* first = FirstParagraphOf(item);
  return first && first->right_to_left;
}

}  // namespace

Column Column::Narrowed(double left_inset, double right_inset) const {
  const double wanted = left_inset + right_inset, spare = std::max(0.0, width() - kLeastWidth);
  const double share = wanted > spare ? spare / wanted : 1;
  return {left + left_inset * share, right - right_inset * share, page_height, align};
}

Typesetter::Typesetter(Document& document, const Inventory& inventory) : m_document(document) {
  for (const List* list : inventory.lists) {
    const List* before = list->continued();
    m_firstNumbers[list] = before ? m_firstNumbers.at(before) + std::ssize(*before) : list->start();
  }
}

Boxes Typesetter::SetBlocks(const Node& parent, const Column& column, size_t skipped) {
  Boxes boxes;
  for (const auto& child : std::span(parent.children()).subspan(skipped)) {
    if (const auto* paragraph = dynamic_cast<const Paragraph*>(child.get())) {
      boxes.push_back(SetParagraph(*this, *paragraph, column));
    } else if (const auto* table = dynamic_cast<const Table*>(child.get())) {
      boxes.push_back(SetTable(*this, *table, column));
    } else {
      SetList(dynamic_cast<const List&>(*child), column, boxes);
    }
  }
  return boxes;
}

TextSpan Typesetter::SpanOf(std::string text, const TextStyle& style) {
  Font& font = m_fonts[{style.face, style.bold, style.italic}];
  if (!font.obj()) font = Font::Named(m_document, style.face, style.bold, style.italic);
  return {std::move(text), font, style.size};
}

void Typesetter::SetList(const List& list, const Column& column, Boxes& boxes) {
  const auto item = [&](size_t index) -> auto& {
    return static_cast<const ListItem&>(*list.children()[index]);
  };
  std::vector<Label> labels;
  double indent = kListIndent;
  for (size_t i = 0; i < list.size(); ++i) {
    labels.push_back(LabelOf(item(i)));
    indent = std::max(indent, labels.back().line.width + kLabelGap);
  }
  for (size_t i = 0; i < list.size(); ++i) SetItem(item(i), std::move(labels[i]), indent, column, boxes);
}

void Typesetter::SetItem(const ListItem& item, Label label, double indent, const Column& column,
                         Boxes& boxes) {
  const bool mirrored = RunsRightToLeft(item);
  const Column within = mirrored ? column.Narrowed(0, indent) : column.Narrowed(indent, 0);
  label.left = mirrored ? within.right + kLabelGap : within.left - kLabelGap - label.line.width;

  const Paragraph* first = FirstParagraphOf(item);
  boxes.push_back(first ? SetParagraph(*this, *first, within, std::move(label)) : SetAlone(std::move(label)));
  std::ranges::move(SetBlocks(item, within, first ? 1 : 0), std::back_inserter(boxes));
}

Label Typesetter::LabelOf(const ListItem& item) {
  const Numbering numbering = item.list().numbering();
  std::string text = NumberOf(item) + numbering.suffix;
  if (numbering.cascade && numbering.Counts()) {
    for (const ListItem* outer = &item; (outer = dynamic_cast<const ListItem*>(outer->list().parent()));) {
      if (outer->list().numbering().Counts()) text = Concat(NumberOf(*outer), '.', text);
    }
  }
  const TextStyle style = item.Style();
  TextLayout layout = LayOutText({SpanOf(text, style)}, {.right_to_left = RunsRightToLeft(item)});
  return {std::move(layout.lines.front()), style};
}

std::string Typesetter::NumberOf(const ListItem& item) const {
  return item.list().numbering().Spell(m_firstNumbers.at(&item.list()) + static_cast<int64_t>(item.index()));
}

}  // namespace corvex::flow
