// Takes a document's field values and annotations into an FDF document. The document does not change.
#pragma once

#include "forms/fdf.h"
#include "pdf/page.h"
#include "sdf/import.h"

namespace corvex {

class PageSet;

enum class FdfContent { kFields, kAnnotations, kBoth, kLast = kBoth };

// With pages, their annotations and the fields that have a widget on them.
FdfDocument ExtractFdf(Document& document, FdfContent content, const PageSet* pages = nullptr);

// Its /NM or, where it has none, a name made of its object number and its place.
std::string NameOfAnnotation(const Obj& annot);
// The annotations that FDF data speaks of: no widgets, and no pop-ups that belong to another.
std::vector<Obj> ExchangedAnnotations(const Page& page);

// Gives annotations the form that they have in FDF: pages are indices, and replies go by name.
class AnnotationExporter {
 public:
  AnnotationExporter(Document& source, FdfDocument target);

  // The copy, which is listed in the target with its pop-up.
  Obj Export(const Obj& annot, int page_index);

 private:
  Obj Copy(const Obj& annot, int page_index);

  FdfDocument m_target;
  Importer m_importer;
};

}  // namespace corvex
