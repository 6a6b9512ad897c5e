#pragma once

#include <vector>

namespace corvex {

// Page numbers, counted from 1, of no document in particular. A served function takes it as `const PageSet&`.
class PageSet {
 public:
  enum class Parity { kAll, kEven, kOdd, kLast = kOdd };

  static PageSet Of(int first, int last, Parity parity = Parity::kAll);

  void AddPage(int page) { AddRange(page, page); }
  // The ends may come in either order.
  void AddRange(int first, int last, Parity parity = Parity::kAll);

  bool Contains(int page) const;
  // Rising, each once. A page that a document of `page_count` pages does not have is an error.
  std::vector<int> Pages(int page_count) const;
  // The same, but such a page is left out.
  std::vector<int> PagesWithin(int page_count) const;

 private:
  struct Range {
    int first, last, step;
  };

  std::vector<Range> m_ranges;
};

}  // namespace corvex
