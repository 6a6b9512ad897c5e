#pragma once

#include <functional>

#include "base/mupdf.h"
#include "render/displaylist.h"
#include "render/layerfilter.h"
#include "render/watchdog.h"

namespace corvex {

class Annot;

// Runs MuPDF's interpreter over a page's objects. It never has MuPDF load the page, which would invent
// appearances, edit the document and remember what it found.
class Recorder {
 public:
  Recorder(const Page& page, const ListOptions& options, const LayerContext& layers, CancelFlag cancel);

  DisplayList Record();

 private:
  class Survey;

  std::shared_ptr<fz_display_list> RecordPart(const std::function<void(Survey&)>& draw);
  // Plays the content again into a list whose unbounded soft masks have areas (DisplayList::m_boundedMasks).
  void BoundMasks();
  // The default colour spaces come from `resources`, which may be null.
  void Interpret(Survey& survey, Document& document, const Matrix& matrix, bool optional, pdf_obj* resources,
                 const std::function<void(pdf_processor*)>& run);
  void DrawContent(Survey& survey);
  bool IsShown(const Annot& annot) const;
  void DrawAnnotation(Survey& survey, const Annot& annot);
  pdf_obj* resources() const { return m_resources ? m_resources.raw() : nullptr; }

  const Page& m_page;
  const ListOptions& m_options;
  CancelFlag m_cancel;
  pdf_document* m_document;
  Obj m_resources;
  Watchdog m_watchdog;
  DisplayList m_list;
  LayerFilter m_layerFilter;
};

}  // namespace corvex
