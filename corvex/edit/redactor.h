// Takes what lies in some regions out of a document for good. docs/editing.md says what that includes.
#pragma once

#include "base/color.h"
#include "base/resource.h"
#include "edit/alignment.h"

namespace corvex {

struct Redaction : Resource {
  Redaction(int page_number, const Rect& region, bool is_negative, std::string overlay_text)
      : page(page_number), box(region.Normalized()), negative(is_negative), text(std::move(overlay_text)) {}

  int page;
  Rect box;
  // The box is what stays of the page.
  bool negative;
  std::string text;
};

// What is drawn where the content was. The colours are RGB.
struct RedactionAppearance : Resource {
  void Hold() const override { font.Hold(); }

  bool overlay = false;
  Color positive_color, negative_color;
  bool border = false;
  bool use_text = false;
  // Helvetica if there is none.
  Font font;
  // 0 for no limit.
  double min_font_size = 0, max_font_size = 0;
  Color text_color;
  Alignment alignment;
  // Paints a box for each mark that was taken out.
  bool show_content = false;
  Color content_color;
};

struct RedactionScope {
  // If there is any negative redaction, pages that have none lose everything.
  bool negative_spans_document = false;
  // Boxes count from the lower left corner of the page as it is shown, not in default user space.
  bool page_coordinates = false;
};

void Redact(Document& document, const std::vector<Redaction>& redactions,
            const RedactionAppearance& appearance, const RedactionScope& scope);

}  // namespace corvex
