/*
 * Handles stamps that show their name in a frame and stamps that show artwork. DrawStamp paints
 * the first kind through a Sketch. For the second, RefreshArtwork wraps the artwork in a form that
 * fades or turns it and keeps a reference to it under kArtworkKey, by which Artwork finds it
 * again. Each refresh thus starts from the artwork itself, and wrappers never pile up.
 */
#include "annots/stamp.h"

#include <cctype>
#include <cmath>

#include "annots/sketch.h"
#include "annots/styledtext.h"

namespace corvex {
namespace {

// "NotApproved" reads "NOT APPROVED", and so does "SBNotApproved": a customary prefix names a set of stamps.
std::string LetteringOf(std::string_view name) {
  // The capital and small letter after the prefix are required so that a plain word keeps its
  // start: "SHORT" is left whole, since its fourth letter is a capital.
  if ((name.starts_with("SB") || name.starts_with("SH")) && name.size() > 3 &&
      std::isupper(static_cast<uint8_t>(name[2])) && std::islower(static_cast<uint8_t>(name[3])))
    name.remove_prefix(2);
  std::string lettering;
  uint8_t previous = 0;
  for (const uint8_t letter : name) {
    // A space goes in only where a small letter meets a capital, so a run of capitals stays
    // together.
    if (std::isupper(letter) && std::islower(previous)) lettering += ' ';
    // Bytes from 128 up are passed on unchanged, which keeps UTF-8 sequences intact.
    lettering += static_cast<char>(letter < 128 ? std::toupper(letter) : letter);
    previous = letter;
  }
  return lettering;
}

Color DefaultColorOf(StampIcon icon) {
  using enum StampIcon;
  switch (icon) {
    case kApproved:
    case kFinal:
    case kForPublicRelease: return {{0.1, 0.5, 0.15}};
    case kNotApproved:
    case kExpired:
    case kNotForPublicRelease:
    case kConfidential:
    case kTopSecret: return {{0.75, 0.1, 0.1}};
    default: return {{0.1, 0.2, 0.6}};
  }
}

// True if some graphics state in the form's resources already sets this fill opacity, to within
// 0.01. A state without /ca counts as opaque.
bool SetsOpacity(const Obj& form, double opacity) {
  return std::ranges::any_of(form["Resources"]["ExtGState"].Entries(), [&](const auto& entry) {
    return std::abs(entry.second["ca"].AsNumber(1) - opacity) < 0.01;
  });
}

}  // namespace

Annot StampAnnot::CreateCustom(Document& document, const Rect& rect, const Obj& artwork) {
  Require(artwork.IsStream(), "A stamp's artwork must be a form or an image");
  Require(&artwork.document() == &document, "The artwork belongs to another document");
  const Annot stamp = Create(document, AnnotType::kStamp, rect);
  const bool is_image = artwork["Subtype"].IsName("Image");
  // An image paints the unit square, so that is the box of the form made around it.
  stamp.SetAppearance(is_image ? ContentWriter(document).DrawXObject(artwork).ToForm({0, 0, 1, 1}) : artwork);
  return stamp;
}

Obj StampAnnot::Artwork() const {
  // Three cases: a wrapper gives the artwork inside it, lettering drawn here gives nothing, and
  // any other appearance is itself the artwork.
  const Obj form = Appearance();
  if (form[kArtworkKey].IsStream()) return form[kArtworkKey];
  return form[kDrawnStampKey] ? Obj() : form;
}

void StampAnnot::SetName(std::string_view name) const {
  // Read before the name is overwritten. A stamp without /Name counts as unknown, and so keeps its
  // picture.
  const StampIcon before = obj()["Name"] ? annot::kStampIcon.Get(obj()) : StampIcon::kUnknown;
  annot::kStampIconName.Set(obj(), name);
  const StampIcon after = annot::kStampIcon.Get(obj());
  if (before != after && before != StampIcon::kUnknown && after != StampIcon::kUnknown && Artwork())
    obj().Erase("AP");
}

void StampAnnot::RefreshArtwork(int rotation) const {
  const Obj artwork = Artwork();
  const Matrix own = artwork["Matrix"].AsMatrix();
  double opacity = annot::kOpacity.Get(obj());
  // Otherwise the fading would be applied twice: artwork that sets 0.5 on a stamp of opacity 0.5
  // would show at 0.25.
  if (SetsOpacity(artwork, opacity)) opacity = 1;
  // A matrix of its own that turns or mirrors the artwork is taken to hold the rotation already.
  if (own.b != 0 || own.a < 0) rotation = 0;
  if (opacity >= 1 && rotation == 0) {
    // This also removes a wrapper that is no longer needed, and writes nothing when the artwork is
    // already in place.
    if (Appearance() != artwork) SetAppearance(artwork);
    return;
  }
  const auto [box, turn] = TurnedBox(rect(), rotation);
  Sketch sketch(*this);
  // First fitted to the upright box, then turned; the artwork's own matrix is counted in, as
  // drawing the form applies it.
  sketch.content().DrawXObject(artwork, Matrix::Mapping(own.Apply(artwork["BBox"].AsRect()), box) * turn);
  SetAppearance(sketch.ToForm(rect(), opacity, {{kArtworkKey, artwork}}));
}

void DrawStamp(Sketch& sketch) {
  const Annot& stamp = sketch.annot();
  const auto [box, turn] = TurnedBox(stamp.rect(), sketch.rotation());
  const Color color = ColorOr(stamp, DefaultColorOf(annot::kStampIcon.Get(stamp.obj())));
  // A box of 140 by 56 gets a rim of 4. Its path runs 2 inside the edge, so that the stroke's
  // outer side meets the box.
  const double rim = std::min(box.Width(), box.Height()) / 14;
  sketch.Paint(Path().AddRoundedRect(box.Inflated(-rim / 2, -rim / 2), 2.5 * rim).Transformed(turn),
               {.stroke = color, .width = rim});

  const StyledText text(Font::Standard(stamp.document(), StandardFont::kHelveticaBold), kDefaultFontSize,
                        color, LetteringOf(annot::kStampIconName.Get(stamp.obj())));
  const TextLayout layout = text.LayOut({});
  // Nothing to show, and the width is a divisor below.
  if (layout.width <= 0) return;
  const Rect room = box.Inflated(-3 * rim, -2.5 * rim);
  // The tighter direction decides: in a room of 116 by 36, lettering 80 wide is scaled by
  // min(1.45, 3) = 1.45.
  const double scale = std::min(room.Width() / layout.width, room.Height() / kDefaultFontSize);
  // Capitals are centred by their own height, for they have no descenders.
  const double capitals_middle = layout.lines[0].origin.y + 0.36 * kDefaultFontSize;
  // The order matters: the lettering's middle goes to the origin, is scaled there, moves to the
  // centre of the box and is turned with it.
  text.Draw(sketch.content(), layout,
            Matrix::Translation(-layout.width / 2, -capitals_middle) *
                Matrix{scale, 0, 0, scale, box.Center().x, box.Center().y} * turn);
}

}  // namespace corvex
