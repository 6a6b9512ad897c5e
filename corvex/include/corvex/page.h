// Pages. Boxes are 0 media, 1 crop, 2 bleed, 3 trim, 4 art; a rotation is 0 to 3 clockwise quarter turns.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_PageCreate(VLM_Obj page_dict, VLM_Page* result);
VLM_Exception VLM_PageCopy(VLM_Page p, VLM_Page* result);
VLM_Exception VLM_PageGetSDFObj(VLM_Page page, VLM_Obj* result);
VLM_Exception VLM_PageIsValid(VLM_Page page, VLM_Bool* result);
// From 1; 0 for a page that is not among its document's pages.
VLM_Exception VLM_PageGetIndex(VLM_Page page, int32_t* result);

VLM_Exception VLM_PageGetBox(VLM_Page page, int32_t type, VLM_Rect* result);
VLM_Exception VLM_PageSetBox(VLM_Page page, int32_t type, const VLM_Rect* box);
VLM_Exception VLM_PageGetCropBox(VLM_Page page, VLM_Rect* result);
VLM_Exception VLM_PageSetCropBox(VLM_Page page, const VLM_Rect* box);
VLM_Exception VLM_PageGetMediaBox(VLM_Page page, VLM_Rect* result);
VLM_Exception VLM_PageSetMediaBox(VLM_Page page, const VLM_Rect* box);
// Around what the content paints; all zeros for a blank page.
VLM_Exception VLM_PageGetVisibleContentBox(VLM_Page page, VLM_Rect* result);
VLM_Exception VLM_PageGetUserUnitSize(VLM_Page page, double* result);
VLM_Exception VLM_PageSetUserUnitSize(VLM_Page page, double unit_size);

VLM_Exception VLM_PageGetRotation(VLM_Page page, int32_t* result);
VLM_Exception VLM_PageSetRotation(VLM_Page page, int32_t angle);
VLM_Exception VLM_PageAddRotations(int32_t r0, int32_t r1, int32_t* result);
VLM_Exception VLM_PageSubtractRotations(int32_t r0, int32_t r1, int32_t* result);
VLM_Exception VLM_PageRotationToDegree(int32_t r, int32_t* result);
VLM_Exception VLM_PageDegreeToRotation(int32_t r, int32_t* result);

// These three allow for the page's rotation, but not for its user unit.
VLM_Exception VLM_PageGetPageWidth(VLM_Page page, int32_t box_type, double* result);
VLM_Exception VLM_PageGetPageHeight(VLM_Page page, int32_t box_type, double* result);
VLM_Exception VLM_PageGetDefaultMatrix(VLM_Page page, VLM_Bool flip_y, int32_t box_type, int32_t angle,
                                       VLM_Matrix2D* result);

// What a viewer needs of a page: its crop box as it is shown, with the origin at the upper left.
typedef struct VLM_PageInfo {
  double width, height;
  VLM_Matrix2D matrix;
  int32_t rotation;
  int32_t object_number, generation;
} VLM_PageInfo;
VLM_Exception VLM_PageGetPageInfo(VLM_Page page, VLM_PageInfo* result);
// The same of up to `count` pages from the number `first`, read in one walk of the page tree; fewer where the
// document ends sooner.
VLM_DECLARE_LIST(VLM_PageInfoList, VLM_PageInfo);
VLM_Exception VLM_PDFDocGetPageInfos(VLM_PDFDoc doc, uint32_t first, uint32_t count,
                                     VLM_PageInfoList* result);

VLM_Exception VLM_PageGetResourceDict(VLM_Page page, VLM_Obj* result);
VLM_Exception VLM_PageGetContents(VLM_Page page, VLM_Obj* result);
VLM_Exception VLM_PageGetAnnots(VLM_Page page, VLM_Obj* result);
VLM_Exception VLM_PageGetThumb(VLM_Page page, VLM_Obj* result);
VLM_Exception VLM_PageHasTransition(VLM_Page page, VLM_Bool* result);
// 0 when the page opens, 1 when it closes.
VLM_Exception VLM_PageGetTriggerAction(VLM_Page page, int32_t trigger, VLM_Action* result);
VLM_Exception VLM_PageFindInheritedAttribute(VLM_Page page, const char* attrib, VLM_Obj* result);

// Scales the boxes, the content and the annotations.
VLM_Exception VLM_PageScale(VLM_Page page, double scale);

VLM_END_DECLS
