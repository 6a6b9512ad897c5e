#pragma once

#include <memory>
#include <optional>

#include "base/cancel.h"
#include "pdf/highlights.h"
#include "pdf/layers.h"
#include "pdf/page.h"
#include "text/pagetext.h"

namespace corvex {

class DisplayList;

struct ExtractionOptions {
  enum Flag {
    kWithinCropBox = 1,  // Leaves out what lies outside the crop box.
    kVisibleOnly = 2,    // Leaves out text that is not painted, as over a scan.
    kKeepLigatures = 4,
    kDrawingOrder = 8,  // Does not sort into reading order.
  };

  void SetLayers(const LayerContext* context) {
    layers = context ? std::make_shared<LayerContext>(*context) : nullptr;
  }

  int flags = 0;
  // Only glyphs whose centres lie within.
  std::optional<Rect> clip;
  bool right_to_left = false;
  // With the text that annotations and form fields show.
  bool annotations = false;
  // The document's default states where there is none.
  std::shared_ptr<const LayerContext> layers;
  CancelFlag cancel;
};

PageText ExtractText(const Page& page, const ExtractionOptions& options = {});

// The same in two steps: what it takes from the document, under the document's lock, and then the rest, on
// any thread and without the lock.
struct TextSource {
  std::shared_ptr<const DisplayList> list;
  std::optional<Rect> clip;
  ExtractionOptions options;
};
TextSource TextSourceOf(const Page& page, const ExtractionOptions& options = {});
PageText ExtractText(const TextSource& source);

Highlight HighlightOf(const PageText& text, int page_number, Span chars);

// The font dictionary of that name among the page's resources; missing if there is none.
Obj FindFontByName(const Page& page, std::string_view font_name);

}  // namespace corvex
