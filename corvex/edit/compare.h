// Comparing two versions of a page or a document; docs/compare.md has the options.
#pragma once

#include "pdf/page.h"
#include "sdf/options.h"

namespace corvex {

// These give the number of places at which the texts differ.
int HighlightTextDiff(const std::vector<Page>& before, const std::vector<Page>& after,
                      const Options& options);
// Appends marked copies by turns, so that the two versions of a page face each other.
int AppendTextDiff(Document& target, const std::vector<Page>& before, const std::vector<Page>& after,
                   const Options& options);

void AppendVisualDiff(Document& target, const Page& before, const Page& after, const Options& options);

}  // namespace corvex
