// Annotations, forms and actions (ISO 19005-1, 6.5, 6.6 and 6.9; ISO 19005-2, 6.3 to 6.5).
#include "annots/appearance.h"
#include "annots/flatten.h"
#include "structure/pdfa/flattening.h"
#include "structure/pdfa/rule.h"

namespace corvex::pdfa {
namespace {

// The enumerators are bit positions counted from zero, not masks: Print, whose value in a file is
// 4, must be 2 here.
constexpr int Bit(AnnotFlag flag) {
  return 1 << static_cast<int>(flag);
}

// Kept apart from the other forbidden flags because clearing one of these would bring something
// unseen into view, which MendFlags has to prevent.
constexpr int kHiding = Bit(AnnotFlag::kHidden) | Bit(AnnotFlag::kNoView);
constexpr int kForbiddenFlags = kHiding | Bit(AnnotFlag::kInvisible) | Bit(AnnotFlag::kToggleNoView);

bool IsWidget(const Subject& it) {
  return it["Subtype"].IsName("Widget");
}

// The field type may stand on a parent field instead of the widget, so a plain lookup of FT would
// miss it.
bool IsButton(const Subject& it) {
  return IsWidget(it) && it.obj.Inherited("FT").IsName("Btn");
}

// The first list is allowed from part 2 on, the second in every part. Types in neither, such as
// Sound, Movie or Screen, are always forbidden.
bool HasForbiddenType(const Subject& it) {
  const std::string type = it["Subtype"].AsName();
  if (IsListed(type, "Polygon PolyLine Caret FileAttachment Watermark Redact")) return it.survey.part() == 1;
  return !IsListed(
      type,
      "Text Link FreeText Line Square Circle Highlight Underline Squiggly StrikeOut Stamp Ink Popup "
      "Widget PrinterMark TrapNet");
}

bool HasBadFlags(const Subject& it) {
  // From part 2 on, a popup may leave out its flags altogether. If it has them, they are judged
  // like those of other types.
  if (!it["F"] && it.survey.part() > 1 && it["Subtype"].IsName("Popup")) return false;
  // One comparison asks for Print to be set and the forbidden flags to be clear: 4 passes, while 0
  // and 6, which adds Hidden, fail. Flags outside the mask, such as NoZoom, do not count.
  return (it["F"].AsInt() & (kForbiddenFlags | Bit(AnnotFlag::kPrint))) != Bit(AnnotFlag::kPrint);
}

// One that was hidden keeps its entries, but has no area any more.
void MendFlags(const Subject& it) {
  const int flags = it["F"].AsInt();
  // `flags` keeps the old value, which the next line needs to know whether the annotation was
  // hidden. From 6 this writes 4.
  it.obj.Put("F", (flags & ~kForbiddenFlags) | Bit(AnnotFlag::kPrint));
  if (!(flags & kHiding) || it["Subtype"].IsName("Popup")) return;
  it.obj.Put("Rect", Rect());
  it.obj.Put("AP", Dict{{"N", EmptyAppearance(it.document())}});
}

bool LacksAppearance(const Subject& it) {
  // An AP without a normal appearance fails in every part. Without any AP, part 1 asks only
  // widgets for one. Later parts ask all but popups and links, unless the rectangle is zero both
  // ways: one of 100 by 0 still needs an appearance.
  if (it["AP"].IsDict()) return !it["AP"]["N"];
  if (it.survey.part() == 1) return IsWidget(it);
  const Rect rect = it["Rect"].AsRect();
  return !IsListed(it["Subtype"].AsName(), "Popup Link") && (rect.Width() != 0 || rect.Height() != 0);
}

void DrawAppearance(const Subject& it) {
  if (const Annot annot(it.obj); CanDrawAppearance(annot)) RefreshAppearance(annot);
  // Whatever could not be drawn gets an empty appearance, so N exists afterwards in any case and
  // rule 504 is met.
  if (!it["AP"]["N"]) it.obj.Put("AP", Dict{{"N", EmptyAppearance(it.document())}});
}

bool HasWrongKindOfAppearance(const Subject& it) {
  const Obj normal = it["AP"]["N"];
  // A button needs a dictionary with at least one state, and other annotations a stream. A missing
  // N passes, being the matter of rule 504.
  return normal && (IsButton(it) ? !normal.IsDict() || normal.size() == 0 : !normal.IsStream());
}

void MendKindOfAppearance(const Subject& it) {
  // The appearance shown now must be fetched before N is replaced, since it is found through the
  // old entries.
  Obj shown = Annot(it.obj).Appearance();
  if (!shown.IsStream()) shown = EmptyAppearance(it.document());
  if (!IsButton(it)) return void(it["AP"].Put("N", shown));
  const std::string state = it["AS"].AsName("Off");
  // The shown stream becomes the only state, under the name AS selects: with AS Yes, N becomes a
  // dictionary with Yes alone. Without AS both sides use Off, so that the selection still finds
  // it.
  it["AP"].Put("N", Dict{{state, shown}});
  it.obj.Put("AS", Name(state));
}

void DrawWidgets(const Subject& it) {
  it.obj.Erase("NeedAppearances");
  // The flag asked the viewer to make appearances, so stored ones may be out of date. These are
  // redrawn even where one exists, unlike under rule 504. Buttons and signatures keep theirs.
  for (const Subject& each : it.survey.All(Role::kAnnotation)) {
    if (IsWidget(each) && !IsButton(each) && !each.obj.Inherited("FT").IsName("Sig")) DrawAppearance(each);
  }
}

// It must span a whole revision of the file but for its own contents.
bool HasBadSignatureRange(const Subject& it) {
  if (!it["V"]["ByteRange"]) return false;
  const ByteView file = it.survey.file();
  const std::vector<double> range = it["V"]["ByteRange"].AsNumbers();
  // The four numbers are two runs of offset and length. These checks come before the calls of
  // substr, which throws for an offset past the end.
  if (range.size() != 4 || range[0] != 0 || range[1] <= 0 || range[2] <= range[1] || range[3] <= 0 ||
      range[2] + range[3] > file.size()) {
    return true;
  }
  // With 0 840 960 240, the gap is bytes 840 to 959 and must be the signature's hexadecimal string
  // with its angle brackets. The second run ends at byte 1199, where %%EOF must stand. Later
  // revisions may follow, so the end of the file is not required.
  const ByteView gap = file.substr(range[1], range[2] - range[1]);
  return !gap.starts_with('<') || !gap.ends_with('>') ||
         !Trimmed(file.substr(range[2], range[3])).ends_with("%%EOF");
}

void RemoveSignature(const Subject& it) {
  // The field itself remains, unsigned. Perms has to go as well, since it can refer to the same
  // signature dictionary.
  it.obj.Erase("V");
  it.document().Catalog().Erase("Perms");
}

bool IsForbiddenAction(const Subject& it) {
  const std::string type = it["S"].AsName();
  // Named actions are allowed only for the four page turns. GoToE needs part 2 or later, and types
  // outside the list, such as Launch and JavaScript, fail everywhere.
  if (type == "Named") return !IsListed(it["N"].AsName(), "NextPage PrevPage FirstPage LastPage");
  return !IsListed(type, "GoTo GoToR Thread URI SubmitForm") && (type != "GoToE" || it.survey.part() == 1);
}

}  // namespace

// Several repairs create what another row asks for: 504 and 502 may put a stream under a button's
// N, which 506 turns into a state. Rule 501 takes the subject's context as the page to flatten
// onto.
Rules InteractionRules() {
  using enum Role;
  return {
      {501, kAllParts, kAnnotation, "An annotation is of a type that is not allowed", HasForbiddenType,
       [](const Subject& it) { FlattenAnnots(Page(it.context), {Annot(it.obj)}); }},
      {502, kAllParts, kAnnotation, "An annotation is hidden or does not print", HasBadFlags, MendFlags},
      {503, kAllParts, kForm, "The form leaves its appearances to the viewer",
       [](const Subject& it) { return it["NeedAppearances"].AsBool(); }, DrawWidgets},
      {504, kAllParts, kAnnotation, "An annotation has no appearance", LacksAppearance, DrawAppearance},
      {505, kAllParts, kAnnotation, "An annotation has other appearances than the normal one",
       [](const Subject& it) { return it["AP"]["N"] && it["AP"].size() > 1; },
       [](const Subject& it) {
         // The new dictionary is built from the old AP before Put replaces it, so the normal
         // appearance carries over.
         it.obj.Put("AP", Dict{{"N", it["AP"]["N"]}});
       }},
      {506, kAllParts, kAnnotation,
       "The appearance of a button has no states, or that of another annotation has",
       HasWrongKindOfAppearance, MendKindOfAppearance},
      {507, kAllParts, kAnnotation, "A widget has actions",
       [](const Subject& it) { return IsWidget(it) && (it["A"] || it["AA"]); },
       [](const Subject& it) {
         for (const char* key : {"A", "AA"}) it.obj.Erase(key);
       }},
      Forbid(508, kAllParts, kField, "AA", "A field has additional actions"),
      Forbid(509, kLaterParts, kForm, "XFA", "The form has XFA"),
      {510, kLaterParts, kCatalog, "The pages are left for an XFA viewer to make",
       [](const Subject& it) { return it["NeedsRendering"].AsBool(); }, Erase("NeedsRendering")},
      {511, kAllParts, kAction, "An action is of a type that is not allowed", IsForbiddenAction, Unlink},
      Forbid(512, kAllParts, kCatalog, "AA", "The catalog has additional actions"),
      Forbid(513, kLaterParts, kPage, "AA", "A page has additional actions"),
      {514, kAllParts, kCatalog, "The document has scripts",
       [](const Subject& it) { return it["Names"]["JavaScript"].size() > 0; },
       [](const Subject& it) { it["Names"].Erase("JavaScript"); }},
      {515, kLaterParts, kField, "A signature does not cover its revision of the file", HasBadSignatureRange,
       RemoveSignature},
  };
}

}  // namespace corvex::pdfa
