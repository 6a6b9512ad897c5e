/*
 * Unites the bounds of the elements that leave marks, each cut to the clip in force. AddMarks
 * reads one content stream and calls itself for forms, with the visible part of the form as the
 * clip, while one box grows through all levels.
 */
#include "content/visiblebox.h"

#include "content/elementreader.h"

namespace corvex {
namespace {

bool LeavesMarks(const Element& element) {
  if (element.type == ElementType::kPath) return element.painting.fill || element.painting.stroke;
  if (element.type != ElementType::kText) return element.Paints();
  const TextRenderMode mode = element.state.textRenderMode;
  return mode != TextRenderMode::kInvisible && mode != TextRenderMode::kClip;
}

// Reads the reader's innermost content to its end. A clipping path counts as its bounding box.
void AddMarks(ElementReader& reader, const Rect& clip, std::optional<Rect>& box) {
  // A group starts with a copy of the clip around it and drops it at its end; the first entry
  // stays, even if ends outnumber begins.
  std::vector<Rect> clips{clip};
  while (const Element* element = reader.Next()) {
    if (element->type == ElementType::kGroupBegin) clips.push_back(clips.back());
    if (element->type == ElementType::kGroupEnd && clips.size() > 1) clips.pop_back();
    const bool is_form = element->type == ElementType::kForm;
    if (element->visible && (is_form || LeavesMarks(*element))) {
      // Forms and shadings without bounds may fill the whole clip; other elements without bounds
      // count as nothing.
      const bool may_be_unlimited = is_form || element->type == ElementType::kShading;
      const Rect shown =
          element->Bounds().value_or(may_be_unlimited ? clips.back() : Rect{}).Intersected(clips.back());
      if (!shown.IsEmpty() && is_form) {
        reader.EnterForm();
        AddMarks(reader, shown, box);
        reader.Leave();
      } else if (!shown.IsEmpty()) {
        box = box.value_or(shown).United(shown);
      }
    }
    // Comes after the painting, since a path that is also painted is not cut by its own clip.
    if (element->type == ElementType::kPath && element->painting.clip)
      clips.back() = clips.back().Intersected(element->state.transform.Apply(element->path.Bounds()));
  }
}

}  // namespace

Rect VisibleContentBox(const Page& page) {
  ElementReader reader(page);
  std::optional<Rect> box;
  AddMarks(reader, page.CropBox(), box);
  return box.value_or(Rect{});
}

Rect VisibleFormBox(const Obj& form) {
  ElementReader reader(form);
  std::optional<Rect> box;
  AddMarks(reader, form["BBox"].AsRect(), box);
  return box.value_or(Rect{});
}

}  // namespace corvex
