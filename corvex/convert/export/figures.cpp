// The half of PageLayout that deals with what is not text.
#include <cmath>

#include "convert/export/pagelayout.h"

namespace corvex {
namespace {

// Marks that are closer, in points, are parts of one figure.
constexpr double kFigureGap = 6;
// Of the page's area.
constexpr double kBackgroundShare = 0.7;
// More images are the tiles of a picture.
constexpr size_t kMaxSingleImages = 40;

double AreaOf(const Rect& box) {
  return box.Width() * box.Height();
}

const Path* PathOf(const SceneMark& mark) {
  if (const auto* shape = std::get_if<Shape>(&mark.content)) return &shape->path;
  if (const auto* stroke = std::get_if<StrokedShape>(&mark.content)) return &stroke->path;
  return nullptr;
}

// Whether it has only horizontal and vertical lines.
bool IsBoxy(const Path& path) {
  bool boxy = true;
  Point at;
  path.ForEach([&](Segment segment, const Point* points) {
    if (segment == Segment::kClose) return;
    const Point step = points[0] - at;
    // Any curve fails, even a flat one. A line may stray by less than 0.1 in one direction: a step
    // of (50, 0.05) passes, one of (50, 3) does not.
    boxy = boxy && (segment == Segment::kMove ||
                    (segment == Segment::kLine && std::min(std::abs(step.x), std::abs(step.y)) < 0.1));
    at = points[0];
  });
  return boxy;
}

// Five points allow for a rectangle that repeats its first corner at the end.
bool IsBox(const Shape* shape) {
  return shape && shape->path.points.size() <= 5 && IsBoxy(shape->path);
}

// Whether nothing around it changes what it shows within its box.
bool StandsAlone(const SceneMark& mark) {
  for (const SceneClip* clip = mark.clip; clip; clip = clip->outer) {
    if (!IsBox(&clip->shape)) return false;
  }
  return mark.alpha == 1;
}

// Whether each of its pieces lies beside the page, as crop marks do.
bool Misses(const Path& path, const Rect& page) {
  // Gathers one box for each subpath. Crop marks at all four corners can be a single path whose
  // overall box covers the page, so only the separate pieces tell that it misses. A path without
  // points misses too.
  std::vector<Rect> pieces;
  path.ForEach([&](Segment segment, const Point* points) {
    if (segment == Segment::kClose) return;
    if (segment == Segment::kMove || pieces.empty()) pieces.push_back(Rect::Around(points[0], points[0]));
    for (size_t i = 0; i < Path::PointCount(segment); ++i) pieces.back() = pieces.back().Including(points[i]);
  });
  return std::ranges::none_of(pieces, [&](const Rect& piece) { return piece.Overlaps(page); });
}

// A mark with neither a shape nor a stroke counts as an image; FindFigures has dropped text before
// it gets here.
void Include(Figure& figure, const SceneMark& mark) {
  const Path* path = PathOf(mark);
  ++figure.marks;
  figure.has_image |= !path;
  figure.has_drawing |= path && !IsBoxy(*path);
}

}  // namespace

// Fills m_figures in two ways. Large marks and images that touch no graphics become figures of
// their own with sole_mark set; everything else is clustered, and a cluster is one figure. The
// tables must be known beforehand, because their ruling lines are left out. sole_mark points into
// m_scene.marks, which must stay in place while the figures are used.
void PageLayout::FindFigures() {
  std::vector<const SceneMark*> images, others;
  const auto add_alone = [&](const SceneMark& mark, bool is_background) {
    const Rect box = mark.box.Intersected(m_page.box);
    if (!box.IsEmpty())
      Include(m_figures.emplace_back(Figure{.box = box, .is_background = is_background, .sole_mark = &mark}),
              mark);
  };
  for (const SceneMark& mark : m_scene.marks) {
    const Path* path = PathOf(mark);
    const auto draws = [&](const FoundTable& table) {
      return table.ruled && table.box.Inflated(3, 3).Contains(mark.box);
    };
    if (mark.is_text || (path && Misses(*path, m_page.box)) ||
        (path && IsBoxy(*path) && std::ranges::any_of(m_tables, draws)))
      continue;
    // On a page of 600 by 800 a mark is large above 336000 square points. Only large marks enter
    // m_figures during this loop, which is why the next test can read it as the backgrounds so
    // far.
    const bool is_large = AreaOf(mark.box) > kBackgroundShare * AreaOf(m_page.box);
    // White shows only on a background.
    if (path && mark.rgb == Rgb{255, 255, 255} && m_figures.empty()) continue;
    if (is_large) {
      add_alone(mark, true);
    } else {
      (path ? others : images).push_back(&mark);
    }
  }
  // With 41 images, all of them are clustered like drawings instead of standing alone.
  if (images.size() > kMaxSingleImages) {
    others.insert(others.end(), images.begin(), images.end());
    images.clear();
  }

  std::vector<Rect> clusters;
  for (const SceneMark* mark : others) MergeInto(clusters, mark->box, kFigureGap);
  // An image that touches graphics is drawn with them, which keeps their order.
  for (const SceneMark* image : images) {
    if (std::ranges::any_of(clusters, [&](const Rect& cluster) { return cluster.Overlaps(image->box); })) {
      // This can enlarge a cluster, and later images are tested against the larger one.
      MergeInto(clusters, image->box, 0);
      others.push_back(image);
    } else {
      add_alone(*image, false);
    }
  }
  for (const Rect& cluster : clusters) {
    // The extra point on each side applies to the picture only; marks are matched against the bare
    // cluster. sole_mark stays null, so PictureOf draws the area from the page.
    Figure figure{cluster.Inflated(1, 1).Intersected(m_page.box)};
    for (const SceneMark* mark : others) {
      if (cluster.Contains(mark->box)) Include(figure, *mark);
    }
    if (!figure.box.IsEmpty()) m_figures.push_back(figure);
  }
}

Picture PageLayout::PictureOf(const Figure& figure) const {
  // A lone, unaltered mark needs no rendering: an image is handed over as it is, and a box of one
  // colour becomes a single pixel to be stretched. The boxes must be equal, because a mark cut off
  // by the page edge would otherwise be squeezed whole into the smaller figure.
  if (const SceneMark* mark = figure.sole_mark; mark && StandsAlone(*mark) && mark->box == figure.box) {
    if (const auto* picture = std::get_if<Picture>(&mark->content)) return *picture;
    if (IsBox(std::get_if<Shape>(&mark->content))) {
      Bitmap dot(1, 1, Bitmap::Format::kRgb);
      std::ranges::copy(mark->rgb, dot.Row(0));
      return Picture::Of(dot);
    }
  }
  return Picture::Of(m_page.DrawWithoutText(figure.box, m_options), m_options);
}

PageLayout::Overlay PageLayout::TextOver(const Rect& box) const {
  Overlay overlay;
  int visible_lead = 0;
  for (size_t word = 0; word < m_wordBoxes.size(); ++word) {
    // A word belongs to the box that holds its centre, yet adds its whole area to the share. Two
    // words of 50 by 10 in a box of 100 by 50 give 0.2; overlapping words can push it above 1.
    if (!box.Contains(m_wordBoxes[word].Center())) continue;
    overlay.text += (overlay.text.empty() ? "" : " ") + TextOf(m_text.words[word].chars);
    overlay.share += AreaOf(m_wordBoxes[word]) / AreaOf(box);
    visible_lead += m_text.StyleOf(m_text.words[word]).visible ? 1 : -1;
  }
  // Invisible words must outnumber the visible ones, so a tie or no words at all gives false.
  overlay.is_invisible = visible_lead < 0;
  return overlay;
}

}  // namespace corvex
