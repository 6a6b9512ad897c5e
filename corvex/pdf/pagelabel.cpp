/*
 * Reads and edits the page labels in the catalog's number tree, where each dictionary is keyed by
 * the index, from 0, of the first page it numbers. A label's end is stored nowhere: Ranges works
 * it out from the next key, and the other lookups go through Ranges. A PageLabel therefore carries
 * a range that was true when it was read, and later changes to the pages or labels do not reach
 * it.
 */
#include "pdf/pagelabel.h"

#include "pdf/pagetree.h"
#include "sdf/entry.h"
#include "sdf/import.h"
#include "sdf/tree.h"

namespace corvex {
namespace {

using Style = PageLabel::Style;

constexpr const char* kPageLabels = "PageLabels";
constexpr EnumEntry<Style, 5> kStyle{"S", {"D", "R", "r", "A", "a"}, Style::kNone};
// Roman numerals and letters grow with the number itself, so larger ones are written in digits.
constexpr int64_t kMaxSpelled = 100'000;

NumberTree LabelsOf(Document& document) {
  return NumberTree(document.Catalog()[kPageLabels]);
}

std::vector<PageLabel> Ranges(Document& document) {
  const int page_count = PagesOf(document).Count();
  auto items = LabelsOf(document).Items();
  // Entries beyond the document's pages are passed over, so that the last range ends at the last
  // page.
  std::erase_if(items, [&](const auto& item) { return item.key < 0 || item.key >= page_count; });
  std::vector<PageLabel> ranges;
  // The next key, counted from 0, equals the last page of this range, counted from 1. Keys 0 and 4
  // in ten pages give 1 to 4 and 5 to 10.
  for (size_t i = 0; i < items.size(); ++i)
    ranges.emplace_back(items[i].value, items[i].key + 1,
                        i + 1 < items.size() ? items[i + 1].key : page_count);
  return ranges;
}

// The tree has to cover the first page. This numbers it as if there were no labels.
void FillFirstRange(const NumberTree& labels) {
  if (!labels.Get(0)) labels.Put(0, Dict{{"S", Name("D")}});
}

// Matches what FillFirstRange writes. Labels from Create are indirect, which tells them from a
// filler even with the same style.
bool IsFiller(const NumberTree::Item& item) {
  return item.key == 0 && !item.value.IsIndirect() && item.value.size() == 1 && item.value["S"].IsName("D");
}

std::string Roman(int64_t number) {
  // Largest first, with the subtractive pairs as numerals of their own, so repeated subtraction is
  // enough: 1994 gives M, CM, XC, IV.
  constexpr std::pair<int, const char*> kNumerals[] = {
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  std::string text;
  for (const auto& [value, numeral] : kNumerals) {
    for (; number >= value; number -= value) text += numeral;
  }
  return text;
}

}  // namespace

std::string PageLabel::Spell(int64_t number, Style style) {
  if (style == Style::kNone) return {};
  if (style == Style::kDecimal || number < 1 || number > kMaxSpelled) return std::to_string(number);
  const bool is_roman = style == Style::kUpperRoman || style == Style::kLowerRoman;
  // Letters repeat instead of counting on: 26 is "Z", 27 is "AA" and 28 is "BB", from (28 + 25) /
  // 26 = 2 letters at offset 27 % 26 = 1.
  std::string text = is_roman ? Roman(number) : std::string((number + 25) / 26, 'A' + (number - 1) % 26);
  if (style == Style::kLowerRoman || style == Style::kLowerLetters) {
    for (char& letter : text) letter += 'a' - 'A';
  }
  return text;
}

PageLabel::PageLabel(Obj dict, int first_page, int last_page)
    : m_dict(std::move(dict)), m_firstPage(first_page), m_lastPage(last_page) {
  // A label made from a dictionary alone finds its range here. Ranges passes first pages from 1
  // up, so its labels return at once and the two do not call each other endlessly.
  if (first_page >= 1 || !IsValid()) return;
  const std::vector<PageLabel> ranges = Ranges(m_dict.document());
  if (const auto found = std::ranges::find(ranges, m_dict, &PageLabel::obj); found != ranges.end())
    *this = *found;
}

PageLabel PageLabel::Create(Document& document, Style style, std::string_view prefix, int start) {
  PageLabel label;
  // The setters need a dictionary to write to. It becomes an indirect object only after they have
  // accepted the values, so a refused start adds none.
  label.m_dict = document.NewDirect(Dict{});
  label.SetStyle(style);
  label.SetPrefix(prefix);
  label.SetStart(start == 0 ? 1 : start);
  label.m_dict = document.NewIndirect(label.m_dict);
  return label;
}

PageLabel PageLabel::Of(Document& document, int page) {
  for (const PageLabel& range : Ranges(document)) {
    if (page >= range.m_firstPage && page <= range.m_lastPage) return range;
  }
  // Pages before the first key, or past the last page, have no label.
  return {};
}

void PageLabel::Place(Document& document, int page, const PageLabel& label) {
  PagesOf(document).Get(page);
  // Checked before the tree is made, so an invalid label does not leave an empty tree in the
  // catalog.
  const Obj& dict = label.Valid();
  const NumberTree labels = EnsureNumberTree(document.Catalog(), kPageLabels);
  labels.Put(page - 1, InDocument(document, dict));
  FillFirstRange(labels);
}

void PageLabel::Remove(Document& document, int page) {
  Require(page >= 1, "There is no page ", page);
  const NumberTree labels = LabelsOf(document);
  // Only a label that begins at this page is removed; a page further on in a range changes
  // nothing.
  if (!labels.Erase(page - 1)) return;
  // Also true when no entries are left. Otherwise the first page may have lost its label and is
  // numbered plainly again.
  if (std::ranges::all_of(labels.Items(), IsFiller)) return document.Catalog().Erase(kPageLabels);
  FillFirstRange(labels);
}

const Obj& PageLabel::Valid() const {
  Require(IsValid(), "The page label is not valid");
  return m_dict;
}

bool PageLabel::operator==(const PageLabel& other) const {
  // Two invalid labels are equal, and the getters below would fail on them.
  if (!IsValid() || !other.IsValid()) return IsValid() == other.IsValid();
  return m_firstPage == other.m_firstPage && m_lastPage == other.m_lastPage &&
         GetStyle() == other.GetStyle() && GetPrefix() == other.GetPrefix() && GetStart() == other.GetStart();
}

Style PageLabel::GetStyle() const {
  return kStyle.Get(Valid());
}

void PageLabel::SetStyle(Style style) {
  style == Style::kNone ? Valid().Erase("S") : kStyle.Set(Valid(), style);
}

std::string PageLabel::GetPrefix() const {
  return Valid()["P"].AsText();
}

void PageLabel::SetPrefix(std::string_view prefix) {
  Valid().Put("P", prefix.empty() ? Value(Obj()) : Text(prefix));
}

int PageLabel::GetStart() const {
  return std::max(1, Valid()["St"].AsInt());
}

void PageLabel::SetStart(int start) {
  Require(start >= 1, "The numbering of pages cannot start below 1");
  Valid().Put("St", start);
}

std::string PageLabel::Title(int page) const {
  // A label without a range is counted as if it began at page 1.
  const int first = std::max(1, m_firstPage);
  Require(page >= first, "Page ", page, " lies before the label's range");
  // With prefix "A-", start 3 and first page 5, page 6 gets 3 + 6 - 5 = 4, so "A-4" in decimal
  // style. The sum is taken in 64 bits, as a start near the top of int would overflow.
  return GetPrefix() + Spell(int64_t{GetStart()} + page - first, GetStyle());
}

}  // namespace corvex
