/*
 * Turns an annotation's entries into a stored appearance stream. RefreshAppearance is the hub:
 * widgets go to the hook, screens to DrawScreen and stamps with artwork to their own refresh,
 * while the other types pass through Draw with the painter that PainterOf picks. The stale-only
 * and document-wide refreshes end in that same function, which marks the appearance current last.
 * RotateAppearance and StoredAppearance start from the stored stream instead and work on matrices
 * and the rectangle.
 */
#include "annots/appearance.h"

#include <numbers>

#include "annots/buttonface.h"
#include "annots/freshness.h"
#include "annots/outline.h"
#include "annots/redaction.h"
#include "annots/sketch.h"
#include "annots/stamp.h"
#include "base/log.h"
#include "content/resources.h"
#include "pdf/pagetree.h"

namespace corvex {
namespace {

using Painter = void (*)(Sketch&);

// Null for the types whose entries describe no picture.
Painter PainterOf(AnnotType type) {
  using enum AnnotType;
  switch (type) {
    case kText: return DrawNote;
    case kLink: return DrawLink;
    case kFreeText: return DrawFreeText;
    case kLine: return DrawLine;
    case kSquare:
    case kCircle: return DrawSquareOrCircle;
    case kPolygon:
    case kPolyLine: return DrawPolygon;
    case kHighlight:
    case kUnderline:
    case kSquiggly:
    case kStrikeOut: return DrawTextMarkup;
    case kStamp: return DrawStamp;
    case kCaret: return DrawCaret;
    case kInk: return DrawInk;
    case kFileAttachment: return DrawAttachment;
    case kSound: return DrawSound;
    case kRedact: return DrawRedactionMark;
    default: return nullptr;
  }
}

// Counter-clockwise.
Matrix RotationAbout(Point center, double degrees) {
  return Matrix::Translation(-center.x, -center.y) * Matrix::Rotation(degrees * std::numbers::pi / 180) *
         Matrix::Translation(center.x, center.y);
}

// The remainder keeps its sign, so 450 becomes 90 and -450 becomes -90. An odd angle such as 45
// survives only with non_standard_rotation; otherwise the result is a multiple of 90.
int RotationToDraw(const Annot& annot, const RefreshOptions& options) {
  const int degrees = annot::kRotation.Get(annot.obj()) % 360;
  return options.non_standard_rotation ? degrees : 90 * RotationOfDegrees(degrees);
}

// The padding grows with the rectangle, so that the next drawing is the same.
void MakeRoom(const Annot& annot, const Rect& needed) {
  constexpr double kRounding = 0.01;
  // Both are read before SetRect, because the content rectangle has to be put back unchanged once
  // the outer one has grown.
  const Rect rect = annot.rect(), content = ContentRectOf(annot);
  if (rect.Inflated(kRounding, kRounding).Contains(needed)) return;
  // An overlapping rectangle only grows: 0 to 10 with a need of 8 to 20 becomes 0 to 20. One that
  // lies apart from the drawing is replaced, since a union would also span the gap between them.
  annot.SetRect(rect.Overlaps(needed) ? rect.United(needed) : needed);
  const AnnotType type = annot.type();
  if (type == AnnotType::kSquare || type == AnnotType::kCircle || type == AnnotType::kFreeText)
    SetContentRect(annot, content);
}

// Under the pointer, a redaction shows what applying it will leave.
void PreviewRedaction(const Annot& redaction) {
  ContentWriter overlay(redaction.document());
  DrawRedactionOverlay(overlay, redaction);
  redaction.SetAppearance(overlay.ToForm(redaction.rect()), AppearanceKind::kRollover);
}

// The order matters. The bounds are known once the painter has run, and the rectangle must have
// its final size before ToForm builds the stream for it.
void Draw(const Annot& annot, Painter paint, int rotation) {
  Sketch sketch(annot, rotation);
  paint(sketch);
  if (sketch.bounds()) MakeRoom(annot, *sketch.bounds());
  const AnnotType type = annot.type();
  const Obj form = sketch.ToForm(annot.rect(), annot::kOpacity.Get(annot.obj()));
  if (type == AnnotType::kStamp) form.Put(kDrawnStampKey, true);
  // Clears every kind of the old appearance, so that no earlier one stays beside the two that a
  // redaction gets here.
  if (type == AnnotType::kRedact) annot.obj().Erase("AP");
  annot.SetAppearance(form);
  if (type == AnnotType::kRedact) PreviewRedaction(annot);
}

}  // namespace

// The static is built on the first call, so the hooks can be set during start-up whatever the
// order in which other globals are initialised.
WidgetHooks& TheWidgetHooks() {
  static WidgetHooks hooks;
  return hooks;
}

// RefreshAppearance relies on this test: for a type that reaches Draw, true also means that
// PainterOf returns a painter. A widget depends on the hook having been set.
bool CanDrawAppearance(const Annot& annot) {
  const Obj& dict = annot.obj();
  switch (annot.type()) {
    case AnnotType::kWidget: return TheWidgetHooks().draw;
    // Readers agree to draw no border for a link that names none, whatever the default.
    case AnnotType::kLink: return dict["AP"] || ((dict["BS"] || dict["Border"]) && annot.border().width > 0);
    case AnnotType::kScreen: return dict["MK"].size() > 0;
    default: return PainterOf(annot.type());
  }
}

// The field type may stand on a parent field, hence the inherited lookup. Fields other than text
// and choice give false even when the form sets the flag.
bool IsLeftToReaders(const Annot& annot) {
  if (annot.type() != AnnotType::kWidget) return false;
  const std::string type = annot.obj().Inherited("FT").AsName();
  return (type == "Tx" || type == "Ch") && annot.document().Catalog()["AcroForm"]["NeedAppearances"].AsBool();
}

void RefreshAppearance(const Annot& annot, const RefreshOptions& options) {
  if (!CanDrawAppearance(annot)) return;
  const AnnotType type = annot.type();
  if (type == AnnotType::kWidget) {
    TheWidgetHooks().draw(annot);
  } else if (type == AnnotType::kScreen) {
    DrawScreen(annot);
  } else if (type == AnnotType::kStamp && StampAnnot(annot.obj()).Artwork()) {
    StampAnnot(annot.obj()).RefreshArtwork(RotationToDraw(annot, options));
  } else {
    Draw(annot, PainterOf(type), RotationToDraw(annot, options));
  }
  // Reached only if the drawing did not throw, so a failed refresh does not pass for a current
  // one.
  MarkAppearanceCurrent(annot);
}

void RefreshAppearanceIfStale(const Annot& annot, const RefreshOptions& options) {
  if (IsAppearanceStale(annot)) RefreshAppearance(annot, options);
}

void RefreshAppearances(Document& document, const RefreshOptions& options) {
  for (const Page& page : PagesOf(document).All()) {
    for (const Annot& annot : AnnotsOf(page)) {
      // Taken before the refresh, which writes to the annotation itself. A direct object has no
      // number to look up, so it counts as unchanged and its errors are logged instead of thrown.
      const bool was_changed = annot.obj().IsIndirect() && document.changed().contains(annot.obj().number());
      // Readers draw the borders of links themselves, and a document may have thousands.
      if (annot.type() == AnnotType::kLink && !annot.obj()["AP"] && !was_changed) continue;
      try {
        options.refresh_existing ? RefreshAppearance(annot, options)
                                 : RefreshAppearanceIfStale(annot, options);
      } catch (const Error& error) {
        // What was already broken in the file must not keep it from being saved.
        if (was_changed) throw;
        Log(LogLevel::kWarning, error.what());
      }
    }
  }
}

// The stale appearance is redrawn first, because the turn is applied to the stored stream. The new
// matrix places the form where it is shown now and then turns it about the centre; the angle is
// negated as RotationAbout runs the other way. The rectangle becomes the box around the result, so
// showing it needs no further scaling: 100 by 50 turned by 90 degrees becomes 50 by 100.
void RotateAppearance(const Annot& annot, double degrees) {
  RefreshAppearanceIfStale(annot);
  const Obj form = annot.Appearance();
  Require(form, "The annotation has no appearance to rotate");
  const Rect box = form["BBox"].AsRect();
  const Matrix own = form["Matrix"].AsMatrix();
  const Matrix turned =
      own * Matrix::Mapping(own.Apply(box), annot.rect()) * RotationAbout(annot.rect().Center(), -degrees);
  // Other annotations may show the same stream.
  const Obj copy = Duplicate(form);
  copy.Put("Matrix", turned);
  annot.SetRect(turned.Apply(box));
  annot.SetAppearance(copy);
}

// Paper needs the Print flag, while a screen merely needs NoView to be absent, so an annotation
// with both flags shows on paper alone. Invisible counts only for unknown types.
bool FlagsShow(const Annot& annot, bool printing) {
  using enum AnnotFlag;
  if (annot.type() == AnnotType::kPopup || annot.HasFlag(kHidden)) return false;
  if (annot.type() == AnnotType::kUnknown && annot.HasFlag(kInvisible)) return false;
  return printing ? annot.HasFlag(kPrint) : !annot.HasFlag(kNoView);
}

std::optional<PlacedAppearance> StoredAppearance(const Annot& annot, const Page& page, AppearanceKind kind) {
  const Obj form = annot.Appearance(kind);
  // The form's own matrix goes into the box but not into the result, because `Do` applies it
  // before the returned one.
  const Rect box = form["Matrix"].AsMatrix().Apply(form["BBox"].AsRect());
  const Rect rect = annot.rect();
  if (box.IsEmpty() || rect.IsEmpty()) return std::nullopt;
  // Scales and shifts the box onto the rectangle: a width of 0 to 20 shown at 100 to 140 is
  // doubled and moved by 100. Empty boxes were turned away above, as they give no scale.
  Matrix matrix = Matrix::Mapping(box, rect);
  // It stays upright by turning about its upper left corner (12.5.3).
  if (annot.HasFlag(AnnotFlag::kNoRotate))
    matrix = matrix * RotationAbout({rect.x1, rect.y2}, 90 * page.Rotation());
  return PlacedAppearance{form, matrix};
}

}  // namespace corvex
