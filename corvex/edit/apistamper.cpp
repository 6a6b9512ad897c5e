/*
 * Offers the C entry points for stamping images, pages or text onto the pages of a document, and
 * for finding or deleting stamps. Settings live in the Stamper behind the handle, so a caller
 * creates it, sets it up, stamps with it and destroys it last. Setters go either through a method
 * of Stamper or straight to a field by way of Assign.
 */
#include "base/setters.h"
#include "corvex/stamper.h"
#include "edit/stamper.h"
#include "sdf/serve.h"

using namespace corvex;

VLM_Exception VLM_StamperCreate(int32_t size_type, double a, double b, VLM_Stamper* result) {
  // The plain integer becomes a Stamper::SizeType here, while a and b go along as they are.
  return Serve(result, Make<Stamper, Stamper::SizeType, double, double>, size_type, a, b);
}

VLM_Exception VLM_StamperDestroy(VLM_Stamper stamp) {
  return ServeDestroy<Stamper>(stamp);
}

VLM_Exception VLM_StamperStampImage(VLM_Stamper stamp, VLM_PDFDoc dest_doc, VLM_Image img,
                                    VLM_PageSet dest_pages) {
  // With a pointer to a member function, the first argument after it is the object to call it on,
  // so stamp must stay in front.
  return Serve(&Stamper::StampImage, stamp, dest_doc, img, dest_pages);
}

VLM_Exception VLM_StamperStampPage(VLM_Stamper stamp, VLM_PDFDoc dest_doc, VLM_Page page,
                                   VLM_PageSet dest_pages) {
  return Serve(&Stamper::StampPage, stamp, dest_doc, page, dest_pages);
}

VLM_Exception VLM_StamperStampText(VLM_Stamper stamp, VLM_PDFDoc dest_doc, VLM_UString txt,
                                   VLM_PageSet dest_pages) {
  return Serve(&Stamper::StampText, stamp, dest_doc, txt, dest_pages);
}

VLM_Exception VLM_StamperSetFont(VLM_Stamper stamp, VLM_Font font) {
  return Serve(&Stamper::SetFont, stamp, font);
}

VLM_Exception VLM_StamperSetFontColor(VLM_Stamper stamp, const VLM_ColorPt* font_color) {
  return Serve(Assign<&Stamper::font_color>, stamp, font_color);
}

VLM_Exception VLM_StamperSetTextAlignment(VLM_Stamper stamp, int32_t text_alignment) {
  // This field is separate from the two values that SetAlignment takes.
  return Serve(Assign<&Stamper::text_alignment>, stamp, text_alignment);
}

VLM_Exception VLM_StamperSetOpacity(VLM_Stamper stamp, double opacity) {
  return Serve(&Stamper::SetOpacity, stamp, opacity);
}

VLM_Exception VLM_StamperSetRotation(VLM_Stamper stamp, double rotation) {
  return Serve(Assign<&Stamper::rotation>, stamp, rotation);
}

VLM_Exception VLM_StamperSetAsBackground(VLM_Stamper stamp, VLM_Bool background) {
  // Background and annotation are fields of their own, so setting one leaves the other as it was.
  return Serve(Assign<&Stamper::as_background>, stamp, background);
}

VLM_Exception VLM_StamperSetAsAnnotation(VLM_Stamper stamp, VLM_Bool annotation) {
  return Serve(Assign<&Stamper::as_annotation>, stamp, annotation);
}

VLM_Exception VLM_StamperShowsOnScreen(VLM_Stamper stamp, VLM_Bool on_screen) {
  // Screen and print are switched independently; hiding a stamp from one does not hide it from the
  // other.
  return Serve(Assign<&Stamper::on_screen>, stamp, on_screen);
}

VLM_Exception VLM_StamperShowsOnPrint(VLM_Stamper stamp, VLM_Bool on_print) {
  return Serve(Assign<&Stamper::on_print>, stamp, on_print);
}

VLM_Exception VLM_StamperSetAlignment(VLM_Stamper stamp, int32_t horizontal_alignment,
                                      int32_t vertical_alignment) {
  return Serve(&Stamper::SetAlignment, stamp, horizontal_alignment, vertical_alignment);
}

VLM_Exception VLM_StamperSetPosition(VLM_Stamper stamp, double horizontal_distance, double vertical_distance,
                                     VLM_Bool use_percentage) {
  // One flag goes with both distances, so they cannot differ in unit.
  return Serve(&Stamper::SetPosition, stamp, horizontal_distance, vertical_distance, use_percentage);
}

VLM_Exception VLM_StamperSetSize(VLM_Stamper stamp, int32_t size_type, double a, double b) {
  // Takes the same three values as creation, so a stamper can change size and keep its other
  // handle.
  return Serve(&Stamper::SetSize, stamp, size_type, a, b);
}

VLM_Exception VLM_StamperDeleteStamps(VLM_PDFDoc doc, VLM_PageSet page_set) {
  // Works on the document alone and needs no stamper.
  return Serve(DeleteStamps, doc, page_set);
}

VLM_Exception VLM_StamperHasStamps(VLM_PDFDoc doc, VLM_PageSet page_set, VLM_Bool* result) {
  // The answer goes through result, as the return value is taken up by the exception.
  return Serve(result, HasStamps, doc, page_set);
}
