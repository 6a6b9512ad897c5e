/*
 * Offers the C entry points for redaction: creating, copying and destroying redactions, creating
 * and destroying an appearance, and applying both to a document. Nearly all the work lies
 * elsewhere; a function hands Serve or ServeDestroy a C++ callable or type with the raw arguments.
 * A caller builds the redactions and the appearance first, since the redacting call takes both.
 */
#include "corvex/redactor.h"
#include "edit/redactor.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

// Keeps the first three components and converts nothing: {0.2, 0.4, 0.6, 0} becomes {0.2, 0.4,
// 0.6}.
Color Rgb(const Color& color) {
  return {{color[0], color[1], color[2]}};
}

// Arguments arrive by position from the C function below, so both parameter lists must keep the
// same order. Several neighbours share a type, and swapping two of them would still compile.
std::shared_ptr<RedactionAppearance> CreateAppearance(bool overlay, const Color& positive,
                                                      const Color& negative, bool border, bool use_text,
                                                      const std::optional<Font>& font, double min_size,
                                                      double max_size, const Color& text, int horizontal,
                                                      int vertical, bool show_content, const Color& content) {
  auto appearance = std::make_shared<RedactionAppearance>();
  appearance->overlay = overlay;
  appearance->positive_color = Rgb(positive);
  appearance->negative_color = Rgb(negative);
  appearance->border = border;
  appearance->use_text = use_text;
  // Without a font, the appearance holds a default-constructed one.
  appearance->font = font.value_or(Font());
  appearance->min_font_size = min_size;
  appearance->max_font_size = max_size;
  appearance->text_color = Rgb(text);
  appearance->alignment = {horizontal, vertical};
  appearance->show_content = show_content;
  appearance->content_color = Rgb(content);
  return appearance;
}

void RedactDocument(Document& document, const std::vector<Redaction>& redactions,
                    const RedactionAppearance& appearance, bool negative_spans_document,
                    bool page_coordinates) {
  // The two flags fill an options aggregate by position, so their order matters here too.
  Redact(document, redactions, appearance, {negative_spans_document, page_coordinates});
}

}  // namespace

VLM_Exception VLM_Redactor_RedactionCreate(int32_t page_num, const VLM_Rect* bbox, VLM_Bool negative,
                                           VLM_UString text, VLM_Redaction* result) {
  // The types after Redaction name the constructor arguments into which the C values are turned.
  return Serve(result, Make<Redaction, int, Rect, bool, std::string>, page_num, bbox, negative, text);
}

VLM_Exception VLM_Redactor_RedactionDestroy(VLM_Redaction redaction) {
  return ServeDestroy<Redaction>(redaction);
}

VLM_Exception VLM_Redactor_RedactionCopy(VLM_Redaction other, VLM_Redaction* result) {
  // The copy is an object of its own, with a handle to be destroyed separately.
  return Serve(result, Make<Redaction, const Redaction&>, other);
}

VLM_Exception VLM_RedactionAppearanceCreate(
    VLM_Bool redaction_overlay, const VLM_ColorPt* positive_overlay_color,
    const VLM_ColorPt* negative_overlay_color, VLM_Bool border, VLM_Bool use_overlay_text, VLM_Font font,
    double min_font_size, double max_font_size, const VLM_ColorPt* text_color, int32_t horiz_text_alignment,
    int32_t vert_text_alignment, VLM_Bool show_redacted_content_regions,
    const VLM_ColorPt* redacted_content_color, VLM_RedactionAppearance* result) {
  return Serve(result, CreateAppearance, redaction_overlay, positive_overlay_color, negative_overlay_color,
               border, use_overlay_text, font, min_font_size, max_font_size, text_color, horiz_text_alignment,
               vert_text_alignment, show_redacted_content_regions, redacted_content_color);
}

VLM_Exception VLM_RedactionAppearanceDestroy(VLM_RedactionAppearance appearance) {
  return ServeDestroy<RedactionAppearance>(appearance);
}

VLM_Exception VLM_RedactorRedact(VLM_PDFDoc doc, VLM_RedactionList redactions,
                                 VLM_RedactionAppearance appearance, VLM_Bool ext_neg_mode,
                                 VLM_Bool page_coord_sys) {
  // There is no result to hand out: the document itself is changed.
  return Serve(RedactDocument, doc, redactions, appearance, ext_neg_mode, page_coord_sys);
}
