// The links, outline and title of a document, as other formats can take them over.
#pragma once

#include <functional>

#include "pdf/page.h"

namespace corvex {

// It leads to an address or to a page of its document.
struct PageLink {
  Rect box;  // On the page as it is shown, from its upper left corner.
  std::string uri;
  int page = 0;
};

// The address of a page of the document; empty where a link cannot lead to it.
using PageAddress = std::function<std::string(int page)>;

inline std::string AddressOf(const PageLink& link, const PageAddress& address) {
  return link.page && address ? address(link.page) : link.uri;
}

// Without those that would run a script or open a file.
std::vector<PageLink> LinksOf(const Page& page);

struct OutlineEntry {
  std::string title;
  int level, page;
};

// The items that lead to a page, in reading order; the top level is 1.
std::vector<OutlineEntry> OutlineOf(Document& document);
// "Untitled" for lack of one.
std::string TitleOf(Document& document);

}  // namespace corvex
