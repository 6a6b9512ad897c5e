#pragma once

#include "annots/borderstyle.h"
#include "annots/devicecolor.h"
#include "pdf/page.h"

namespace corvex {

// In the order of ISO 32000-1, table 169, followed by the two types that ISO 32000-2 adds.
enum class AnnotType {
  kText,
  kLink,
  kFreeText,
  kLine,
  kSquare,
  kCircle,
  kPolygon,
  kPolyLine,
  kHighlight,
  kUnderline,
  kSquiggly,
  kStrikeOut,
  kStamp,
  kCaret,
  kInk,
  kPopup,
  kFileAttachment,
  kSound,
  kMovie,
  kWidget,
  kScreen,
  kPrinterMark,
  kTrapNet,
  kWatermark,
  k3D,
  kRedact,
  kProjection,
  kRichMedia,
  kUnknown,
  kLast = kUnknown
};

// The bits of /F (table 165), counted from 0.
enum class AnnotFlag {
  kInvisible,
  kHidden,
  kPrint,
  kNoZoom,
  kNoRotate,
  kNoView,
  kReadOnly,
  kLocked,
  kToggleNoView,
  kLockedContents,
  kLast = kLockedContents
};

enum class AppearanceKind { kNormal, kRollover, kDown, kLast = kDown };

constexpr EnumEntry<AnnotType, 28> kAnnotSubtype{
    "Subtype",
    {"Text",        "Link",      "FreeText",       "Line",     "Square",    "Circle",     "Polygon",
     "PolyLine",    "Highlight", "Underline",      "Squiggly", "StrikeOut", "Stamp",      "Caret",
     "Ink",         "Popup",     "FileAttachment", "Sound",    "Movie",     "Widget",     "Screen",
     "PrinterMark", "TrapNet",   "Watermark",      "3D",       "Redact",    "Projection", "RichMedia"},
    AnnotType::kUnknown};

// An annotation of any type (ISO 32000-1, 12.5). The entries of each type are in annots/entries.h.
class Annot : public ObjView {
 public:
  Annot() = default;
  // Refuses what is not a dictionary.
  explicit Annot(Obj dict);
  // With the entries that its type requires. It is on no page yet.
  static Annot Create(Document& document, AnnotType type, const Rect& rect);

  AnnotType type() const { return kAnnotSubtype.Get(obj()); }
  bool IsMarkup() const;

  // A note that answers another annotation is shown in that one's pop-up, not on the page.
  bool IsReply() const { return type() == AnnotType::kText && obj()["IRT"]; }

  Rect rect() const { return obj()["Rect"].AsRect(); }
  void SetRect(const Rect& rect) const { obj().Put("Rect", rect.Normalized()); }

  bool HasFlag(AnnotFlag flag) const;
  void SetFlag(AnnotFlag flag, bool value) const;

  std::string contents() const { return obj()["Contents"].AsText(); }
  // Also drops the rich text, which readers would go on showing.
  void SetContents(std::string_view text) const;

  // The page that /P names or, without that entry, the page that lists the annotation.
  std::optional<Page> FindPage() const;
  void SetPage(const Page& page) const;

  // From /BS, or else from the older /Border.
  BorderStyle border() const;
  void SetBorder(const BorderStyle& border, bool old_style_only = false) const;

  // The stream stored for a kind, or a missing object. With no `state`, /AS chooses among several.
  Obj Appearance(AppearanceKind kind = AppearanceKind::kNormal,
                 std::optional<std::string> state = std::nullopt) const;
  // A normal appearance then counts as current (annots/appearance.h).
  void SetAppearance(const Obj& stream, AppearanceKind kind = AppearanceKind::kNormal,
                     std::optional<std::string> state = std::nullopt) const;
  void RemoveAppearance(AppearanceKind kind, std::optional<std::string> state = std::nullopt) const;
};

[[noreturn]] void FailAnnotType(const Annot& annot, std::initializer_list<AnnotType> expected);

// An annotation that a parameter requires to be of one of these types.
template <AnnotType... kTypes>
struct AnnotOf : Annot {
  explicit AnnotOf(Obj dict) : Annot(std::move(dict)) {
    const AnnotType actual = type();
    if (((actual != kTypes) && ...)) FailAnnotType(*this, {kTypes...});
  }
};

// A page's /Annots, without the items that are no dictionaries.
std::vector<Annot> AnnotsOf(const Page& page);
// `position` counts the items of /Annots. An annotation is on one page, once, so it leaves its former place.
void InsertAnnot(const Page& page, size_t position, const Annot& annot);
void AppendAnnot(const Page& page, const Annot& annot);
// Takes its pop-up and its tag along. Does nothing if the page does not have the annotation.
void RemoveAnnot(const Page& page, const Annot& annot);
void RemoveAnnots(const Page& page, const std::vector<Annot>& annots);

}  // namespace corvex
