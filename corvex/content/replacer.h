#pragma once

#include "content/resources.h"
#include "pdf/page.h"

namespace corvex {

// Fills in a template page. What it replaces is taken out of the content, not covered.
// Regions are in default user space.
class ContentReplacer {
 public:
  void Hold() const { m_sources.Hold(); }

  // The image takes the place of the one that covers the region best, or fills the region if none does.
  void AddImage(const Rect& region, const Obj& image);
  // The text is wrapped in the region, in the style of the text that was there, and shrinks until it fits.
  void AddText(const Rect& region, std::string text);
  // `name` stands in the page between the two delimiters. The rest of its line moves along.
  void AddString(std::string name, std::string text);
  void SetDelimiters(std::string start, std::string end);

  void Process(const Page& page) const;

 private:
  std::vector<std::pair<Rect, Obj>> m_images;
  std::vector<std::pair<Rect, std::string>> m_texts;
  std::map<std::string, std::string> m_strings;
  std::string m_start = "[", m_end = "]";
  DocumentSet m_sources;
};

}  // namespace corvex
