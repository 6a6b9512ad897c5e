/*
 * Exposes the annotation functions through a C interface. Each entry point hands its handles, with
 * a method, function or entry descriptor, to one of the Serve helpers, and gives back a
 * VLM_Exception as status and any value through `result`. Serve runs code, ServeGet and ServeSet
 * work on a single dictionary entry, and ServeCast turns one kind of handle into another. The page
 * functions at the end count raw /Annots items, so their indexes agree with one another and with
 * InsertAnnot.
 */
#include "annots/appearance.h"
#include "annots/flatten.h"
#include "annots/links.h"
#include "annots/outline.h"
#include "annots/serve.h"
#include "corvex/annot.h"
#include "sdf/options.h"

using namespace corvex;

namespace {

// Names the sub-dictionary that holds all custom data. Data already stored in files is found by
// this key, so a changed name would hide it.
constexpr char kCustomData[] = "CVX_CustomData";

// Filled by position with two booleans, so a new order of the fields in RefreshOptions would swap
// the options without a compile error.
RefreshOptions Read(const Options& options) {
  return {options["RefreshExisting"].Bool(), options["UseNonStandardRotation"].Bool()};
}

// The component count is a template argument so that each color space gives a plain function to
// hand to Serve: 1 for gray, 3 for RGB, 4 for CMYK.
template <int kCount>
Color ColorAs(const Annot& annot) {
  return ConvertDeviceColor(annot::kColor.Get(annot.obj()), kCount);
}

// Widget and Screen annotations keep their rotation in another entry than the rest. The getter and
// the setter both choose through here, so they cannot disagree.
const Entry<int>& RotationEntry(const Annot& annot) {
  const bool has_face = annot.type() == AnnotType::kWidget || annot.type() == AnnotType::kScreen;
  return has_face ? annot::kFaceRotation : annot::kRotation;
}

// Returns an Obj, not an Annot, because /Annots may hold items that are no dictionaries and the
// constructor of Annot would refuse them. The index counts those items too, unlike positions in
// the vector from AnnotsOf.
Obj AnnotAt(const Page& page, size_t index) {
  const Obj item = page.Annots().At(CheckedIndex(index, page.Annots().size(), "Annotation"));
  return item ? item : Obj();
}

// An item that is no dictionary cannot become an Annot and is erased in place. Any other takes its
// pop-up along, so indexes can shift by more than one: in a list of five, removing item 2 whose
// pop-up is item 3 leaves three.
void RemoveAnnotAt(const Page& page, size_t index) {
  const Obj item = AnnotAt(page, index);
  item.IsDict() ? RemoveAnnot(page, Annot(item)) : page.Annots().EraseAt(index);
}

}  // namespace

VLM_Exception VLM_AnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_AnnotCopy(VLM_Annot d, VLM_Annot* result) {
  return ServeCast(result, d);
}

// The optionals allow for an absent annotation: two empty ones are equal, and an empty one differs
// from any that holds an object.
VLM_Exception VLM_AnnotCompare(VLM_Annot annot, VLM_Annot d, VLM_Bool* result) {
  return Serve(
      result, [](const std::optional<Obj>& a, const std::optional<Obj>& b) { return a == b; }, annot, d);
}

// Takes an Obj so that something other than a dictionary answers false instead of failing in the
// constructor of Annot. The test is shallow: any name will do as /Subtype, and the numbers in
// /Rect are not looked at.
VLM_Exception VLM_AnnotIsValid(VLM_Annot annot, VLM_Bool* result) {
  return ServeTest(
      result,
      [](const Obj& dict) { return dict.IsDict() && dict["Subtype"].IsName() && dict["Rect"].IsArray(); },
      annot);
}

VLM_Exception VLM_AnnotGetSDFObj(VLM_Annot annot, VLM_Obj* result) {
  return ServeCast(result, annot);
}

// The number is the position in AnnotType, such as 0 for Text and 8 for Highlight, so reordering
// that enum changes what callers receive.
VLM_Exception VLM_AnnotGetType(VLM_Annot annot, int32_t* result) {
  return Serve(result, &Annot::type, annot);
}

VLM_Exception VLM_AnnotIsMarkup(VLM_Annot annot, VLM_Bool* result) {
  return Serve(result, &Annot::IsMarkup, annot);
}

VLM_Exception VLM_AnnotGetRect(VLM_Annot annot, VLM_Rect* result) {
  return Serve(result, &Annot::rect, annot);
}

VLM_Exception VLM_AnnotGetVisibleContentBox(VLM_Annot annot, VLM_Rect* result) {
  return Serve(result, VisibleBoxOf, annot);
}

// Rewrites /Rect alone, with normalized corners. Geometry kept elsewhere, such as /QuadPoints or
// /L, does not move along.
VLM_Exception VLM_AnnotSetRect(VLM_Annot annot, const VLM_Rect* pos) {
  return Serve(&Annot::SetRect, annot, pos);
}

VLM_Exception VLM_AnnotResize(VLM_Annot annot, const VLM_Rect* newrect) {
  return Serve(Resize, annot, newrect);
}

VLM_Exception VLM_AnnotGetRotation(VLM_Annot annot, int32_t* result) {
  return Serve(
      result, [](const Annot& view) { return RotationEntry(view).Get(view.obj()); }, annot);
}

VLM_Exception VLM_AnnotSetRotation(VLM_Annot annot, int32_t angle) {
  return Serve([&](const Annot& view) { RotationEntry(view).Set(view.obj(), angle); }, annot);
}

// An annotation without /P costs a search through the pages, so calling this in a loop over a long
// document can be slow.
VLM_Exception VLM_AnnotGetPage(VLM_Annot annot, VLM_Page* result) {
  return Serve(result, &Annot::FindPage, annot);
}

// Sets /P without listing the annotation on the page; VLM_PageAnnotInsert does both.
VLM_Exception VLM_AnnotSetPage(VLM_Annot annot, VLM_Page page) {
  return Serve(&Annot::SetPage, annot, page);
}

VLM_Exception VLM_AnnotGetContents(VLM_Annot annot, VLM_UString* result) {
  return Serve(result, &Annot::contents, annot);
}

VLM_Exception VLM_AnnotSetContents(VLM_Annot annot, VLM_UString contents) {
  return Serve(&Annot::SetContents, annot, contents);
}

VLM_Exception VLM_AnnotGetTriggerAction(VLM_Annot annot, int32_t trigger, VLM_Action* result) {
  return Serve(result, TriggerActionOf, annot, trigger);
}

VLM_Exception VLM_AnnotGetCustomData(VLM_Annot annot, VLM_UString key, VLM_UString* result) {
  return Serve(
      result,
      [](const Annot& view, const std::string& name) { return view.obj()[kCustomData][name].AsText(); },
      annot, key);
}

// Creates the sub-dictionary at the first write, which the getter does not do.
VLM_Exception VLM_AnnotSetCustomData(VLM_Annot annot, VLM_UString key, VLM_UString value) {
  return Serve([](const Annot& view, const std::string& name,
                  std::string_view text) { view.obj().EnsureDict(kCustomData).Put(name, Text(text)); },
               annot, key, value);
}

// Removes the one key. The sub-dictionary stays, even when this was its last.
VLM_Exception VLM_AnnotDeleteCustomData(VLM_Annot annot, VLM_UString key) {
  return Serve([](const Annot& view, const std::string& name) { view.obj()[kCustomData].Erase(name); }, annot,
               key);
}

VLM_Exception VLM_AnnotGetUniqueID(VLM_Annot annot, VLM_Obj* result) {
  return ServeGet<Annot>(result, annot::kUniqueId, annot);
}

// Borrows the path of kUniqueId but writes raw bytes as a string, where the getter hands out the
// stored object itself.
VLM_Exception VLM_AnnotSetUniqueID(VLM_Annot annot, VLM_Bytes id_buf) {
  return ServeSet<Annot>(StringEntry{annot::kUniqueId.path}, annot, id_buf);
}

VLM_Exception VLM_AnnotGetDate(VLM_Annot annot, VLM_Date* result) {
  return ServeGet<Annot>(result, annot::kModified, annot);
}

VLM_Exception VLM_AnnotSetDate(VLM_Annot annot, const VLM_Date* date) {
  return ServeSet<Annot>(annot::kModified, annot, date);
}

// Flags count from 0, as in AnnotFlag: 2 asks for kPrint.
VLM_Exception VLM_AnnotGetFlag(VLM_Annot annot, int32_t flag, VLM_Bool* result) {
  return Serve(result, &Annot::HasFlag, annot, flag);
}

VLM_Exception VLM_AnnotSetFlag(VLM_Annot annot, int32_t flag, VLM_Bool value) {
  return Serve(&Annot::SetFlag, annot, flag, value);
}

VLM_Exception VLM_AnnotGetStructParent(VLM_Annot annot, int32_t* result) {
  return ServeGet<Annot>(result, annot::kStructParent, annot);
}

// Stores the key without touching the structure tree. RemoveAnnots later looks this key up in
// /ParentTree, and leaves the tags alone if the element found there does not refer to the
// annotation.
VLM_Exception VLM_AnnotSetStructParent(VLM_Annot annot, int32_t parkeyval) {
  return ServeSet<Annot>(annot::kStructParent, annot, parkeyval);
}

VLM_Exception VLM_AnnotGetOptionalContent(VLM_Annot annot, VLM_Obj* result) {
  return ServeGet<Annot>(result, annot::kOptionalContent, annot);
}

VLM_Exception VLM_AnnotSetOptionalContent(VLM_Annot annot, VLM_Obj content) {
  return ServeSet<Annot>(annot::kOptionalContent, annot, content);
}

VLM_Exception VLM_AnnotGetColor(VLM_Annot annot, VLM_ColorPt* result) {
  return ServeGet<Annot>(result, annot::kColor, annot);
}

VLM_Exception VLM_AnnotGetColorCompNum(VLM_Annot annot, int32_t* result) {
  return ServeComponentCount<Annot>(result, annot::kColor, annot);
}

VLM_Exception VLM_AnnotSetColorDefault(VLM_Annot annot, const VLM_ColorPt* col) {
  return ServeSetColor<Annot>(annot::kColor, annot, col, 3);
}

VLM_Exception VLM_AnnotSetColor(VLM_Annot annot, const VLM_ColorPt* col, int32_t numcomp) {
  return ServeSetColor<Annot>(annot::kColor, annot, col, numcomp);
}

VLM_Exception VLM_AnnotGetColorAsRGB(VLM_Annot annot, VLM_ColorPt* result) {
  return Serve(result, ColorAs<3>, annot);
}

VLM_Exception VLM_AnnotGetColorAsCMYK(VLM_Annot annot, VLM_ColorPt* result) {
  return Serve(result, ColorAs<4>, annot);
}

VLM_Exception VLM_AnnotGetColorAsGray(VLM_Annot annot, VLM_ColorPt* result) {
  return Serve(result, ColorAs<1>, annot);
}

// Despite its name, `annot_state` is the AppearanceKind, 0 for normal, 1 for rollover and 2 for
// down. The state within that kind is `app_state`, and without it /AS decides.
VLM_Exception VLM_AnnotGetAppearance(VLM_Annot annot, int32_t annot_state, const char* app_state,
                                     VLM_Obj* result) {
  return Serve(result, &Annot::Appearance, annot, annot_state, app_state);
}

VLM_Exception VLM_AnnotSetAppearance(VLM_Annot annot, VLM_Obj app_stream, int32_t annot_state,
                                     const char* app_state) {
  return Serve(&Annot::SetAppearance, annot, app_stream, annot_state, app_state);
}

VLM_Exception VLM_AnnotRemoveAppearance(VLM_Annot annot, int32_t annot_state, const char* app_state) {
  return Serve(&Annot::RemoveAppearance, annot, annot_state, app_state);
}

VLM_Exception VLM_AnnotGetActiveAppearanceState(VLM_Annot annot, const char** result) {
  return ServeGet<Annot>(result, annot::kAppearanceState, annot);
}

// Chooses among the stored states by name. Nothing here looks whether /AP has a stream of that
// name.
VLM_Exception VLM_AnnotSetActiveAppearanceState(VLM_Annot annot, const char* astate) {
  return ServeSet<Annot>(annot::kAppearanceState, annot, astate);
}

// The lambda is needed because RefreshAppearance is called elsewhere with a second argument, which
// its bare name could not leave out.
VLM_Exception VLM_AnnotRefreshAppearance(VLM_Annot annot) {
  return Serve([](const Annot& view) { RefreshAppearance(view); }, annot);
}

VLM_Exception VLM_AnnotRefreshAppearanceRefreshOptions(VLM_Annot annot, VLM_OptionsText options) {
  return Serve([](const Annot& view, const Options& given) { RefreshAppearance(view, Read(given)); }, annot,
               options);
}

VLM_Exception VLM_PDFDocRefreshAnnotAppearances(VLM_PDFDoc doc, VLM_OptionsText options) {
  return Serve([](Document& document, const Options& given) { RefreshAppearances(document, Read(given)); },
               doc, options);
}

VLM_Exception VLM_AnnotFlatten(VLM_Annot annot, VLM_Page page) {
  return Serve([](const Annot& view, const Page& target) { FlattenAnnots(target, {view}); }, annot, page);
}

VLM_Exception VLM_PDFDocFlattenAnnotations(VLM_PDFDoc doc, VLM_Bool forms_only) {
  return Serve(FlattenAllAnnots, doc, forms_only);
}

VLM_Exception VLM_PageGetNumAnnots(VLM_Page page, size_t* result) {
  return Serve(
      result, [](const Page& view) { return view.Annots().size(); }, page);
}

VLM_Exception VLM_PageGetAnnot(VLM_Page page, size_t index, VLM_Annot* result) {
  return Serve(result, AnnotAt, page, index);
}

// `pos` may run from 0 to the present count, the latter meaning the end. An annotation already
// listed on this page is moved, not doubled.
VLM_Exception VLM_PageAnnotInsert(VLM_Page page, size_t pos, VLM_Annot annot) {
  return Serve(InsertAnnot, page, pos, annot);
}

VLM_Exception VLM_PageAnnotPushBack(VLM_Page page, VLM_Annot annot) {
  return Serve(AppendAnnot, page, annot);
}

VLM_Exception VLM_PageAnnotPushFront(VLM_Page page, VLM_Annot annot) {
  return Serve([](const Page& target, const Annot& view) { InsertAnnot(target, 0, view); }, page, annot);
}

VLM_Exception VLM_PageAnnotRemove(VLM_Page page, VLM_Annot annot) {
  return Serve(RemoveAnnot, page, annot);
}

VLM_Exception VLM_PageAnnotRemoveByIndex(VLM_Page page, size_t index) {
  return Serve(RemoveAnnotAt, page, index);
}
