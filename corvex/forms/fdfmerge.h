// Brings the field values and annotations of an FDF document into a PDF document.
#pragma once

#include <map>

#include "forms/fdf.h"

namespace corvex {

class Options;

struct MergeOptions {
  static MergeOptions From(const Options& options);

  bool fields = true;
  bool annotations = true;
  // Also removes the markup annotations that the data does not have.
  bool removes = false;
  // By the names under which `apref` elements refer to them.
  std::map<std::string, DocumentPtr> appearance_documents;
};

// An appearance that was named by a reference, and is now that of an annotation of the document.
struct AppearanceChange {
  int old_number, new_number, generation, page_number;
  // The reference led to no appearance, so the annotation has one of its own.
  bool discarded;
};

// What reads the same as before is left untouched. An annotation for a page that the document lacks is an
// error, and nothing changes then; a value for a field that it lacks is passed over.
std::vector<AppearanceChange> MergeFdf(Document& document, const FdfDocument& fdf,
                                       const MergeOptions& options = {});

}  // namespace corvex
