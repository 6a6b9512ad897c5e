/*
 * Exposes markup annotations and their kinds, such as notes, pop-ups, carets, text markup, stamps,
 * watermarks and redactions, through a C interface. Simple properties go straight to an entry
 * descriptor through ServeGet and ServeSet, whose template argument says which kind of annotation
 * is accepted; whatever needs more than one step goes to a function through Serve. The create
 * functions take a document but no page, so a new annotation must still be put on one with
 * VLM_PageAnnotInsert or its relatives. Most setters change the dictionary without redrawing the
 * appearance; the stamp opacity is an exception.
 */
#include "annots/appearance.h"
#include "annots/links.h"
#include "annots/media.h"
#include "annots/outline.h"
#include "annots/serve.h"
#include "annots/stamp.h"
#include "corvex/markupannot.h"

using namespace corvex;

namespace {

using Note = AnnotOf<AnnotType::kText>;
using Popup = AnnotOf<AnnotType::kPopup>;
using Caret = AnnotOf<AnnotType::kCaret>;
using Redaction = AnnotOf<AnnotType::kRedact>;

// Values outside 0 to 1 are pulled to the nearer end: 1.7 is stored as 1 and -0.2 as 0.
void SetOpacity(const Annot& annot, double opacity) {
  annot::kOpacity.Set(annot.obj(), std::clamp(opacity, 0.0, 1.0));
}

// The opacity must be stored before the redraw, which works from the annotation as it then stands.
void FadeStamp(const StampAnnot& stamp, double opacity) {
  SetOpacity(stamp, opacity);
  RefreshAppearance(stamp, {.non_standard_rotation = true});
}

}  // namespace

// ServeCast is told nothing about the wanted kind, and all kinds share the handle type VLM_Annot.
// The same holds for the other CreateFromObj and CreateFromAnnot functions below: they make no new
// annotation, and a handle of the wrong kind shows up at the first call that asks for a specific
// kind.
VLM_Exception VLM_MarkupAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_MarkupAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

// Asks for Annot and no narrower type, so the shared markup properties can be read and set on an
// annotation of any type, even one for which IsMarkup is false.
VLM_Exception VLM_MarkupAnnotGetTitle(VLM_Annot markup, VLM_UString* result) {
  return ServeGet<Annot>(result, annot::kTitle, markup);
}

// Writes the same entry as VLM_MarkupAnnotSetTitleUString; the two differ in the string type they
// take.
VLM_Exception VLM_MarkupAnnotSetTitle(VLM_Annot markup, const char* title) {
  return ServeSet<Annot>(annot::kTitle, markup, title);
}

VLM_Exception VLM_MarkupAnnotSetTitleUString(VLM_Annot markup, VLM_UString title) {
  return ServeSet<Annot>(annot::kTitle, markup, title);
}

VLM_Exception VLM_MarkupAnnotGetSubject(VLM_Annot markup, VLM_UString* result) {
  return ServeGet<Annot>(result, annot::kSubject, markup);
}

VLM_Exception VLM_MarkupAnnotSetSubject(VLM_Annot markup, VLM_UString contents) {
  return ServeSet<Annot>(annot::kSubject, markup, contents);
}

VLM_Exception VLM_MarkupAnnotGetCreationDates(VLM_Annot markup, VLM_Date* result) {
  return ServeGet<Annot>(result, annot::kCreated, markup);
}

// The creation date has an entry of its own, apart from the modification date that
// VLM_AnnotSetDate writes, and setting one does not update the other.
VLM_Exception VLM_MarkupAnnotSetCreationDates(VLM_Annot markup, const VLM_Date* dt) {
  return ServeSet<Annot>(annot::kCreated, markup, dt);
}

VLM_Exception VLM_MarkupAnnotGetPopup(VLM_Annot markup, VLM_Annot* result) {
  return ServeGet<Annot>(result, annot::kPopup, markup);
}

// The pop-up is optional while the parent is not, so LinkPopup can also be called with no pop-up
// for a given parent.
VLM_Exception VLM_MarkupAnnotSetPopup(VLM_Annot markup, VLM_Annot ppup) {
  return Serve([](const Annot& parent, const std::optional<Annot>& popup) { LinkPopup(parent, popup); },
               markup, ppup);
}

VLM_Exception VLM_MarkupAnnotGetOpacity(VLM_Annot markup, double* result) {
  return ServeGet<Annot>(result, annot::kOpacity, markup);
}

// Stores the clamped value and does not redraw. For a stamp, VLM_RubberStampAnnotSetOpacity does
// both.
VLM_Exception VLM_MarkupAnnotSetOpacity(VLM_Annot markup, double op) {
  return Serve(SetOpacity, markup, op);
}

VLM_Exception VLM_MarkupAnnotGetBorderEffect(VLM_Annot markup, int32_t* result) {
  return ServeGet<Annot>(result, annot::kBorderEffect, markup);
}

// The effect and its intensity are separate entries, so a caller who wants both must make two
// calls.
VLM_Exception VLM_MarkupAnnotSetBorderEffect(VLM_Annot markup, int32_t effect) {
  return ServeSet<Annot>(annot::kBorderEffect, markup, effect);
}

VLM_Exception VLM_MarkupAnnotGetBorderEffectIntensity(VLM_Annot markup, double* result) {
  return ServeGet<Annot>(result, annot::kBorderEffectIntensity, markup);
}

VLM_Exception VLM_MarkupAnnotSetBorderEffectIntensity(VLM_Annot markup, double intensity) {
  return ServeSet<Annot>(annot::kBorderEffectIntensity, markup, intensity);
}

// Gives the components without converting them to a fixed color space.
// VLM_MarkupAnnotGetInteriorColorCompNum tells how many of them count.
VLM_Exception VLM_MarkupAnnotGetInteriorColor(VLM_Annot markup, VLM_ColorPt* result) {
  return ServeGet<Annot>(result, annot::kInteriorColor, markup);
}

VLM_Exception VLM_MarkupAnnotGetInteriorColorCompNum(VLM_Annot markup, int32_t* result) {
  return ServeComponentCount<Annot>(result, annot::kInteriorColor, markup);
}

// Fixes the count at 3. Gray or CMYK colors need VLM_MarkupAnnotSetInteriorColor, which takes the
// count from the caller.
VLM_Exception VLM_MarkupAnnotSetInteriorColorRGB(VLM_Annot markup, const VLM_ColorPt* col) {
  return ServeSetColor<Annot>(annot::kInteriorColor, markup, col, 3);
}

VLM_Exception VLM_MarkupAnnotSetInteriorColor(VLM_Annot markup, const VLM_ColorPt* c, int32_t comp_num) {
  return ServeSetColor<Annot>(annot::kInteriorColor, markup, c, comp_num);
}

VLM_Exception VLM_MarkupAnnotGetContentRect(VLM_Annot markup, VLM_Rect* result) {
  return Serve(result, ContentRectOf, markup);
}

VLM_Exception VLM_MarkupAnnotSetContentRect(VLM_Annot markup, const VLM_Rect* cr) {
  return Serve(SetContentRect, markup, cr);
}

VLM_Exception VLM_MarkupAnnotGetPadding(VLM_Annot markup, VLM_Rect* result) {
  return Serve(result, PaddingOf, markup);
}

VLM_Exception VLM_MarkupAnnotSetPadding(VLM_Annot markup, const VLM_Rect* rd) {
  return Serve(SetPadding, markup, rd);
}

// Takes a fractional angle and works on the appearance, where VLM_AnnotSetRotation stores a whole
// number in an entry.
VLM_Exception VLM_MarkupAnnotRotateAppearance(VLM_Annot markup, double angle) {
  return Serve(RotateAppearance, markup, angle);
}

VLM_Exception VLM_TextAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_TextAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_TextAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kText>, doc, pos);
}

// The lambda fixes the type, since CreateIconAt takes it as an argument. The caller gives a point
// instead of a rectangle, so the size of the icon is settled there.
VLM_Exception VLM_TextAnnotCreateAtPoint(VLM_SDFDoc doc, const VLM_Point* pos, VLM_Annot* result) {
  return Serve(
      result,
      [](Document& document, Point anchor) { return CreateIconAt(document, AnnotType::kText, anchor); }, doc,
      pos);
}

// Note accepts Text annotations alone. With a caret, the constructor of AnnotOf fails with
// "Expected an annotation of type Text, but got Caret".
VLM_Exception VLM_TextAnnotIsOpen(VLM_Annot text, VLM_Bool* result) {
  return ServeGet<Note>(result, annot::kOpen, text);
}

VLM_Exception VLM_TextAnnotSetOpen(VLM_Annot text, VLM_Bool isopen) {
  return ServeSet<Note>(annot::kOpen, text, isopen);
}

VLM_Exception VLM_TextAnnotGetIcon(VLM_Annot text, int32_t* result) {
  return ServeGet<Note>(result, annot::kNoteIcon, text);
}

// Takes the icon by number, whereas VLM_TextAnnotSetIconName takes its name as text.
VLM_Exception VLM_TextAnnotSetIcon(VLM_Annot text, int32_t icon) {
  return ServeSet<Note>(annot::kNoteIcon, text, icon);
}

VLM_Exception VLM_TextAnnotGetIconName(VLM_Annot text, const char** result) {
  return ServeGet<Note>(result, annot::kNoteIconName, text);
}

VLM_Exception VLM_TextAnnotSetIconName(VLM_Annot text, const char* icon) {
  return ServeSet<Note>(annot::kNoteIconName, text, icon);
}

// Writes icon number 0 as the default, so the order of the note icons matters here.
VLM_Exception VLM_TextAnnotSetIconDefault(VLM_Annot text) {
  return ServeSet<Note>(annot::kNoteIcon, text, 0);
}

VLM_Exception VLM_TextAnnotGetState(VLM_Annot text, VLM_UString* result) {
  return ServeGet<Note>(result, annot::kState, text);
}

// A state has meaning within its model, as "Accepted" does in the model "Review". Neither setter
// adjusts the other entry, so callers should set both.
VLM_Exception VLM_TextAnnotSetState(VLM_Annot text, VLM_UString state) {
  return ServeSet<Note>(annot::kState, text, state);
}

VLM_Exception VLM_TextAnnotGetStateModel(VLM_Annot text, VLM_UString* result) {
  return ServeGet<Note>(result, annot::kStateModel, text);
}

VLM_Exception VLM_TextAnnotSetStateModel(VLM_Annot text, VLM_UString sm) {
  return ServeSet<Note>(annot::kStateModel, text, sm);
}

// The point is filled in through a reference parameter, not as a result, which is why the handle
// comes first here and the lambda assigns instead of returning.
VLM_Exception VLM_TextAnnotGetAnchorPosition(VLM_Annot text, VLM_Point* anchor) {
  return Serve([](const Note& note, Point& point) { point = AnchorOf(note); }, text, anchor);
}

VLM_Exception VLM_TextAnnotSetAnchorPosition(VLM_Annot text, const VLM_Point* anchor) {
  return Serve(MoveToAnchor, text, anchor);
}

VLM_Exception VLM_PopupAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_PopupAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_PopupAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kPopup>, doc, pos);
}

// Popup as the type means that a handle of any other kind is refused.
VLM_Exception VLM_PopupAnnotGetParent(VLM_Annot popup, VLM_Annot* result) {
  return ServeGet<Popup>(result, annot::kParent, popup);
}

// The handles arrive in the opposite order from VLM_MarkupAnnotSetPopup, so the lambda turns them
// round: LinkPopup wants the owner first. Both directions thus run through one function. Here the
// owner is the optional one.
VLM_Exception VLM_PopupAnnotSetParent(VLM_Annot popup, VLM_Annot parent) {
  return Serve([](const Annot& child, const std::optional<Annot>& owner) { LinkPopup(owner, child); }, popup,
               parent);
}

VLM_Exception VLM_PopupAnnotIsOpen(VLM_Annot popup, VLM_Bool* result) {
  return ServeGet<Popup>(result, annot::kOpen, popup);
}

// Notes and pop-ups use the same descriptor but each in its own dictionary, so opening a pop-up
// does not mark its parent note as open.
VLM_Exception VLM_PopupAnnotSetOpen(VLM_Annot popup, VLM_Bool isopen) {
  return ServeSet<Popup>(annot::kOpen, popup, isopen);
}

VLM_Exception VLM_CaretAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_CaretAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_CaretAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kCaret>, doc, pos);
}

VLM_Exception VLM_CaretAnnotGetSymbol(VLM_Annot caret, const char** result) {
  return ServeGet<Caret>(result, annot::kCaretSymbol, caret);
}

// ISO 32000 defines two symbols, P for a new paragraph and None. The text is passed on without
// being compared with them here.
VLM_Exception VLM_CaretAnnotSetSymbol(VLM_Annot caret, const char* symbol) {
  return ServeSet<Caret>(annot::kCaretSymbol, caret, symbol);
}

VLM_Exception VLM_TextMarkupAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_TextMarkupAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

// Text markup and redactions share QuadCount, QuadAt and SetQuadAt, so a change to one of these
// affects both groups of functions.
VLM_Exception VLM_TextMarkupAnnotGetQuadPointCount(VLM_Annot textmarkup, int32_t* result) {
  return Serve(result, QuadCount, textmarkup);
}

// A quad is four corner points, eight numbers in /QuadPoints, and `idx` counts whole quads: quad 2
// begins at number 16.
VLM_Exception VLM_TextMarkupAnnotGetQuadPoint(VLM_Annot textmarkup, int32_t idx, VLM_QuadPoint* result) {
  return Serve(result, QuadAt, textmarkup, idx);
}

VLM_Exception VLM_TextMarkupAnnotSetQuadPoint(VLM_Annot textmarkup, int32_t idx, const VLM_QuadPoint* qp) {
  return Serve(SetQuadAt, textmarkup, idx, qp);
}

VLM_Exception VLM_HighlightAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_HighlightAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

// Takes one rectangle. Text that runs over several lines needs a quad for each line, which
// VLM_TextMarkupAnnotSetQuadPoint sets by index.
VLM_Exception VLM_HighlightAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kHighlight>, doc, pos);
}

VLM_Exception VLM_SquigglyAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_SquigglyAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_SquigglyAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kSquiggly>, doc, pos);
}

VLM_Exception VLM_StrikeOutAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_StrikeOutAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_StrikeOutAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kStrikeOut>, doc, pos);
}

VLM_Exception VLM_UnderlineAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_UnderlineAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_UnderlineAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kUnderline>, doc, pos);
}

VLM_Exception VLM_RubberStampAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_RubberStampAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_RubberStampAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kStamp>, doc, pos);
}

// The caller supplies the form that is to be shown, where VLM_RubberStampAnnotCreate receives no
// more than the rectangle.
VLM_Exception VLM_RubberStampAnnotCreateCustom(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Obj form_xobject,
                                               VLM_Annot* result) {
  return Serve(result, &StampAnnot::CreateCustom, doc, pos, form_xobject);
}

VLM_Exception VLM_RubberStampAnnotGetIcon(VLM_Annot stamp, int32_t* result) {
  return ServeGet<StampAnnot>(result, annot::kStampIcon, stamp);
}

// Turns the number into its name and goes through StampAnnot::SetName, not through ServeSet as the
// note icons do. The number, the text and the default thus take one path, and a change to SetName
// covers all three.
VLM_Exception VLM_RubberStampAnnotSetIcon(VLM_Annot stamp, int32_t type) {
  return Serve(
      [](const StampAnnot& view, StampIcon icon) { view.SetName(annot::kStampIcon.Write(icon).text); }, stamp,
      type);
}

// Uses the fallback of the icon name entry, so the default is kept in one place.
VLM_Exception VLM_RubberStampAnnotSetIconDefault(VLM_Annot stamp) {
  return Serve(&StampAnnot::SetName, stamp, annot::kStampIconName.fallback);
}

VLM_Exception VLM_RubberStampAnnotGetIconName(VLM_Annot stamp, const char** result) {
  return ServeGet<StampAnnot>(result, annot::kStampIconName, stamp);
}

VLM_Exception VLM_RubberStampAnnotSetIconName(VLM_Annot stamp, const char* iconstring) {
  return Serve(&StampAnnot::SetName, stamp, iconstring);
}

// Unlike VLM_MarkupAnnotSetOpacity, redraws the stamp at once and asks for StampAnnot, not just
// any annotation.
VLM_Exception VLM_RubberStampAnnotSetOpacity(VLM_Annot stamp, double opacity) {
  return Serve(FadeStamp, stamp, opacity);
}

VLM_Exception VLM_WatermarkAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_WatermarkAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

// Watermarks are handled among the markup functions, yet IsMarkup is false for them, because
// kWatermark comes after kSound in AnnotType.
VLM_Exception VLM_WatermarkAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kWatermark>, doc, pos);
}

VLM_Exception VLM_RedactionAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_RedactionAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

// Marks an area for redaction. The page is not even an argument, so its content stays as it was.
VLM_Exception VLM_RedactionAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kRedact>, doc, pos);
}

VLM_Exception VLM_RedactionAnnotGetQuadPointCount(VLM_Annot redaction, int32_t* result) {
  return Serve(result, QuadCount, redaction);
}

// Indexes count as for text markup: the first quad is 0, and the count comes from
// VLM_RedactionAnnotGetQuadPointCount.
VLM_Exception VLM_RedactionAnnotGetQuadPoint(VLM_Annot redaction, int32_t idx, VLM_QuadPoint* result) {
  return Serve(result, QuadAt, redaction, idx);
}

VLM_Exception VLM_RedactionAnnotSetQuadPoint(VLM_Annot redaction, int32_t idx, const VLM_QuadPoint* qp) {
  return Serve(SetQuadAt, redaction, idx, qp);
}

VLM_Exception VLM_RedactionAnnotGetAppFormXO(VLM_Annot redaction, VLM_Obj* result) {
  return ServeGet<Redaction>(result, annot::kOverlayForm, redaction);
}

// ISO 32000 gives the overlay form precedence over the overlay text. This call does not remove the
// text, which has an entry of its own.
VLM_Exception VLM_RedactionAnnotSetAppFormXO(VLM_Annot redaction, VLM_Obj formxo) {
  return ServeSet<Redaction>(annot::kOverlayForm, redaction, formxo);
}

VLM_Exception VLM_RedactionAnnotGetOverlayText(VLM_Annot redaction, VLM_UString* result) {
  return ServeGet<Redaction>(result, annot::kOverlayText, redaction);
}

VLM_Exception VLM_RedactionAnnotSetOverlayText(VLM_Annot redaction, VLM_UString title) {
  return ServeSet<Redaction>(annot::kOverlayText, redaction, title);
}

VLM_Exception VLM_RedactionAnnotGetUseRepeat(VLM_Annot redaction, VLM_Bool* result) {
  return ServeGet<Redaction>(result, annot::kRepeatOverlay, redaction);
}

// Concerns the overlay text, and has no effect in ISO 32000 while an overlay form is present.
VLM_Exception VLM_RedactionAnnotSetUseRepeat(VLM_Annot redaction, VLM_Bool userepeat) {
  return ServeSet<Redaction>(annot::kRepeatOverlay, redaction, userepeat);
}

VLM_Exception VLM_RedactionAnnotGetOverlayTextAppearance(VLM_Annot redaction, VLM_UString* result) {
  return ServeGet<Redaction>(result, annot::kDefaultAppearance, redaction);
}

// Expects a default appearance string, a piece of content stream that selects font, size and
// color, like the "/Helv 12 Tf 0 g" that Annot::Create gives a free text annotation.
VLM_Exception VLM_RedactionAnnotSetOverlayTextAppearance(VLM_Annot redaction, VLM_UString app) {
  return ServeSet<Redaction>(annot::kDefaultAppearance, redaction, app);
}

VLM_Exception VLM_RedactionAnnotGetQuadForm(VLM_Annot redaction, int32_t* result) {
  return ServeGet<Redaction>(result, annot::kQuadding, redaction);
}

// Has nothing to do with the quad points above, in spite of the name: quadding is the alignment of
// the overlay text, in ISO 32000 0 for left, 1 for centered and 2 for right.
VLM_Exception VLM_RedactionAnnotSetQuadForm(VLM_Annot redaction, int32_t form) {
  return ServeSet<Redaction>(annot::kQuadding, redaction, form);
}
