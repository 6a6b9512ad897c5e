#include "annots/pagescaling.h"

#include "annots/defaultappearance.h"
#include "annots/freshness.h"
#include "content/pagecontent.h"
#include "content/resources.h"
#include "pdf/destinationindex.h"
#include "sdf/document.h"

namespace corvex {
namespace {

constexpr double kMinFactor = 1e-6, kMaxFactor = 1e6;

// A number, or a copy of an array with its numbers scaled, down to `levels` arrays deep.
Value Scaled(const Obj& obj, double factor, int levels = 2) {
  if (obj.IsNumber()) return obj.AsNumber() * factor;
  if (!obj.IsArray() || levels == 0) return obj;
  Array scaled;
  for (const Obj& item : obj.Items()) scaled.items.push_back(Scaled(item, factor, levels - 1));
  return scaled;
}

void ScaleEntries(const Obj& dict, std::initializer_list<const char*> keys, double factor) {
  for (const char* key : keys) {
    if (const Obj value = dict[key]) dict.Put(key, Scaled(value, factor));
  }
}

// Others may share the entry, so it is replaced by a copy before it changes.
Obj Unshared(const Obj& owner, Key key) {
  return owner.Put(key, owner[key].Clone());
}

// A pattern's matrix starts from the page's default space, whatever `cm` says (ISO 32000-1, 8.7.2).
void ScalePatterns(const Page& page, double factor) {
  if (page.Resources()["Pattern"].size() == 0) return;
  const Obj patterns = Unshared(Unshared(page.obj(), "Resources"), "Pattern");
  for (const auto& [name, pattern] : patterns.Entries()) {
    if (!pattern.HasKeys()) continue;
    const Obj copy = Duplicate(pattern);
    copy.Put("Matrix", pattern["Matrix"].AsMatrix() * Matrix::Scaling(factor, factor));
    patterns.Put(name, copy);
  }
}

// The appearance follows the rectangle by itself; the other entries are for when it is drawn anew.
void ScaleAnnot(const Annot& annot, double factor) {
  const bool was_current = !IsAppearanceStale(annot);
  const Obj& dict = annot.obj();
  ScaleEntries(
      dict,
      {"Rect", "QuadPoints", "RD", "L", "LL", "LLE", "LLO", "CO", "CL", "Vertices", "InkList", "Border"},
      factor);
  if (dict["BS"].IsDict()) ScaleEntries(Unshared(dict, "BS"), {"W", "D"}, factor);
  DefaultAppearance text = DefaultAppearance::Parse(dict.Inherited("DA").AsBytes());
  text.font_size *= factor;
  if (text.font_size > 0) dict.Put("DA", String(text.ToString()));
  if (was_current) MarkAppearanceCurrent(annot);
}

// After the page and the fit come coordinates, and for /XYZ last a zoom (12.3.2.2).
void ScaleDestination(const Obj& array, double factor) {
  const size_t end = std::min<size_t>(array.size(), array.At(1).IsName("XYZ") ? 4 : 6);
  for (size_t i = 2; i < end; ++i) {
    if (array.At(i).IsNumber()) array.SetAt(i, array.At(i).AsNumber() * factor);
  }
}

}  // namespace

void ScalePage(const Page& page, double factor) {
  Require(page.IsValid(), "The object is not a page");
  Require(factor >= kMinFactor && factor <= kMaxFactor, "The scale must lie between ", kMinFactor, " and ",
          kMaxFactor);
  page.OwnInheritedEntries();
  page.SetBox(PageBox::kMedia, page.MediaBox());
  ScaleEntries(page.obj(), {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"}, factor);
  const Bytes content =
      Concat("q ", factor, " 0 0 ", factor, " 0 0 cm\n", Balanced(page.ContentData()), "\nQ\n");
  PlaceContent(page, content, Placement::kReplace, Obj::Compression::kFlate);
  ScalePatterns(page, factor);
  for (const Annot& annot : AnnotsOf(page)) ScaleAnnot(annot, factor);
  MoveDestinationsTo(page, [&](const Obj& array) { ScaleDestination(array, factor); });
}

}  // namespace corvex
