#pragma once

#include <array>
#include <unordered_map>

#include "sdf/obj.h"

namespace corvex {

// ISO 32000-1, 14.11.2.
enum class PageBox { kMedia, kCrop, kBleed, kTrim, kArt, kLast = kArt };
enum class PageTrigger { kOpen, kClose, kLast = kClose };

// US Letter, for a page that is given no size.
constexpr Rect kDefaultMediaBox{0, 0, 612, 792};
// The entries that a page takes from its ancestors (7.7.3.4).
constexpr const char* kInheritedPageKeys[] = {"Resources", "MediaBox", "CropBox", "Rotate"};

// A rotation is a number of clockwise quarter turns; this reduces one to 0 to 3.
constexpr int ReducedRotation(int64_t turns) {
  return static_cast<int>(turns & 3);
}
// To the nearest quarter turn.
int RotationOfDegrees(double degrees);

// A box of a page as the page is shown.
struct PageFrame {
  // The crop box in effect of the entries that a page has or inherits.
  static PageFrame Of(const Obj& media_box, const Obj& crop_box, const Obj& rotate);

  // After the rotation.
  double Width() const { return rotation % 2 ? box.Height() : box.Width(); }
  double Height() const { return rotation % 2 ? box.Width() : box.Height(); }
  // From default user space to the box as it is shown, turned further by `turns`, with the origin at its
  // lower left corner, or with `flip_y` at its upper left.
  Matrix DefaultMatrix(bool flip_y = false, int turns = 0) const;

  Rect box;
  int rotation = 0;
};

// A page dictionary (7.7.3.3). Lengths are in default user space, without the user unit.
class Page : public ObjView {
 public:
  using ObjView::ObjView;

  // A blank page that is not yet among the document's pages.
  static Page Create(Document& document, const Rect& media_box = kDefaultMediaBox);

  bool IsValid() const;
  // Counted from 1; 0 for a page that is not among its document's pages.
  int Index() const;

  // The box in effect: never empty, and within the media box.
  Rect Box(PageBox box) const;
  Rect MediaBox() const { return Box(PageBox::kMedia); }
  Rect CropBox() const { return Box(PageBox::kCrop); }
  void SetBox(PageBox box, const Rect& rect) const;

  int Rotation() const;
  void SetRotation(int turns) const;
  double UserUnit() const;
  void SetUserUnit(double size) const;

  PageFrame Frame(PageBox box = PageBox::kCrop) const { return {Box(box), Rotation()}; }
  double Width(PageBox box = PageBox::kCrop) const { return Frame(box).Width(); }
  double Height(PageBox box = PageBox::kCrop) const { return Frame(box).Height(); }
  Matrix DefaultMatrix(bool flip_y = false, PageBox box = PageBox::kCrop, int turns = 0) const {
    return Frame(box).DefaultMatrix(flip_y, turns);
  }

  // Inherited, and missing if there are none.
  Obj Resources() const { return obj().Inherited("Resources"); }
  // A stream, an array of streams, or missing.
  Obj Contents() const { return obj()["Contents"]; }
  std::vector<Obj> ContentStreams() const;
  // The decoded streams, joined.
  Bytes ContentData() const;
  // Missing if the page has none.
  Obj Annots() const;
  Obj EnsureAnnots() const { return obj().EnsureArray("Annots"); }
  Obj TriggerAction(PageTrigger trigger) const;

  // Writes what the page inherits into the page itself, so that it can leave its place in the tree.
  void OwnInheritedEntries() const;
};

// The crop boxes of many pages, each node's entries read once however many pages inherit them: what
// Page::Frame gives, at the cost of a walk of the tree rather than of one up it for every page and entry.
class PageFrames {
 public:
  PageFrame Of(const Page& page);

 private:
  // What a parent holds or inherits of MediaBox, CropBox and Rotate, by its identity.
  struct Inherited {
    Obj parent;
    std::array<Obj, 3> entries;
  };
  std::unordered_map<uintptr_t, Inherited> m_parents;
};

}  // namespace corvex
