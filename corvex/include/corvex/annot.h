// What all annotations have (ISO 32000-1, 12.5.2 to 12.5.5). docs/annotations.md lists the codes.
#pragma once

#include "corvex/types.h"

// The return value of each call carries only its error; what a call yields goes through `result`,
// its last parameter. Annotations are passed as handles, while rectangles, dates and colours are
// structures of the caller's, passed by address.
VLM_BEGIN_DECLS

VLM_Exception VLM_AnnotCreate(VLM_SDFDoc doc, int32_t type, const VLM_Rect* pos, VLM_Annot* result);
VLM_Exception VLM_AnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
// Another reference to the same annotation.
VLM_Exception VLM_AnnotCopy(VLM_Annot d, VLM_Annot* result);
VLM_Exception VLM_AnnotCompare(VLM_Annot annot, VLM_Annot d, VLM_Bool* result);
VLM_Exception VLM_AnnotIsValid(VLM_Annot annot, VLM_Bool* result);
VLM_Exception VLM_AnnotGetSDFObj(VLM_Annot annot, VLM_Obj* result);
VLM_Exception VLM_AnnotGetType(VLM_Annot annot, int32_t* result);
VLM_Exception VLM_AnnotIsMarkup(VLM_Annot annot, VLM_Bool* result);

VLM_Exception VLM_AnnotGetRect(VLM_Annot annot, VLM_Rect* result);
VLM_Exception VLM_AnnotGetVisibleContentBox(VLM_Annot annot, VLM_Rect* result);
VLM_Exception VLM_AnnotSetRect(VLM_Annot annot, const VLM_Rect* pos);
// Moves the points, lines and quadrilaterals with the rectangle.
VLM_Exception VLM_AnnotResize(VLM_Annot annot, const VLM_Rect* newrect);
VLM_Exception VLM_AnnotGetRotation(VLM_Annot annot, int32_t* result);
VLM_Exception VLM_AnnotSetRotation(VLM_Annot annot, int32_t angle);
VLM_Exception VLM_AnnotGetPage(VLM_Annot annot, VLM_Page* result);
// PDF stores an annotation's link to its page apart from the page's own list of annotations, which
// is what the VLM_PageAnnot calls below are about.
VLM_Exception VLM_AnnotSetPage(VLM_Annot annot, VLM_Page page);

VLM_Exception VLM_AnnotGetContents(VLM_Annot annot, VLM_UString* result);
VLM_Exception VLM_AnnotSetContents(VLM_Annot annot, VLM_UString contents);
VLM_Exception VLM_AnnotGetTriggerAction(VLM_Annot annot, int32_t trigger, VLM_Action* result);
VLM_Exception VLM_AnnotGetCustomData(VLM_Annot annot, VLM_UString key, VLM_UString* result);
VLM_Exception VLM_AnnotSetCustomData(VLM_Annot annot, VLM_UString key, VLM_UString value);
VLM_Exception VLM_AnnotDeleteCustomData(VLM_Annot annot, VLM_UString key);
VLM_Exception VLM_AnnotGetUniqueID(VLM_Annot annot, VLM_Obj* result);
// Takes raw bytes, whereas the getter yields an object.
VLM_Exception VLM_AnnotSetUniqueID(VLM_Annot annot, VLM_Bytes id_buf);
VLM_Exception VLM_AnnotGetDate(VLM_Annot annot, VLM_Date* result);
VLM_Exception VLM_AnnotSetDate(VLM_Annot annot, const VLM_Date* date);
VLM_Exception VLM_AnnotGetFlag(VLM_Annot annot, int32_t flag, VLM_Bool* result);
// Changes one flag per call, named by its number; `value` says whether it is on.
VLM_Exception VLM_AnnotSetFlag(VLM_Annot annot, int32_t flag, VLM_Bool value);
// In PDF this is an integer key into the parent tree of the document's structure, not a reference
// to an object.
VLM_Exception VLM_AnnotGetStructParent(VLM_Annot annot, int32_t* result);
VLM_Exception VLM_AnnotSetStructParent(VLM_Annot annot, int32_t parkeyval);
VLM_Exception VLM_AnnotGetOptionalContent(VLM_Annot annot, VLM_Obj* result);
VLM_Exception VLM_AnnotSetOptionalContent(VLM_Annot annot, VLM_Obj content);

VLM_Exception VLM_AnnotGetColor(VLM_Annot annot, VLM_ColorPt* result);
// A colour point does not show how many of its values count, so read this along with
// VLM_AnnotGetColor. In PDF the number also names the colour space: 1 is gray, 3 RGB, 4 CMYK, and
// 0 means no colour.
VLM_Exception VLM_AnnotGetColorCompNum(VLM_Annot annot, int32_t* result);
VLM_Exception VLM_AnnotSetColorDefault(VLM_Annot annot, const VLM_ColorPt* col);
// `numcomp` decides how `col` is understood: 0.5, 0, 0 is a middle gray with 1 component and a
// dark red with 3.
VLM_Exception VLM_AnnotSetColor(VLM_Annot annot, const VLM_ColorPt* col, int32_t numcomp);
VLM_Exception VLM_AnnotGetColorAsRGB(VLM_Annot annot, VLM_ColorPt* result);
VLM_Exception VLM_AnnotGetColorAsCMYK(VLM_Annot annot, VLM_ColorPt* result);
VLM_Exception VLM_AnnotGetColorAsGray(VLM_Annot annot, VLM_ColorPt* result);

// `app_state` may be null.
VLM_Exception VLM_AnnotGetAppearance(VLM_Annot annot, int32_t annot_state, const char* app_state,
                                     VLM_Obj* result);
// In PDF each of the normal, rollover and down appearances is either one stream or a set of
// streams by state name. `annot_state` chooses among the three and `app_state` names the stream
// within a set, such as the on and off looks of a check box.
VLM_Exception VLM_AnnotSetAppearance(VLM_Annot annot, VLM_Obj app_stream, int32_t annot_state,
                                     const char* app_state);
VLM_Exception VLM_AnnotRemoveAppearance(VLM_Annot annot, int32_t annot_state, const char* app_state);
VLM_Exception VLM_AnnotGetActiveAppearanceState(VLM_Annot annot, const char** result);
// Chooses which of the named appearances is shown; it supplies no stream, which is the task of
// VLM_AnnotSetAppearance.
VLM_Exception VLM_AnnotSetActiveAppearanceState(VLM_Annot annot, const char* astate);
VLM_Exception VLM_AnnotRefreshAppearance(VLM_Annot annot);
VLM_Exception VLM_AnnotRefreshAppearanceRefreshOptions(VLM_Annot annot, VLM_OptionsText options);
VLM_Exception VLM_PDFDocRefreshAnnotAppearances(VLM_PDFDoc doc, VLM_OptionsText options);
VLM_Exception VLM_AnnotFlatten(VLM_Annot annot, VLM_Page page);
VLM_Exception VLM_PDFDocFlattenAnnotations(VLM_PDFDoc doc, VLM_Bool forms_only);

VLM_Exception VLM_PageGetNumAnnots(VLM_Page page, size_t* result);
// An index is a position in the page's list at this moment, so inserting or removing an annotation
// shifts those after it.
VLM_Exception VLM_PageGetAnnot(VLM_Page page, size_t index, VLM_Annot* result);
VLM_Exception VLM_PageAnnotInsert(VLM_Page page, size_t pos, VLM_Annot annot);
VLM_Exception VLM_PageAnnotPushBack(VLM_Page page, VLM_Annot annot);
VLM_Exception VLM_PageAnnotPushFront(VLM_Page page, VLM_Annot annot);
VLM_Exception VLM_PageAnnotRemove(VLM_Page page, VLM_Annot annot);
// To remove several, go from the highest index down: for 1 and 3, remove 3 first, as removing 1
// would move the other to 2.
VLM_Exception VLM_PageAnnotRemoveByIndex(VLM_Page page, size_t index);

VLM_END_DECLS
