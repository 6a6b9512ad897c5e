#include "render/displaylist.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <list>
#include <map>
#include <mutex>
#include <tuple>

#include "base/settings.h"
#include "base/workbudget.h"
#include "render/devicefilter.h"
#include "render/pagespace.h"
#include "render/recorder.h"
#include "sdf/document.h"

namespace corvex {
namespace {

// The lists that a document drew last, the latest first.
class ListCache final : public Attachment {
 public:
  struct Key {
    bool operator==(const Key&) const = default;

    Page page;
    // It grows with the library's settings too.
    uint64_t revision;
    bool annotations, highlight_fields, printing;
    LayerContext layers;
  };

  void WillChange(int) override { m_entries.clear(); }

  std::shared_ptr<const DisplayList> Find(const Key& key) {
    const auto found = std::ranges::find(m_entries, key, &Entry::key);
    if (found == m_entries.end()) return nullptr;
    m_entries.splice(m_entries.begin(), m_entries, found);
    return found->list;
  }

  // The latest stays whatever its size, since the tiles of a heavy page need it most.
  void Add(Key key, std::shared_ptr<const DisplayList> list) {
    const size_t max_bytes = settings::viewer_cache_bytes.Get();
    size_t bytes = 0, count = 0;
    m_entries.remove_if(
        [&](const Entry& old) { return ++count >= kMaxLists || (bytes += old.list->bytes()) > max_bytes; });
    m_entries.push_front({std::move(key), std::move(list)});
  }

 private:
  struct Entry {
    Key key;
    std::shared_ptr<const DisplayList> list;
  };

  static constexpr size_t kMaxLists = 16;

  std::list<Entry> m_entries;
};

// The isolated group that holds a page's content, over only the rows of `area` that the content may mark:
// outside them it would stay empty and leave the canvas as it is. It spans whole rows, which start and end
// where runs of rows do, as a band does, since MuPDF steps through the samples of an image from the first
// column and row that it paints. A line widened to a pixel, or a glyph placed on one, reaches a little out.
fz_rect PageGroupArea(const std::optional<Rect>& marked, const Matrix& matrix, const fz_rect& area) {
  constexpr double kReach = 4, kFar = 1 << 30;
  if (!marked) return area;
  const Rect rows = matrix.Apply(*marked).Inflated(kReach, kReach);
  const double top = RunStart(static_cast<int>(std::floor(std::clamp(rows.y1, -kFar, kFar))));
  const double bottom = RunStart(static_cast<int>(std::ceil(std::clamp(rows.y2, -kFar, kFar)))) + kRowsInRun;
  return {area.x0, std::max<float>(area.y0, top), area.x1, std::min<float>(area.y1, bottom)};
}

LayerContext LayersFor(const Page& page, const ListOptions& options) {
  using enum LayerContext::Use;
  if (!options.layers) return LayerContext(page.document(), options.printing ? kPrint : kView);
  Require(&options.layers->document() == &page.document(), "The layer context belongs to another document");
  return *options.layers;
}

}  // namespace

// The ids of the places where the list draws each pattern, by its id in the list and the matrix there.
struct DisplayList::TileIds {
  std::mutex mutex;
  std::map<std::tuple<int, float, float, float, float, float, float>, int> ids;
};

DisplayList::DisplayList() : m_tileIds(std::make_unique<TileIds>()) {}
DisplayList::~DisplayList() = default;
DisplayList::DisplayList(DisplayList&&) noexcept = default;

int DisplayList::NewTileId() {
  // Far from object numbers, which MuPDF's own glyphs use, and wrapped around at most in a long life.
  static std::atomic<uint32_t> next = 0;
  return static_cast<int>(0x40000000 | (next++ & 0x3FFFFFFF));
}

std::shared_ptr<const DisplayList> DisplayList::Of(const Page& page, const ListOptions& options,
                                                   CancelFlag cancel) {
  WorkBudget::SpendOnPage();
  Document& document = page.document();
  document.Synced();
  ListCache::Key key{page,
                     document.revision(),
                     options.annotations,
                     options.highlight_fields,
                     options.printing,
                     LayersFor(page, options)};
  ListCache& cache = document.Attached<ListCache>();
  const bool caching = options.caching && options.appearances.empty() && !options.only_annotation;
  if (auto found = caching ? cache.Find(key) : nullptr) return found;
  auto list = std::make_shared<const DisplayList>(Recorder(page, options, key.layers, cancel).Record());
  Call::RequireUnspoiled();
  if (caching && !cancel.IsSet()) cache.Add(std::move(key), list);
  return list;
}

void DisplayList::Play(fz_device* device, const Matrix& matrix, CancelFlag cancel,
                       const std::optional<Rect>& area, const std::optional<Rect>& clip,
                       const std::optional<Rect>& canvas, bool over_nothing) const {
  Watchdog watchdog(Watchdog::Work::kPlaying, cancel);
  if (const auto& picture = canvas ? canvas : area)
    watchdog.SetCanvasPixels((picture->Width() + 2) * (picture->Height() + 2));
  // The bands of a canvas, and the draws of the list at the same scale, find the cells that the others drew.
  class Player final : public DeviceFilter {
   public:
    Player(fz_device* device, CancelFlag cancel, TileIds& tiles, const std::vector<Rect>& bounded_masks,
           const Matrix& matrix)
        : DeviceFilter(device, cancel), m_tiles(tiles), m_boundedMasks(bounded_masks), m_matrix(matrix) {
      for (const Rect& area : bounded_masks) m_shown.push_back(fz_transform_rect(ToMu(area), ToMu(matrix)));
    }

   private:
    // A mask that the recorder bounded spans whole rows, which start and end where runs of rows do, as a
    // page's group does, so that a band draws what is drawn through it as one piece would.
    fz_rect MaskArea(fz_rect area, bool luminosity) override {
      const auto same = [&](const fz_rect& shown) {
        return shown.x0 == area.x0 && shown.y0 == area.y0 && shown.x1 == area.x1 && shown.y1 == area.y1;
      };
      const auto found = std::ranges::find_if(m_shown, same);
      if (!luminosity || found == m_shown.end()) return area;
      return PageGroupArea(m_boundedMasks[found - m_shown.begin()], m_matrix, fz_infinite_rect);
    }

    int TileId(int id, fz_matrix m) override {
      std::lock_guard lock(m_tiles.mutex);
      const auto [found, added] = m_tiles.ids.try_emplace({id, m.a, m.b, m.c, m.d, m.e, m.f}, 0);
      if (added) found->second = NewTileId();
      return found->second;
    }

    TileIds& m_tiles;
    const std::vector<Rect>& m_boundedMasks;
    const Matrix& m_matrix;
    std::vector<fz_rect> m_shown;
  } filter(device, cancel, *m_tileIds, m_boundedMasks, matrix);
  const fz_rect scissor = area ? ToMu(*area) : fz_infinite_rect;
  const auto play = [&](fz_display_list* list) {
    if (list) Mu(fz_run_display_list, list, filter.device(), ToMu(matrix), scissor, filter.cookie());
  };
  // All goes through the filter, on which MuPDF checks that nothing is closed in place of something else.
  try {
    if (clip) Mu(fz_clip_path, filter.device(), RectPath(ToMu(*clip)).get(), false, ToMu(matrix), scissor);
    // On a transparent canvas the group would only be painted on it as it is.
    const bool grouped = m_blends && !over_nothing;
    if (grouped) {
      Mu(fz_begin_group, filter.device(), PageGroupArea(m_marked, matrix, scissor), nullptr, true, false,
         FZ_BLEND_NORMAL, 1);
    }
    play(m_content.get());
    if (grouped) Mu(fz_end_group, filter.device());
    play(m_annotations.get());
    if (clip) Mu(fz_pop_clip, filter.device());
  } catch (const MuError&) {
    // MuPDF has logged it, and what was drawn stays.
  }
}

}  // namespace corvex
