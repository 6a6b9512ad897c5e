/*
 * Works in two passes that share one numbering. Survey walks a page and the forms nested in it and
 * adds one Sighting per element, with what it paints, whether that is transparent and where a
 * picture could be put before it. PatchesFor then joins the transparent regions into separate
 * boxes and finds for each the first usable place, which is an index into those sightings, so no
 * element may be left out of them.
 */
#include "edit/transparency.h"

#include <cmath>

#include "edit/flattener.h"
#include "edit/reach.h"
#include "sdf/walk.h"

namespace corvex {
namespace {

using enum ElementType;

constexpr size_t kMaxPatches = 128;

// Tests by keys, whatever kind of dictionary it is. A missing opacity counts as 1, and an SMask of
// None is a name without keys. One special mode in a list of blend modes is enough.
bool IsTransparentDictionary(const Obj& dict) {
  const auto is_special = [](const Obj& mode) {
    return !mode.IsName("Normal") && !mode.IsName("Compatible");
  };
  return dict["SMask"].HasKeys() || dict["SMaskInData"].AsInt() != 0 || dict["ca"].AsNumber(1) != 1 ||
         dict["CA"].AsNumber(1) != 1 || std::ranges::any_of(OneOrMany(dict["BM"]), is_special) ||
         dict["S"].IsName("Transparency");
}

// Empty unless the path is an upright rectangle on the page.
Rect InteriorOf(const Path& path, const Matrix& transform) {
  const Path outline = path.Transformed(transform);
  const Rect box = outline.Bounds();
  if (outline.points.size() < 4 || outline.points.size() > 5) return {};
  double area = 0;
  // Only an upright rectangle fills its bounds: a square of 10 by 10 has the area 100 of its box,
  // a diamond in the same box has 50. A fifth point that repeats the first adds nothing, and the
  // sign depends on the direction.
  for (size_t i = 0; i < outline.points.size(); ++i) {
    const Point a = outline.points[i], b = outline.points[(i + 1) % outline.points.size()];
    area += (a.x * b.y - b.x * a.y) / 2;
  }
  return std::abs(std::abs(area) - box.Width() * box.Height()) < 0.01 ? box : Rect{};
}

class Survey {
 public:
  Survey(const Page& page, double opaque_from, TransparencyIndex& index)
      : m_reader(page), m_opaqueFrom(opaque_from), m_index(index) {
    Read({page.CropBox(), page.CropBox()}, false);
  }

  std::vector<Sighting> sightings;

 private:
  // Brackets the real clip: nothing shows outside outer, and nothing inside inner is cut off. A
  // path that is not an upright rectangle shrinks outer to its bounds and empties inner.
  struct Clip {
    void Add(const Path& path, const Matrix& transform) {
      outer = outer.Intersected(transform.Apply(path.Bounds()));
      inner = inner.Intersected(InteriorOf(path, transform));
    }

    Rect outer, inner;
  };

  void Read(const Clip& start, bool in_transparent_group) {
    std::vector<Clip> clips{start};
    size_t marks = 0;
    bool in_text = false;
    while (const Element* element = m_reader.Next()) {
      Clip& clip = clips.back();
      // No picture can be drawn inside a text object, a mark may belong to a hidden layer, and a
      // transform without an inverse cannot be undone for the picture.
      const bool is_free = !in_text && marks == 0 && element->state.transform.IsInvertible();
      // This comes before the switch because a path that sets the clip is itself painted under the
      // old one. The case for forms also relies on the entry just added.
      Note(*element, clip.outer, is_free ? clip.inner : Rect{}, in_transparent_group);
      switch (element->type) {
        case kGroupBegin: clips.push_back(Clip(clip)); break;
        case kGroupEnd: clips.pop_back(); break;
        case kMarkedContentBegin: ++marks; break;
        case kMarkedContentEnd: --marks; break;
        case kTextBegin: in_text = true; break;
        case kTextEnd: in_text = false; break;
        case kText:
          // These modes add glyphs to the clip, which leave no known rectangle free. The outer
          // bound still holds.
          if (element->state.textRenderMode >= TextRenderMode::kFillClip) clip.inner = {};
          break;
        case kPath:
          if (element->painting.clip) clip.Add(element->path, element->state.transform);
          break;
        case kForm: ReadForm(*element, {clip.outer, sightings.back().clearance}, in_transparent_group); break;
        default: break;
      }
    }
  }

  void Note(const Element& element, const Rect& clip, const Rect& clearance, bool in_transparent_group) {
    // Added before the early return, so that elements that paint nothing keep their number too.
    Sighting& sighting = sightings.emplace_back(Rect{}, clearance);
    const auto [fills, strokes] = InksOf(element);
    if (element.type == kForm || (!fills && !strokes)) return;
    sighting.transparent = in_transparent_group || IsTransparent(element);
    if (element.visible)
      sighting.reach = ReachOf(element).value_or(clip).Intersected(clip.Inflated(kFringe, kFringe));
  }

  void ReadForm(const Element& element, Clip clip, bool in_transparent_group) {
    const Obj& form = element.object;
    if (form["BBox"].IsArray())
      clip.Add(Path::Of(form["BBox"].AsRect()), form["Matrix"].AsMatrix() * element.state.transform);
    if (form["OC"]) clip.inner = {};
    // Opacity, blend mode or mask apply to a group as a whole, so all of its content then counts
    // as transparent. Without a group the content inherits the state and is judged element by
    // element.
    const bool is_transparent_group = form["Group"]["S"].IsName("Transparency") && IsTransparent(element);
    const size_t count = sightings.size();
    m_reader.EnterForm();
    Read(clip, in_transparent_group || is_transparent_group);
    m_reader.Leave();
    // Reached by index, since reading the form may have moved the vector's storage.
    sightings[count - 1].hollow = sightings.size() == count;
  }

  bool IsTransparent(const Element& element) {
    const GState& state = element.state;
    const auto [fills, strokes] = InksOf(element);
    const bool uses_paint = element.type == kPath || element.type == kText || element.IsImage();
    const auto shows_through = [&](const Paint& paint, double opacity) {
      return opacity < m_opaqueFrom || (uses_paint && m_index.Mentions(paint.pattern));
    };
    return state.blendMode > BlendMode::kCompatible || state.softMask.dictionary ||
           (fills && shows_through(state.fill, state.fillOpacity)) ||
           (strokes && shows_through(state.stroke, state.strokeOpacity)) ||
           (element.type == kImage && m_index.Mentions(element.object)) ||
           (element.type == kText && m_index.Mentions(state.font.obj()["Resources"]));
  }

  ElementReader m_reader;
  double m_opaqueFrom;
  TransparencyIndex& m_index;
};

void Join(std::vector<Patch>& patches, Patch added, double gap) {
  for (size_t i = 0; i < patches.size();) {
    if (!patches[i].box.Overlaps(added.box.Inflated(gap, gap))) {
      ++i;
      continue;
    }
    // The later place is kept because the picture has to show both regions complete. The search
    // starts again from 0, as the grown box may now touch patches it had passed.
    added = {added.box.United(patches[i].box), std::max(added.place, patches[i].place)};
    patches.erase(patches.begin() + std::exchange(i, 0));
  }
  patches.push_back(added);
}

}  // namespace

bool MentionsTransparency(const Obj& start) {
  bool found = false;
  VisitContainers(start, [&](const Obj& container) {
    found = found || IsTransparentDictionary(container);
    // Pages are not entered, as a reference back to one would bring in all that it uses.
    return !found && !container["Type"].IsName("Page");
  });
  return found;
}

bool TransparencyIndex::Mentions(const Obj& obj) {
  if (!obj.HasKeys()) return false;
  // A font or image used many times is walked once. The answer is not renewed if the object
  // changes later.
  const auto [entry, added] = m_known.try_emplace(obj.Identity());
  if (added) entry->second = {obj, MentionsTransparency(obj)};
  return entry->second.second;
}

std::vector<Sighting> SurveyTransparency(const Page& page, double opaque_from, TransparencyIndex& index) {
  return Survey(page, opaque_from, index).sightings;
}

std::vector<Patch> PatchesFor(const std::vector<Sighting>& sightings, double gap) {
  std::vector<Patch> patches;
  for (size_t i = 0; i < sightings.size(); ++i) {
    // The place i + 1 lets the picture include this element.
    if (sightings[i].transparent && !sightings[i].reach.IsEmpty())
      Join(patches, {sightings[i].reach, i + 1}, gap);
    while (patches.size() > kMaxPatches) {
      // From 0 the gap grows to 1, 3, 7 and so on until few enough patches remain, and it stays
      // that wide for later sightings.
      gap = 2 * gap + 1;
      for (const Patch& patch : std::exchange(patches, {})) Join(patches, patch, gap);
    }
  }
  for (auto& [box, place] : patches) {
    // Reaches may exceed the clip by kFringe, so a clearance is widened by slightly more, which
    // leaves room for rounding. Places only move later, at most to the end of the page.
    const auto has_room = [&, &box = box](const Rect& clearance) {
      return !clearance.IsEmpty() && clearance.Inflated(1.01 * kFringe, 1.01 * kFringe).Contains(box);
    };
    while (place < sightings.size() && !has_room(sightings[place].clearance)) ++place;
  }
  std::ranges::sort(patches, {}, &Patch::place);
  return patches;
}

}  // namespace corvex
