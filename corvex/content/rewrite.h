// Changes some elements of existing content, and keeps all others exactly in place:
//
//   RewritePage(page, [](Element& element, ElementWriter&) { return element.IsImage() ? Edit::kRemove :
//   Edit::kKeep; });
#pragma once

#include "content/elementreader.h"
#include "content/elementwriter.h"

namespace corvex {

enum class Edit {
  // The element is as it was. The elements of a form are visited next.
  kKeep,
  // The same, but a form is not looked into.
  kKeepWhole,
  // The element is written as the editor left it.
  kChange,
  // The same, and the elements of a form are visited next.
  kChangeAndEnter,
  // The element is left out; the editor may have written others in its place.
  kRemove,
};

// Gets the elements in the order of ElementReader::ForEach, and the writer of the content that each lies in.
using Editor = std::function<Edit(Element&, ElementWriter&)>;

// Returns whether anything changed, and leaves the content alone if not. Resources that are no longer
// used are dropped. A form within, which other content may share, is replaced by a changed copy.
bool RewritePage(const Page& page, const Editor& editor);

}  // namespace corvex
