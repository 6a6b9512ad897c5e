// Copying pages, from other documents or within one.
//
// A copy has its page's annotations, fields and layers, and what the pages of one call share is copied once;
// fonts, images and layers are shared between calls too.
// Links among those pages lead to the copies; a link to a page that stays behind loses its target.
#pragma once

#include "pdf/page.h"

namespace corvex {

enum class PageExtras { kNone, kBookmarks, kLast = kBookmarks };

// Copies that have no place among the target's pages yet. Bookmarks go to the end of its outline.
std::vector<Page> ImportPages(Document& target, const std::vector<Page>& pages,
                              PageExtras extras = PageExtras::kNone);

// Places copies before the page numbered `before`: first for a number below 1, last for one past the end.
std::vector<Page> InsertPages(Document& target, int64_t before, const std::vector<Page>& pages,
                              PageExtras extras = PageExtras::kNone);

// The same, but the pages leave their document. Within one document they stay the same objects.
void MovePages(Document& target, int64_t before, Document& source, const std::vector<Page>& pages,
               PageExtras extras);

// Places the page itself if it is the target's and has no place yet, and otherwise a copy.
Page PlacePage(Document& target, int64_t before, const Page& page);

}  // namespace corvex
