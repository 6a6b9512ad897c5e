#pragma once

#include "convert/import/inputfile.h"
#include "pdf/page.h"
#include "sdf/document.h"
#include "sdf/options.h"

namespace corvex {

// What a conversion left out or changed, each thing said once.
class Warnings {
 public:
  template <class... Parts>
  void Add(const Parts&... parts) {
    Note(Concat(parts...));
  }
  size_t size() const { return m_texts.size(); }
  const std::string& At(size_t index) const { return m_texts[CheckedIndex(index, size(), "Warning")]; }

 private:
  void Note(std::string text);

  std::vector<std::string> m_texts;
};

// An input, converted a page at a time. It has at least one.
class PageSource {
 public:
  virtual ~PageSource() = default;

  // From 0 to 1, which it reaches with the last page.
  virtual double Progress() const = 0;
  // A page that has no place yet. All of a source's pages go to one document.
  virtual Page Next(Document& target) = 0;
  // Takes back what it has prepared in the target for pages that will not be asked for.
  virtual void Abandon() {}
  // In place of the above: every page, in a document of their own.
  virtual DocumentPtr All();
};

using PageSourcePtr = std::unique_ptr<PageSource>;

// For a source that knows how many pages it has.
class CountedPages : public PageSource {
 public:
  double Progress() const final { return static_cast<double>(m_next) / m_count; }
  Page Next(Document& target) final { return Make(target, m_next++); }

 protected:
  void SetCount(int count);
  int next() const { return m_next; }
  virtual Page Make(Document& target, int index) = 0;

 private:
  int m_count = 1, m_next = 0;
};

// For a format that can only be converted at one go.
PageSourcePtr PagesFrom(DocumentPtr document);

// The options "PageWidth" and "PageHeight" as a media box.
Rect ChosenPaper(const Options& options, const Rect& fallback);

}  // namespace corvex
