// Takes the content of regions out of a document for good; see docs/editing.md.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_Redaction);
VLM_DECLARE_HANDLE(VLM_RedactionAppearance);
VLM_DECLARE_LIST(VLM_RedactionList, VLM_Redaction);

VLM_Exception VLM_Redactor_RedactionCreate(int32_t page_num, const VLM_Rect* bbox, VLM_Bool negative,
                                           VLM_UString text, VLM_Redaction* result);
VLM_Exception VLM_Redactor_RedactionDestroy(VLM_Redaction redaction);
VLM_Exception VLM_Redactor_RedactionCopy(VLM_Redaction other, VLM_Redaction* result);

// The font may be null.
VLM_Exception VLM_RedactionAppearanceCreate(
    VLM_Bool redaction_overlay, const VLM_ColorPt* positive_overlay_color,
    const VLM_ColorPt* negative_overlay_color, VLM_Bool border, VLM_Bool use_overlay_text, VLM_Font font,
    double min_font_size, double max_font_size, const VLM_ColorPt* text_color, int32_t horiz_text_alignment,
    int32_t vert_text_alignment, VLM_Bool show_redacted_content_regions,
    const VLM_ColorPt* redacted_content_color, VLM_RedactionAppearance* result);
VLM_Exception VLM_RedactionAppearanceDestroy(VLM_RedactionAppearance appearance);

VLM_Exception VLM_RedactorRedact(VLM_PDFDoc doc, VLM_RedactionList redactions,
                                 VLM_RedactionAppearance appearance, VLM_Bool ext_neg_mode,
                                 VLM_Bool page_coord_sys);

VLM_END_DECLS
