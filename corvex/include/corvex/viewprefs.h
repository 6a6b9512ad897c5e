// Viewer preferences. docs/objects.md lists the codes.
#pragma once

#include "corvex/types.h"

// Gives C callers the settings that tell a viewer how to open, show and print a document. A
// VLM_PDFDocViewPrefs handle comes from a document, from a dictionary or from another such handle,
// and the getters and setters then work on it in pairs. Modes, boxes and preferences travel as
// int32_t codes, so the compiler cannot catch a code from the wrong set.
VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_PDFDocViewPrefs);

VLM_Exception VLM_PDFDocGetViewPrefs(VLM_PDFDoc doc, VLM_PDFDocViewPrefs* result);
// `tr` is the dictionary, the catalog or the trailer.
VLM_Exception VLM_PDFDocViewPrefsCreate(VLM_Obj tr, VLM_PDFDocViewPrefs* result);
VLM_Exception VLM_PDFDocViewPrefsCopy(VLM_PDFDocViewPrefs prefs, VLM_PDFDocViewPrefs* result);
VLM_Exception VLM_PDFDocViewPrefsGetSDFObj(VLM_PDFDocViewPrefs p, VLM_Obj* result);
// Takes a destination, not a page number, so the caller has to build one first.
VLM_Exception VLM_PDFDocViewPrefsSetInitialPage(VLM_PDFDocViewPrefs p, VLM_Destination dest);
VLM_Exception VLM_PDFDocViewPrefsSetPageMode(VLM_PDFDocViewPrefs p, int32_t mode);
VLM_Exception VLM_PDFDocViewPrefsGetPageMode(VLM_PDFDocViewPrefs p, int32_t* result);
VLM_Exception VLM_PDFDocViewPrefsSetLayoutMode(VLM_PDFDocViewPrefs p, int32_t mode);
VLM_Exception VLM_PDFDocViewPrefsGetLayoutMode(VLM_PDFDocViewPrefs p, int32_t* result);
// Matters only to a document that opens in full screen: it is the mode for when the viewer leaves
// it.
VLM_Exception VLM_PDFDocViewPrefsSetNonFullScreenPageMode(VLM_PDFDocViewPrefs p, int32_t mode);
VLM_Exception VLM_PDFDocViewPrefsGetNonFullScreenPageMode(VLM_PDFDocViewPrefs p, int32_t* result);
// One pair of functions serves many yes-or-no settings; `pref` picks which.
VLM_Exception VLM_PDFDocViewPrefsSetPref(VLM_PDFDocViewPrefs p, int32_t pref, VLM_Bool value);
VLM_Exception VLM_PDFDocViewPrefsGetPref(VLM_PDFDocViewPrefs p, int32_t pref, VLM_Bool* result);
VLM_Exception VLM_PDFDocViewPrefsSetDirection(VLM_PDFDocViewPrefs p, VLM_Bool left_to_right);
VLM_Exception VLM_PDFDocViewPrefsGetDirection(VLM_PDFDocViewPrefs p, VLM_Bool* result);
VLM_Exception VLM_PDFDocViewPrefsSetViewArea(VLM_PDFDocViewPrefs p, int32_t box);
VLM_Exception VLM_PDFDocViewPrefsGetViewArea(VLM_PDFDocViewPrefs p, int32_t* result);
VLM_Exception VLM_PDFDocViewPrefsSetViewClip(VLM_PDFDocViewPrefs p, int32_t box);
VLM_Exception VLM_PDFDocViewPrefsGetViewClip(VLM_PDFDocViewPrefs p, int32_t* result);
VLM_Exception VLM_PDFDocViewPrefsSetPrintArea(VLM_PDFDocViewPrefs p, int32_t box);
VLM_Exception VLM_PDFDocViewPrefsGetPrintArea(VLM_PDFDocViewPrefs p, int32_t* result);
VLM_Exception VLM_PDFDocViewPrefsSetPrintClip(VLM_PDFDocViewPrefs p, int32_t box);
VLM_Exception VLM_PDFDocViewPrefsGetPrintClip(VLM_PDFDocViewPrefs p, int32_t* result);

VLM_END_DECLS
