// The one mechanism that gives annotations their appearance streams (ISO 32000-1, 12.5.5).
#pragma once

#include "annots/annot.h"

namespace corvex {

// What the layer of forms does for widgets. It sets these when the library is loaded.
struct WidgetHooks {
  // Draws the widget anew and stores the result with Annot::SetAppearance.
  void (*draw)(const Annot& widget) = nullptr;
  // Takes a widget that has been flattened out of its field and the form.
  void (*detach)(const Annot& widget) = nullptr;
};
WidgetHooks& TheWidgetHooks();

struct RefreshOptions {
  // Also draws anew those whose annotation has not changed.
  bool refresh_existing = false;
  // Honours a /Rotate that is no multiple of 90 degrees.
  bool non_standard_rotation = false;
};

// Whether its entries describe a picture, as those of a movie or a pop-up do not.
bool CanDrawAppearance(const Annot& annot);
// Whether the form says that the stored appearance need not show the field's value (table 218).
bool IsLeftToReaders(const Annot& annot);
// Draws the appearance from the annotation's entries, and grows /Rect where the drawing needs more room.
// Artwork that the entries do not describe, such as a custom stamp's, is kept.
void RefreshAppearance(const Annot& annot, const RefreshOptions& options = {});
// Only if the appearance is missing or stale (annots/freshness.h).
void RefreshAppearanceIfStale(const Annot& annot, const RefreshOptions& options = {});
void RefreshAppearances(Document& document, const RefreshOptions& options = {});
// Clockwise about its centre, until the next refresh. The rectangle becomes the box around it.
void RotateAppearance(const Annot& annot, double degrees);

// Whether its type and flags let it be drawn on paper, or else on a screen (12.5.3).
bool FlagsShow(const Annot& annot, bool printing);

// A form XObject, and the matrix that takes it to its place when `Do` paints it on the page.
struct PlacedAppearance {
  Obj form;
  Matrix matrix;
};

// The stored appearance. Flags and optional content are the caller's to honour, except for NoRotate.
std::optional<PlacedAppearance> StoredAppearance(const Annot& annot, const Page& page,
                                                 AppearanceKind kind = AppearanceKind::kNormal);
// The same or, where the file has none to trust, one drawn for the occasion. That one is an object of a
// scratch document, which the annotation's own mutex guards; the annotation's document does not change.
std::optional<PlacedAppearance> AppearanceToDraw(const Annot& annot, const Page& page);
// Around what that appearance paints; the rectangle if there is none.
Rect VisibleBoxOf(const Annot& annot);

}  // namespace corvex
