#include "pdf/page.h"

#include <cmath>

#include "base/error.h"
#include "pdf/pagetree.h"

namespace corvex {
namespace {

const char* KeyOf(PageBox box) {
  constexpr const char* kKeys[] = {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"};
  return kKeys[static_cast<int>(box)];
}

Rect RequireArea(const Rect& rect) {
  Require(!rect.Normalized().IsEmpty(), "A page's box cannot be empty");
  return rect.Normalized();
}

}  // namespace

int RotationOfDegrees(double degrees) {
  return ReducedRotation(std::lround(std::fmod(degrees, 360) / 90));
}

Page Page::Create(Document& document, const Rect& media_box) {
  return Page(document.NewIndirect(
      Dict{{"Type", Name("Page")}, {"MediaBox", RequireArea(media_box)}, {"Resources", Dict{}}}));
}

bool Page::IsValid() const {
  return obj().HasKeys() && (obj()["Type"].IsName("Page") || Index() != 0);
}

int Page::Index() const {
  return obj().HasKeys() ? PagesOf(document()).NumberOf(*this) : 0;
}

Rect Page::Box(PageBox box) const {
  Rect media = obj().Inherited("MediaBox").AsRect();
  if (media.IsEmpty()) media = kDefaultMediaBox;
  if (box == PageBox::kMedia) return media;
  const bool is_crop = box == PageBox::kCrop;
  const Rect rect = (is_crop ? obj().Inherited("CropBox") : obj()[KeyOf(box)]).AsRect().Intersected(media);
  if (!rect.IsEmpty()) return rect;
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

double Page::Width(PageBox box) const {
  return Rotation() % 2 ? Box(box).Height() : Box(box).Width();
}

double Page::Height(PageBox box) const {
  return Rotation() % 2 ? Box(box).Width() : Box(box).Height();
}

Matrix Page::DefaultMatrix(bool flip_y, PageBox box, int turns) const {
  constexpr Matrix kTurned[] = {{}, {0, -1, 1, 0}, {-1, 0, 0, -1}, {0, 1, -1, 0}};
  const Matrix shown =
      kTurned[ReducedRotation(int64_t{turns} + Rotation())] * Matrix::Scaling(1, flip_y ? -1 : 1);
  const Rect bounds = shown.Apply(Box(box));
  return shown * Matrix::Translation(-bounds.x1, -bounds.y1);
}

std::vector<Obj> Page::ContentStreams() const {
  const Obj contents = Contents();
  std::vector<Obj> streams = contents.IsArray() ? contents.Items() : std::vector{contents};
  std::erase_if(streams, [](const Obj& stream) { return !stream.IsStream(); });
  return streams;
}

Bytes Page::ContentData() const {
  constexpr size_t kMaxSize = size_t{1} << 30;
  Bytes data;
  for (const Obj& stream : ContentStreams()) {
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

void Page::OwnInheritedEntries() const {
  for (const char* key : kInheritedPageKeys) {
    if (obj().Has(key)) continue;
    if (const Obj inherited = obj().Inherited(key)) obj().Put(key, inherited);
  }
}

}  // namespace corvex
