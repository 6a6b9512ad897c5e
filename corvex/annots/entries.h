// The entries of annotation dictionaries (ISO 32000-1, 12.5.2 and 12.5.6), with the standard's defaults.
#pragma once

#include "annots/annot.h"

namespace corvex {

enum class BorderEffect { kNone, kCloudy };
// The values are the codes stored in the file, so their order is fixed. CodeEntry needs kLast to
// tell where the valid codes end.
enum class Quadding { kLeft, kCenter, kRight, kLast = kRight };
// The order matches the names N, I, O, P and T in kHighlightingMode.
enum class HighlightingMode { kNone, kInvert, kOutline, kPush, kToggle };
enum class CaptionPosition { kInline, kTop };
enum class LineIntent { kNone, kArrow, kDimension };
enum class PolygonIntent { kNone, kCloud, kPolyLineDimension, kPolygonDimension };
enum class FreeTextIntent { kPlain, kCallout, kTypeWriter, kUnknown };

// Table 176.
enum class LineEnding {
  kNone,
  kSquare,
  kCircle,
  kDiamond,
  kOpenArrow,
  kClosedArrow,
  kButt,
  kReversedOpenArrow,
  kReversedClosedArrow,
  kSlash
};

// In this and the next three enumerations the order follows the names listed with kNoteIcon,
// kAttachmentIcon, kSoundIcon and kStampIcon. kUnknown comes after the named values and has no
// name of its own, so a new icon goes before it and into the list at the same place.
enum class NoteIcon { kNote, kComment, kKey, kHelp, kNewParagraph, kParagraph, kInsert, kUnknown };
enum class AttachmentIcon { kPushPin, kGraph, kPaperclip, kTag, kUnknown };
enum class SoundIcon { kSpeaker, kMic, kUnknown };
enum class StampIcon {
  kDraft,
  kApproved,
  kExperimental,
  kNotApproved,
  kAsIs,
  kExpired,
  kNotForPublicRelease,
  kConfidential,
  kFinal,
  kSold,
  kDepartmental,
  kForComment,
  kTopSecret,
  kForPublicRelease,
  kUnknown
};

enum class IconScaling { kProportional, kAnamorphic };
// The order matches the names A, B, S and N in kIconScaleCondition.
enum class IconScaleCondition { kAlways, kWhenBigger, kWhenSmaller, kNever };
// Where the caption stands in relation to the icon (table 189, /TP).
enum class CaptionPlacement {
  kNoIcon,
  kNoCaption,
  kBelow,
  kAbove,
  kRight,
  kLeft,
  kOverlaid,
  kLast = kOverlaid
};

// An integer that is the code of an enumeration; any other reads as its first value.
template <class E>
struct CodeEntry {
  using Type = E;

  // The range is checked before the cast, so no value outside the enumeration gets out. For
  // Quadding a 2 reads as kRight, while 3 or -1 reads as kLeft.
  E Get(const Obj& owner) const {
    const int code = path.Find(owner).AsInt();
    return static_cast<E>(code >= 0 && code <= static_cast<int>(E::kLast) ? code : 0);
  }
  void Set(const Obj& owner, E value) const { path.Put(owner, static_cast<int>(value)); }

  EntryPath path;
};

// An enumeration whose first value stands for no entry.
template <class E, size_t N>
struct IntentEntry : EnumEntry<E, N> {
  // Setting the first value removes the entry, since its name in the list is empty and must not be
  // written. For kInkHighlights that value is false.
  void Set(const Obj& owner, E value) const {
    value == E{} ? this->path.Erase(owner) : EnumEntry<E, N>::Set(owner, value);
  }
};

// One number of an array of two.
struct PairEntry {
  using Type = double;

  double Get(const Obj& owner) const;
  void Set(const Obj& owner, double value) const;

  EntryPath path;
  // Must be 0 or 1, because Set cuts the array to two items before it writes to this one.
  size_t index;
  // Stands in for a missing item on reading, and fills up a short array on writing.
  double fallback = 0;
};

// One name of /LE, which is an array of two for a line and a single name for a callout.
struct EndingEntry {
  using Type = LineEnding;

  LineEnding Get(const Obj& owner) const;
  void Set(const Obj& owner, LineEnding ending) const;

  // 0 for the start of the line, 1 for its end.
  size_t index;
};

namespace annot {

constexpr DateEntry kModified{"M"};
constexpr ColorEntry kColor{"C"};
constexpr NameEntry kAppearanceState{"AS"};
// The default of -1 tells a missing entry from the valid key 0.
constexpr Entry<int> kStructParent{"StructParent", -1};
constexpr Entry<int> kRotation{"Rotate"};
constexpr ObjEntry kOptionalContent{"OC"};
constexpr ObjEntry kUniqueId{"NM"};
// The default is given explicitly because it is not the first name in the list.
constexpr EnumEntry<HighlightingMode, 5> kHighlightingMode{
    "H", {"N", "I", "O", "P", "T"}, HighlightingMode::kInvert};

// Markup annotations.
constexpr TextEntry kTitle{"T"};
constexpr TextEntry kSubject{"Subj"};
constexpr DateEntry kCreated{"CreationDate"};
constexpr ObjEntry kPopup{"Popup"};
// A missing entry means fully opaque.
constexpr Entry<double> kOpacity{"CA", 1};
constexpr ColorEntry kInteriorColor{"IC"};
// A slash in a key leads into a nested dictionary: this is /S within /BE.
constexpr EnumEntry<BorderEffect, 2> kBorderEffect{"BE/S", {"S", "C"}};
// DrawClosedFigure reads /I itself with a default of 1, so the 0 here does not decide how a cloud
// without an intensity is drawn.
constexpr Entry<double> kBorderEffectIntensity{"BE/I", 0};
constexpr CodeEntry<Quadding> kQuadding{"Q"};
constexpr TextEntry kDefaultAppearance{"DA"};

// Notes, pop-ups and carets.
constexpr Entry<bool> kOpen{"Open"};
constexpr TextEntry kState{"State"};
constexpr TextEntry kStateModel{"StateModel"};
constexpr ObjEntry kParent{"Parent"};
constexpr NameEntry kCaretSymbol{"Sy", "None"};

// Lines, polygons and free text.
constexpr EnumEntry<LineEnding, 10> kCalloutEnding{
    "LE",
    {"None", "Square", "Circle", "Diamond", "OpenArrow", "ClosedArrow", "Butt", "ROpenArrow", "RClosedArrow",
     "Slash"}};
// Both go through EndingEntry, which borrows the names of kCalloutEnding for reading and writing
// each item.
constexpr EndingEntry kStartEnding{0}, kEndEnding{1};
constexpr Entry<double> kLeaderLength{"LL"}, kLeaderExtension{"LLE"}, kLeaderOffset{"LLO"};
constexpr Entry<bool> kShowCaption{"Cap"};
constexpr EnumEntry<CaptionPosition, 2> kCaptionPosition{"CP", {"Inline", "Top"}};
// The first item moves the caption along the line, the second across it.
constexpr PairEntry kCaptionOffsetX{"CO", 0}, kCaptionOffsetY{"CO", 1};
// The empty name holds the place of kNone, so that the other names keep their positions. The same
// goes for the next two entries.
constexpr IntentEntry<LineIntent, 3> kLineIntent{{"IT", {"", "LineArrow", "LineDimension"}}};
constexpr IntentEntry<PolygonIntent, 4> kPolygonIntent{
    {"IT", {"", "PolygonCloud", "PolyLineDimension", "PolygonDimension"}}};
// A bool serves as an enumeration of two values: false has the empty name, true has InkHighlight.
constexpr IntentEntry<bool, 2> kInkHighlights{{"IT", {"", "InkHighlight"}}};
// A missing intent reads as kPlain, a name outside the list as kUnknown. FreeTextAnnot::intent
// checks one more spelling before it comes here.
constexpr EnumEntry<FreeTextIntent, 3> kFreeTextIntent{"IT",
                                                       {"FreeText", "FreeTextCallout", "FreeTextTypeWriter"},
                                                       FreeTextIntent::kPlain,
                                                       FreeTextIntent::kUnknown};

// Icons. Each type reads /Name in its own way, and the first name is its default.
constexpr EnumEntry<NoteIcon, 7> kNoteIcon{
    "Name",
    {"Note", "Comment", "Key", "Help", "NewParagraph", "Paragraph", "Insert"},
    NoteIcon::kNote,
    NoteIcon::kUnknown};
constexpr EnumEntry<AttachmentIcon, 4> kAttachmentIcon{
    "Name", {"PushPin", "Graph", "Paperclip", "Tag"}, AttachmentIcon::kPushPin, AttachmentIcon::kUnknown};
constexpr EnumEntry<SoundIcon, 2> kSoundIcon{
    "Name", {"Speaker", "Mic"}, SoundIcon::kSpeaker, SoundIcon::kUnknown};
constexpr EnumEntry<StampIcon, 14> kStampIcon{
    "Name",
    {"Draft", "Approved", "Experimental", "NotApproved", "AsIs", "Expired", "NotForPublicRelease",
     "Confidential", "Final", "Sold", "Departmental", "ForComment", "TopSecret", "ForPublicRelease"},
    StampIcon::kDraft,
    StampIcon::kUnknown};
// These four give the name in /Name as it stands, including names for which the enumerations above
// have only kUnknown.
constexpr NameEntry kNoteIconName{"Name", "Note"}, kAttachmentIconName{"Name", "PushPin"};
constexpr NameEntry kSoundIconName{"Name", "Speaker"}, kStampIconName{"Name", "Draft"};

// Attachments, sounds, movies and redactions.
constexpr ObjEntry kFileSpec{"FS"};
constexpr ObjEntry kSound{"Sound"};
// A movie without this entry is played.
constexpr Entry<bool> kPlaysMovie{"A", true};
constexpr ObjEntry kOverlayForm{"RO"};
constexpr TextEntry kOverlayText{"OverlayText"};
constexpr Entry<bool> kRepeatOverlay{"Repeat"};

// The appearance characteristics that widgets and screen annotations share (tables 189 and 247).
constexpr ColorEntry kBorderColor{"MK/BC"}, kBackgroundColor{"MK/BG"};
constexpr TextEntry kStaticCaption{"MK/CA"}, kRolloverCaption{"MK/RC"}, kMouseDownCaption{"MK/AC"};
constexpr ObjEntry kStaticIcon{"MK/I"}, kRolloverIcon{"MK/RI"}, kMouseDownIcon{"MK/IX"};
constexpr Entry<int> kFaceRotation{"MK/R"};
// The values of CaptionPlacement are the stored codes 0 to 6; a code outside them reads as
// kNoIcon.
constexpr CodeEntry<CaptionPlacement> kCaptionPlacement{"MK/TP"};
constexpr EnumEntry<IconScaling, 2> kIconScaling{"MK/IF/S", {"P", "A"}};
constexpr EnumEntry<IconScaleCondition, 4> kIconScaleCondition{"MK/IF/SW", {"A", "B", "S", "N"}};
constexpr Entry<bool> kIconFitsFull{"MK/IF/FB"};
// These are shares of the room left over around the icon. The default of 0.5 puts half on either
// side and so centres it.
constexpr PairEntry kIconLeftOverX{"MK/IF/A", 0, 0.5}, kIconLeftOverY{"MK/IF/A", 1, 0.5};

}  // namespace annot
}  // namespace corvex
