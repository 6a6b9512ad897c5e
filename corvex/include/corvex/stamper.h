// Stamps text, an image or a page onto pages. The codes are those of docs/editing.md.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_Stamper);

VLM_Exception VLM_StamperCreate(int32_t size_type, double a, double b, VLM_Stamper* result);
VLM_Exception VLM_StamperDestroy(VLM_Stamper stamp);
VLM_Exception VLM_StamperStampImage(VLM_Stamper stamp, VLM_PDFDoc dest_doc, VLM_Image img,
                                    VLM_PageSet dest_pages);
VLM_Exception VLM_StamperStampPage(VLM_Stamper stamp, VLM_PDFDoc dest_doc, VLM_Page page,
                                   VLM_PageSet dest_pages);
VLM_Exception VLM_StamperStampText(VLM_Stamper stamp, VLM_PDFDoc dest_doc, VLM_UString txt,
                                   VLM_PageSet dest_pages);
VLM_Exception VLM_StamperSetFont(VLM_Stamper stamp, VLM_Font font);
VLM_Exception VLM_StamperSetFontColor(VLM_Stamper stamp, const VLM_ColorPt* font_color);
VLM_Exception VLM_StamperSetTextAlignment(VLM_Stamper stamp, int32_t text_alignment);
VLM_Exception VLM_StamperSetOpacity(VLM_Stamper stamp, double opacity);
VLM_Exception VLM_StamperSetRotation(VLM_Stamper stamp, double rotation);
VLM_Exception VLM_StamperSetAsBackground(VLM_Stamper stamp, VLM_Bool background);
VLM_Exception VLM_StamperSetAsAnnotation(VLM_Stamper stamp, VLM_Bool annotation);
VLM_Exception VLM_StamperShowsOnScreen(VLM_Stamper stamp, VLM_Bool on_screen);
VLM_Exception VLM_StamperShowsOnPrint(VLM_Stamper stamp, VLM_Bool on_print);
VLM_Exception VLM_StamperSetAlignment(VLM_Stamper stamp, int32_t horizontal_alignment,
                                      int32_t vertical_alignment);
VLM_Exception VLM_StamperSetPosition(VLM_Stamper stamp, double horizontal_distance, double vertical_distance,
                                     VLM_Bool use_percentage);
VLM_Exception VLM_StamperSetSize(VLM_Stamper stamp, int32_t size_type, double a, double b);
VLM_Exception VLM_StamperDeleteStamps(VLM_PDFDoc doc, VLM_PageSet page_set);
VLM_Exception VLM_StamperHasStamps(VLM_PDFDoc doc, VLM_PageSet page_set, VLM_Bool* result);

VLM_END_DECLS
