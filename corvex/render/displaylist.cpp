#include "render/displaylist.h"

#include <list>

#include "render/devicefilter.h"
#include "render/recorder.h"
#include "sdf/document.h"

namespace corvex {
namespace {

// The lists that a document drew last, the latest first.
class ListCache final : public Attachment {
 public:
  struct Entry {
    uintptr_t page;
    ListOptions options;
    std::shared_ptr<const DisplayList> list;
  };

  void WillChange(int) override { m_entries.clear(); }

  std::shared_ptr<const DisplayList> Find(const Obj& page, const ListOptions& options) {
    const auto found = std::ranges::find_if(m_entries, [&](const Entry& entry) {
      const ListOptions& made = entry.options;
      return entry.page == page.Identity() && made.annotations == options.annotations &&
             made.highlight_fields == options.highlight_fields && made.printing == options.printing;
    });
    if (found == m_entries.end()) return nullptr;
    m_entries.splice(m_entries.begin(), m_entries, found);
    return found->list;
  }

  // The latest stays whatever its size, since the tiles of a heavy page need it most.
  void Add(Entry entry) {
    size_t bytes = 0, count = 0;
    m_entries.remove_if(
        [&](const Entry& old) { return ++count >= kMaxLists || (bytes += old.list->bytes()) > kMaxBytes; });
    m_entries.push_front(std::move(entry));
  }

 private:
  static constexpr size_t kMaxLists = 16, kMaxBytes = 32 << 20;

  std::list<Entry> m_entries;
};

}  // namespace

std::shared_ptr<const DisplayList> DisplayList::Of(const Page& page, const ListOptions& options,
                                                   CancelFlag cancel) {
  ListCache& cache = page.document().Attached<ListCache>();
  if (auto found = options.caching ? cache.Find(page.obj(), options) : nullptr) return found;
  auto list = std::make_shared<const DisplayList>(Recorder(page, options, cancel).Record());
  if (options.caching && !cancel.IsSet()) cache.Add({page.obj().Identity(), options, list});
  return list;
}

void DisplayList::Play(fz_device* device, const Matrix& matrix, CancelFlag cancel,
                       const std::optional<Rect>& area) const {
  const Watchdog watchdog(Watchdog::Work::kPlaying, cancel);
  DeviceFilter filter(device, cancel);
  const fz_rect scissor = area ? ToMu(*area) : fz_infinite_rect;
  const auto play = [&](fz_display_list* list) {
    if (list) Mu(fz_run_display_list, list, filter.device(), ToMu(matrix), scissor, filter.cookie());
  };
  try {
    if (m_blends) Mu(fz_begin_group, filter.device(), scissor, nullptr, true, false, FZ_BLEND_NORMAL, 1);
    play(m_content.get());
    if (m_blends) Mu(fz_end_group, filter.device());
    play(m_annotations.get());
  } catch (const MuError&) {
    // MuPDF has logged it, and what was drawn stays.
  }
}

}  // namespace corvex
