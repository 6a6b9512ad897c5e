#pragma once

#include "annots/entries.h"

namespace corvex {

// Marks an appearance whose lettering was drawn here, and may therefore be drawn anew.
constexpr char kDrawnStampKey[] = "CVX_Drawn";
// In an appearance that only fades or turns a stamp's artwork: that artwork.
constexpr char kArtworkKey[] = "CVX_Artwork";

// A rubber stamp (ISO 32000-1, 12.5.6.12): its name in a frame, or artwork of its own.
class StampAnnot : public AnnotOf<AnnotType::kStamp> {
 public:
  using AnnotOf::AnnotOf;
  // `artwork` is a form or an image, which fills the rectangle.
  static Annot CreateCustom(Document& document, const Rect& rect, const Obj& artwork);

  // Missing for a stamp that shows its name.
  Obj Artwork() const;
  // Another program's picture of one standard stamp is given up for another standard stamp.
  void SetName(std::string_view name) const;
  // Shows the artwork with the stamp's opacity and this rotation, unless it has those already.
  void RefreshArtwork(int rotation) const;
};

}  // namespace corvex
