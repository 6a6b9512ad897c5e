#pragma once

#include <string>

#include "base/geometry.h"
#include "base/resource.h"

namespace corvex {

// A stretch of a page's extracted text, and where it lies in default user space.
struct Highlight {
  int page = 0;
  int index = 0, length = 0;
  std::vector<Quad> quads;
};

// A set of highlights of no document in particular, and a walk through it. The text form is in docs/pages.md.
class Highlights final : public Resource {
 public:
  static std::vector<Highlight> Parse(std::string_view text);
  std::string ToText() const;

  // By page and then by index. One that is there already is not added again.
  const std::vector<Highlight>& items() const { return m_items; }
  void Add(Highlight highlight);
  void AddAll(std::vector<Highlight> highlights);
  void Clear();

  // Walks those on the first `page_count` pages. Changing the set ends the walk.
  void Begin(int page_count);
  bool HasNext() const;
  void Next();
  const Highlight& Current() const;
  // Lasts until the walk moves on.
  Resource& CurrentRange();

 private:
  void MoveTo(size_t position);

  std::vector<Highlight> m_items;
  size_t m_position = SIZE_MAX;
  int m_pageCount = 0;
  std::shared_ptr<Resource> m_range;
};

}  // namespace corvex
