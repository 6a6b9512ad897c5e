/*
 * Gives C callers a document's viewer preferences: initial page, page and layout modes, flags,
 * reading direction, and the page boxes used for viewing and printing. A caller first gets a
 * VLM_PDFDocViewPrefs from a document or an object, and the getters and setters then work through
 * it. Each passes a ViewPrefs member, or an instance of one of the two templates here, to Serve.
 * Modes and boxes cross the interface as int32_t.
 */
#include "corvex/viewprefs.h"
#include "pdf/viewprefs.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

using Boundary = ViewPrefs::Boundary;

// Fixes the boundary at compile time, so that each instance takes nothing but the preferences,
// just as the C getters do. GetBox<Boundary::kViewClip>(prefs) comes down to
// prefs.GetBox(Boundary::kViewClip).
template <Boundary kBoundary>
PageBox GetBox(const ViewPrefs& prefs) {
  return prefs.GetBox(kBoundary);
}

// Here the box comes from the caller and the boundary from the template argument. A const
// ViewPrefs is enough, as SetBox is a const member of the view.
template <Boundary kBoundary>
void SetBox(const ViewPrefs& prefs, PageBox box) {
  prefs.SetBox(kBoundary, box);
}

}  // namespace

VLM_Exception VLM_PDFDocGetViewPrefs(VLM_PDFDoc doc, VLM_PDFDocViewPrefs* result) {
  // The view starts from the catalog, where PDF keeps /PageMode and /PageLayout beside the
  // /ViewerPreferences dictionary.
  return Serve(
      result, [](Document& document) { return ViewPrefs(document.Catalog()); }, doc);
}

VLM_Exception VLM_PDFDocViewPrefsCreate(VLM_Obj tr, VLM_PDFDocViewPrefs* result) {
  // The parameter type tells Serve to turn tr into a ViewPrefs; the lambda only hands that view
  // back.
  return Serve(
      result, [](const ViewPrefs& view) { return view; }, tr);
}

VLM_Exception VLM_PDFDocViewPrefsCopy(VLM_PDFDocViewPrefs prefs, VLM_PDFDocViewPrefs* result) {
  return ServeCast(result, prefs);
}

VLM_Exception VLM_PDFDocViewPrefsGetSDFObj(VLM_PDFDocViewPrefs p, VLM_Obj* result) {
  return Serve(result, &ViewPrefs::Dictionary, p);
}

VLM_Exception VLM_PDFDocViewPrefsSetInitialPage(VLM_PDFDocViewPrefs p, VLM_Destination dest) {
  return Serve(&ViewPrefs::SetInitialPage, p, dest);
}

VLM_Exception VLM_PDFDocViewPrefsSetPageMode(VLM_PDFDocViewPrefs p, int32_t mode) {
  return Serve(&ViewPrefs::SetPageMode, p, mode);
}

VLM_Exception VLM_PDFDocViewPrefsGetPageMode(VLM_PDFDocViewPrefs p, int32_t* result) {
  return Serve(result, &ViewPrefs::GetPageMode, p);
}

VLM_Exception VLM_PDFDocViewPrefsSetLayoutMode(VLM_PDFDocViewPrefs p, int32_t mode) {
  return Serve(&ViewPrefs::SetLayout, p, mode);
}

VLM_Exception VLM_PDFDocViewPrefsGetLayoutMode(VLM_PDFDocViewPrefs p, int32_t* result) {
  return Serve(result, &ViewPrefs::GetLayout, p);
}

VLM_Exception VLM_PDFDocViewPrefsSetNonFullScreenPageMode(VLM_PDFDocViewPrefs p, int32_t mode) {
  return Serve(&ViewPrefs::SetNonFullScreenPageMode, p, mode);
}

VLM_Exception VLM_PDFDocViewPrefsGetNonFullScreenPageMode(VLM_PDFDocViewPrefs p, int32_t* result) {
  return Serve(result, &ViewPrefs::GetNonFullScreenPageMode, p);
}

VLM_Exception VLM_PDFDocViewPrefsSetPref(VLM_PDFDocViewPrefs p, int32_t pref, VLM_Bool value) {
  // One setter serves the flags, with pref choosing among them, whereas each boundary below has a
  // setter of its own.
  return Serve(&ViewPrefs::SetFlag, p, pref, value);
}

VLM_Exception VLM_PDFDocViewPrefsGetPref(VLM_PDFDocViewPrefs p, int32_t pref, VLM_Bool* result) {
  return Serve(result, &ViewPrefs::GetFlag, p, pref);
}

VLM_Exception VLM_PDFDocViewPrefsSetDirection(VLM_PDFDocViewPrefs p, VLM_Bool left_to_right) {
  return Serve(&ViewPrefs::SetLeftToRight, p, left_to_right);
}

VLM_Exception VLM_PDFDocViewPrefsGetDirection(VLM_PDFDocViewPrefs p, VLM_Bool* result) {
  return Serve(result, &ViewPrefs::IsLeftToRight, p);
}

VLM_Exception VLM_PDFDocViewPrefsSetViewArea(VLM_PDFDocViewPrefs p, int32_t box) {
  // The template argument alone decides which boundary is set. A wrong one would still compile, so
  // it must match the function's name here and in the seven functions that follow.
  return Serve(SetBox<Boundary::kViewArea>, p, box);
}

VLM_Exception VLM_PDFDocViewPrefsGetViewArea(VLM_PDFDocViewPrefs p, int32_t* result) {
  return Serve(result, GetBox<Boundary::kViewArea>, p);
}

VLM_Exception VLM_PDFDocViewPrefsSetViewClip(VLM_PDFDocViewPrefs p, int32_t box) {
  return Serve(SetBox<Boundary::kViewClip>, p, box);
}

VLM_Exception VLM_PDFDocViewPrefsGetViewClip(VLM_PDFDocViewPrefs p, int32_t* result) {
  return Serve(result, GetBox<Boundary::kViewClip>, p);
}

VLM_Exception VLM_PDFDocViewPrefsSetPrintArea(VLM_PDFDocViewPrefs p, int32_t box) {
  return Serve(SetBox<Boundary::kPrintArea>, p, box);
}

VLM_Exception VLM_PDFDocViewPrefsGetPrintArea(VLM_PDFDocViewPrefs p, int32_t* result) {
  return Serve(result, GetBox<Boundary::kPrintArea>, p);
}

VLM_Exception VLM_PDFDocViewPrefsSetPrintClip(VLM_PDFDocViewPrefs p, int32_t box) {
  return Serve(SetBox<Boundary::kPrintClip>, p, box);
}

VLM_Exception VLM_PDFDocViewPrefsGetPrintClip(VLM_PDFDocViewPrefs p, int32_t* result) {
  return Serve(result, GetBox<Boundary::kPrintClip>, p);
}
