/*
 * Replaces or covers marks of a scene with pictures drawn from the page, and turns chains of clips
 * into nested open and close calls. FlattenGraphics puts its picture below the text, Patch puts
 * its own above all marks.
 */
#include "convert/export/scene.h"

namespace corvex {
namespace {

constexpr size_t kMaxBoxesApart = 400;

}  // namespace

void Scene::FlattenGraphics(const ShownPage& page, const PictureOptions& options) {
  std::erase_if(marks, [](const SceneMark& mark) { return !mark.is_text; });
  const Bitmap graphics = page.DrawWithoutText(box, options).Converted(Bitmap::Format::kRgb);
  marks.insert(marks.begin(), {Picture::Of(graphics, options), box});
}

void Scene::Patch(const ShownPage& page, const PictureOptions& options,
                  bool (*needs_patch)(const SceneMark&)) {
  std::vector<Rect> parts;
  for (const SceneMark& mark : marks) {
    if (needs_patch(mark)) MergeInto(parts, mark.box.Inflated(1, 1).Intersected(box), 4);
  }
  for (const Rect& part : parts) marks.push_back({Picture::Of(page.Draw(part, options), options), part});
}

void ClipNesting::Enter(const SceneClip* clip) {
  std::vector<const SceneClip*> wanted;
  for (; clip; clip = clip->outer) wanted.push_back(clip);
  std::ranges::reverse(wanted);
  // Clips shared from the outermost inwards stay open: going from A, B to A, C closes once and
  // opens C.
  const auto [stale, fresh] = std::ranges::mismatch(m_entered, wanted);
  for (auto at = stale; at != m_entered.end(); ++at) m_close();
  for (auto at = fresh; at != wanted.end(); ++at) m_open((*at)->shape);
  m_entered = std::move(wanted);
}

void MergeInto(std::vector<Rect>& apart, Rect box, double gap) {
  const auto absorbs = [&](const Rect& other) {
    // A box that has grown may reach others it missed, hence the repeated passes. At
    // kMaxBoxesApart it absorbs all, leaving one.
    const bool meets = apart.size() >= kMaxBoxesApart || box.Inflated(gap, gap).Overlaps(other);
    if (meets) box = box.United(other);
    return meets;
  };
  while (std::erase_if(apart, absorbs)) continue;
  apart.push_back(box);
}

}  // namespace corvex
