/*
 * Reads and writes the entries of a page dictionary, giving what is in effect rather than what is
 * written there. Page looks entries up afresh at each call, while PageFrames keeps what each
 * parent hands down, so one PageFrames serves only as long as the tree above its pages stays
 * unchanged. Both take defaults and clipping from the same helpers, so that they agree on a page's
 * frame.
 */
#include "pdf/page.h"

#include <cmath>

#include "base/error.h"
#include "pdf/pagetree.h"

namespace corvex {
namespace {

const char* KeyOf(PageBox box) {
  // In the order of PageBox, whose values index this array.
  constexpr const char* kKeys[] = {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"};
  return kKeys[static_cast<int>(box)];
}

// Normalized first, so that a box may be given by any two opposite corners.
Rect RequireArea(const Rect& rect) {
  Require(!rect.Normalized().IsEmpty(), "A page's box cannot be empty");
  return rect.Normalized();
}

Rect MediaBoxOf(const Obj& entry) {
  const Rect media = entry.AsRect();
  return media.IsEmpty() ? kDefaultMediaBox : media;
}

// Another box is clipped to the media box, and one that leaves nothing of it is none.
Rect WithinMedia(const Obj& entry, const Rect& media) {
  return entry.AsRect().Intersected(media);
}

constexpr const char* kFrameKeys[] = {"MediaBox", "CropBox", "Rotate"};

}  // namespace

int RotationOfDegrees(double degrees) {
  // The remainder comes first, so that a huge value stays within the range of lround. 450 leaves
  // 90 and gives 1; -90 gives -1, which is reduced to 3.
  return ReducedRotation(std::lround(std::fmod(degrees, 360) / 90));
}

Page Page::Create(Document& document, const Rect& media_box) {
  return Page(document.NewIndirect(
      Dict{{"Type", Name("Page")}, {"MediaBox", RequireArea(media_box)}, {"Resources", Dict{}}}));
}

bool Page::IsValid() const {
  // Being in the page tree makes up for a missing /Type; a page outside it needs one.
  return obj().HasKeys() && (obj()["Type"].IsName("Page") || Index() != 0);
}

int Page::Index() const {
  return obj().HasKeys() ? PagesOf(document()).NumberOf(*this) : 0;
}

PageFrame PageFrame::Of(const Obj& media_box, const Obj& crop_box, const Obj& rotate) {
  const Rect media = MediaBoxOf(media_box);
  const Rect crop = WithinMedia(crop_box, media);
  return {crop.IsEmpty() ? media : crop, RotationOfDegrees(rotate.AsNumber())};
}

Matrix PageFrame::DefaultMatrix(bool flip_y, int turns) const {
  // Indexed by clockwise quarter turns: one turn takes (x, y) to (y, -x).
  constexpr Matrix kTurned[] = {{}, {0, -1, 1, 0}, {-1, 0, 0, -1}, {0, 1, -1, 0}};
  const Matrix shown =
      kTurned[ReducedRotation(int64_t{turns} + rotation)] * Matrix::Scaling(1, flip_y ? -1 : 1);
  // Turning and flipping move the box away from the origin, and the translation brings it back. A
  // box of 612 by 792 at the origin, turned once, spans (0, -612) to (792, 0), so it moves up by
  // 612.
  const Rect bounds = shown.Apply(box);
  return shown * Matrix::Translation(-bounds.x1, -bounds.y1);
}

Rect Page::Box(PageBox box) const {
  const Rect media = MediaBoxOf(obj().Inherited("MediaBox"));
  if (box == PageBox::kMedia) return media;
  const bool is_crop = box == PageBox::kCrop;
  // Of the boxes within the media box, only the crop box is inherited.
  const Rect rect = WithinMedia(is_crop ? obj().Inherited("CropBox") : obj()[KeyOf(box)], media);
  if (!rect.IsEmpty()) return rect;
  // This calls Box again, but for the crop box, which falls back on the media box and goes no
  // deeper.
  return is_crop ? media : CropBox();
}

void Page::SetBox(PageBox box, const Rect& rect) const {
  obj().Put(KeyOf(box), RequireArea(rect));
}

int Page::Rotation() const {
  return RotationOfDegrees(obj().Inherited("Rotate").AsNumber());
}

void Page::SetRotation(int turns) const {
  obj().Put("Rotate", 90 * ReducedRotation(turns));
}

double Page::UserUnit() const {
  const double size = obj()["UserUnit"].AsNumber();
  return size > 0 ? size : 1;
}

void Page::SetUserUnit(double size) const {
  Require(size > 0, "The user unit must be positive");
  obj().Put("UserUnit", size);
}

std::vector<Obj> Page::ContentStreams() const {
  const Obj contents = Contents();
  // A missing entry becomes a list of one missing object, which the filter below drops along with
  // array items that are no streams.
  std::vector<Obj> streams = contents.IsArray() ? contents.Items() : std::vector{contents};
  std::erase_if(streams, [](const Obj& stream) { return !stream.IsStream(); });
  return streams;
}

Bytes Page::ContentData() const {
  constexpr size_t kMaxSize = size_t{1} << 30;
  Bytes data;
  for (const Obj& stream : ContentStreams()) {
    // Without the break, a "1" that ends one stream and a "0" that begins the next would read as
    // "10".
    if (!data.empty()) data += '\n';
    data += stream.StreamData();
    Require(data.size() <= kMaxSize, "The page's content is too large");
  }
  return data;
}

Obj Page::Annots() const {
  const Obj annots = obj()["Annots"];
  return annots.IsArray() ? annots : Obj();
}

Obj Page::TriggerAction(PageTrigger trigger) const {
  return obj()["AA"][trigger == PageTrigger::kOpen ? "O" : "C"];
}

// A page's own entry comes first; a missing one is looked for from its parent on, no further up than
// Obj::Inherited looks from the page.
PageFrame PageFrames::Of(const Page& page) {
  const Obj& dict = page.obj();
  std::array<Obj, 3> entries;
  for (size_t i = 0; i < entries.size(); ++i) entries[i] = dict[kFrameKeys[i]];
  if (std::ranges::any_of(entries, std::logical_not())) {
    const Obj parent = dict["Parent"];
    if (parent.HasKeys()) {
      const auto [found, is_new] = m_parents.try_emplace(parent.Identity());
      Inherited& inherited = found->second;
      if (is_new) {
        // Holds on to the parent, so that no other object can take the identity that is its key.
        inherited.parent = parent;
        for (size_t i = 0; i < entries.size(); ++i)
          inherited.entries[i] = parent.Inherited(kFrameKeys[i], Obj::kMaxAncestors - 1);
      }
      for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) entries[i] = inherited.entries[i];
      }
    }
  }
  return PageFrame::Of(entries[0], entries[1], entries[2]);
}

// Has to run while /Parent still leads to the old ancestors.
void Page::OwnInheritedEntries() const {
  for (const char* key : kInheritedPageKeys) {
    if (obj().Has(key)) continue;
    if (const Obj inherited = obj().Inherited(key)) obj().Put(key, inherited);
  }
}

}  // namespace corvex
