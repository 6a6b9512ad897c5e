// Makes elements, one at a time.
#pragma once

#include "corvex/font.h"
#include "corvex/gstate.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_ElementBuilder);

VLM_Exception VLM_ElementBuilderCreate(VLM_ElementBuilder* result);
VLM_Exception VLM_ElementBuilderDestroy(VLM_ElementBuilder b);
VLM_Exception VLM_ElementBuilderReset(VLM_ElementBuilder b, VLM_GState gs);

VLM_Exception VLM_ElementBuilderCreateImage(VLM_ElementBuilder b, VLM_Image img, VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateImageFromMatrix(VLM_ElementBuilder b, VLM_Image img,
                                                      const VLM_Matrix2D* mtx, VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateImageScaled(VLM_ElementBuilder b, VLM_Image img, double x, double y,
                                                  double hscale, double vscale, VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateGroupBegin(VLM_ElementBuilder b, VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateGroupEnd(VLM_ElementBuilder b, VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateShading(VLM_ElementBuilder b, VLM_Shading sh, VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateFormFromStream(VLM_ElementBuilder b, VLM_Obj form, VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateFormFromPage(VLM_ElementBuilder b, VLM_Page page, VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateFormFromDoc(VLM_ElementBuilder b, VLM_Page page, VLM_PDFDoc doc,
                                                  VLM_Element* result);

VLM_Exception VLM_ElementBuilderCreateMarkedContentBeginInlineProperties(VLM_ElementBuilder b,
                                                                         const char* tag,
                                                                         VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateMarkedContentBegin(VLM_ElementBuilder b, const char* tag,
                                                         VLM_Obj property_dict, VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateMarkedContentPointInlineProperties(VLM_ElementBuilder b,
                                                                         const char* tag,
                                                                         VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateMarkedContentPoint(VLM_ElementBuilder b, const char* tag,
                                                         VLM_Obj property_dict, VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateMarkedContentEnd(VLM_ElementBuilder b, VLM_Element* result);

// Every text is UTF-8, and is encoded for the font.
VLM_Exception VLM_ElementBuilderCreateTextBeginWithFont(VLM_ElementBuilder b, VLM_Font font, double font_sz,
                                                        VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateTextBegin(VLM_ElementBuilder b, VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateTextEnd(VLM_ElementBuilder b, VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateTextRun(VLM_ElementBuilder b, const char* text_data, VLM_Font font,
                                              double font_sz, VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateTextRunUnsigned(VLM_ElementBuilder b, VLM_ByteString text_data,
                                                      VLM_Font font, double font_sz, VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateNewTextRun(VLM_ElementBuilder b, const char* text_data,
                                                 VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateNewTextRunUnsigned(VLM_ElementBuilder b, VLM_ByteString text_data,
                                                         VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateUnicodeTextRun(VLM_ElementBuilder b, VLM_UString text_data,
                                                     VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateShapedTextRun(VLM_ElementBuilder b, VLM_ShapedText text_data,
                                                    VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateTextNewLineWithOffset(VLM_ElementBuilder b, double dx, double dy,
                                                            VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateTextNewLine(VLM_ElementBuilder b, VLM_Element* result);

// A rectangle is its corner and its size, an ellipse its centre and its radii.
VLM_Exception VLM_ElementBuilderCreatePath(VLM_ElementBuilder b, VLM_NumberList points_list,
                                           VLM_Bytes buf_seg_types, VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateRect(VLM_ElementBuilder b, double x, double y, double width,
                                           double height, VLM_Element* result);
VLM_Exception VLM_ElementBuilderCreateEllipse(VLM_ElementBuilder b, double x, double y, double width,
                                              double height, VLM_Element* result);
VLM_Exception VLM_ElementBuilderPathBegin(VLM_ElementBuilder b);
VLM_Exception VLM_ElementBuilderPathEnd(VLM_ElementBuilder b, VLM_Element* result);
VLM_Exception VLM_ElementBuilderRect(VLM_ElementBuilder b, double x, double y, double width, double height);
VLM_Exception VLM_ElementBuilderEllipse(VLM_ElementBuilder b, double x, double y, double width,
                                        double height);
VLM_Exception VLM_ElementBuilderMoveTo(VLM_ElementBuilder b, double x, double y);
VLM_Exception VLM_ElementBuilderLineTo(VLM_ElementBuilder b, double x, double y);
VLM_Exception VLM_ElementBuilderCurveTo(VLM_ElementBuilder b, double cx1, double cy1, double cx2, double cy2,
                                        double x2, double y2);
VLM_Exception VLM_ElementBuilderClosePath(VLM_ElementBuilder b);

// Part of the ellipse in the rectangle, counter-clockwise in degrees.
VLM_Exception VLM_ElementBuilderArcTo(VLM_ElementBuilder b, double x, double y, double width, double height,
                                      double start, double extent);
// As in SVG: the radii, the rotation in degrees, and `sweep` for the direction of growing angles.
VLM_Exception VLM_ElementBuilderArcTo2(VLM_ElementBuilder b, double xr, double yr, double rx, VLM_Bool large,
                                       VLM_Bool sweep, double end_x, double end_y);

VLM_END_DECLS
