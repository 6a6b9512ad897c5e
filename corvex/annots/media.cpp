/*
 * Creates and places annotations that show an icon. Those placed by a point hang from it, while
 * attachments and sounds take a rectangle and get their file or sample stream put into the new
 * dictionary.
 */
#include "annots/media.h"

#include "sdf/document.h"

namespace corvex {

Annot CreateIconAt(Document& document, AnnotType type, Point anchor) {
  // The y axis points up, hence the minus: an anchor at (100,700) gives a square from (100,680) to
  // (120,700).
  return Annot::Create(document, type, Rect::Around(anchor, anchor + Point{kIconSize, -kIconSize}));
}

Point AnchorOf(const Annot& annot) {
  return {annot.rect().x1, annot.rect().y2};
}

void MoveToAnchor(const Annot& annot, Point anchor) {
  const Rect rect = annot.rect();
  // Keeps the present size, whatever it is, and moves only the upper left corner.
  annot.SetRect(Rect::Around(anchor, anchor + Point{rect.Width(), -rect.Height()}));
}

Annot CreateAttachment(Document& document, const Rect& rect, const FileSpec& file, AttachmentIcon icon) {
  // Checked before Create, so that a refused file leaves no half-made annotation in the document.
  Require(&file.document() == &document, "The file specification belongs to another document");
  const Name icon_name = annot::kAttachmentIcon.Write(icon);
  const Annot attachment = Annot::Create(document, AnnotType::kFileAttachment, rect);
  attachment.obj().Put("FS", file);
  attachment.obj().Put("Name", icon_name);
  return attachment;
}

Annot CreateSound(Document& document, const Rect& rect, ByteView samples, const SoundFormat& format) {
  Require(format.bits > 0 && format.rate > 0 && format.channels > 0,
          "A sound's sample size, rate and number of channels must be positive");
  const Annot sound = Annot::Create(document, AnnotType::kSound, rect);
  sound.obj().Put("Sound", document.NewStream(samples, {{"Type", Name("Sound")},
                                                        {"R", format.rate},
                                                        {"C", format.channels},
                                                        {"B", format.bits},
                                                        {"E", Name(format.bits > 8 ? "Signed" : "Raw")}}));
  return sound;
}

}  // namespace corvex
