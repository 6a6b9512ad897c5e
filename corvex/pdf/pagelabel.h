#pragma once

#include "sdf/obj.h"

namespace corvex {

// The numbering of a range of pages (ISO 32000-1, 12.4.2). Pages count from 1.
class PageLabel {
 public:
  enum class Style { kDecimal, kUpperRoman, kLowerRoman, kUpperLetters, kLowerLetters, kNone, kLast = kNone };

  PageLabel() = default;
  // A `first_page` below 1 takes the range from the document, if the label has a place in it.
  PageLabel(Obj dict, int first_page, int last_page);

  // A label that has no place yet.
  static PageLabel Create(Document& document, Style style, std::string_view prefix, int start);
  // The one whose range holds the page; invalid if there is none.
  static PageLabel Of(Document& document, int page);
  // Lets a range begin at the page.
  static void Place(Document& document, int page, const PageLabel& label);
  // Ends the range that begins at the page, whose pages join the range before.
  static void Remove(Document& document, int page);

  // In digits where the style has no way to write it.
  static std::string Spell(int64_t number, Style style);

  bool IsValid() const { return m_dict.IsDict(); }
  const Obj& obj() const { return m_dict; }
  int first_page() const { return m_firstPage; }
  int last_page() const { return m_lastPage; }
  // The same numbering of the same pages.
  bool operator==(const PageLabel& other) const;

  Style GetStyle() const;
  void SetStyle(Style style);
  std::string GetPrefix() const;
  void SetPrefix(std::string_view prefix);
  int GetStart() const;
  void SetStart(int start);
  // What the page is called: "A-iv". A label without a place counts from the first page.
  std::string Title(int page) const;

 private:
  const Obj& Valid() const;

  Obj m_dict;
  int m_firstPage = 0, m_lastPage = 0;
};

}  // namespace corvex
