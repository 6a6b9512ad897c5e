/*
 * Works out what one element covers, reads as or looks like, from its type and graphics state.
 * Bounds chooses a rule by type and gives a box after state.transform, or nothing for elements
 * without an extent. ToImage gives image XObjects and inline images the same form, building a
 * stream in a scratch document for the latter.
 */
#include "content/element.h"

#include "sdf/document.h"
#include "sdf/import.h"

namespace corvex {
namespace {

using enum ElementType;

std::optional<Rect> PathBounds(const Element& element) {
  if (element.path.empty()) return std::nullopt;
  const Matrix& m = element.state.transform;
  const double reach = element.painting.stroke ? std::abs(element.state.lineWidth) / 2 : 0;
  // A stroke reaches half the line width around the path, and the transform stretches this
  // differently along each axis. With a width of 2, a = 3, d = 1 and b = c = 0, the box grows by 3
  // at the sides and by 1 above and below.
  return element.path.Transformed(m).Bounds().Inflated(reach * Point{m.a, m.c}.Length(),
                                                       reach * Point{m.b, m.d}.Length());
}

std::optional<Rect> TextBounds(const Element& element) {
  const std::optional<Rect> box = element.text.Box(element.state);
  return box ? std::optional(element.TextToPage().Apply(*box)) : std::nullopt;
}

std::optional<Rect> BoxEntry(const Obj& owner, const Matrix& matrix) {
  // Without a /BBox array the extent is unknown, which is not the same as an empty box.
  return owner["BBox"].IsArray() ? std::optional(matrix.Apply(owner["BBox"].AsRect())) : std::nullopt;
}

}  // namespace

void Element::Hold() const {
  state.Hold();
  object.Hold();
  if (source) source->holder.Hold();
  if (source) source->resources.Hold();
}

bool Element::Paints() const {
  return type == kPath || type == kText || IsImage() || type == kShading || type == kForm;
}

Point Element::LineOffset() const {
  constexpr double kUsualLeading = 1.2;
  // Lines go downwards, hence the minus. With no leading set, a font size of 10 gives an offset of
  // -12.
  return lineOffset.value_or(Point{0, state.leading != 0 ? -state.leading : -kUsualLeading * state.fontSize});
}

std::string Element::TextString() const {
  return state.font.obj().Exists() ? state.font.ToText(text.Codes()) : std::string();
}

std::optional<Rect> Element::Bounds() const {
  switch (type) {
    case kPath: return PathBounds(*this);
    case kText: return TextBounds(*this);
    case kImage:
    // An image fills the unit square, and the transform alone gives its size and place.
    case kInlineImage: return state.transform.Apply(Rect{0, 0, 1, 1});
    case kShading: return BoxEntry(object, state.transform);
    // The form's own /Matrix applies first, then the transform in force where it is drawn.
    case kForm: return BoxEntry(object, object["Matrix"].AsMatrix() * state.transform);
    default: return std::nullopt;
  }
}

Image Element::ToImage(Document& scratch) const {
  Require(IsImage(), "The element is not an image");
  if (type == kImage) return Image(object);
  const Obj stream = scratch.NewIndirect(Importer(scratch).Import(inlineImage->dictionary));
  stream.Put("Subtype", Name("Image"));
  // The data is still encoded by the filters that its dictionary names, so it is stored raw;
  // encoding it again would garble it.
  stream.SetRawStreamData(inlineImage->data);
  return Image(stream);
}

}  // namespace corvex
