#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "base/cancel.h"
#include "pdf/page.h"
#include "render/actualtext.h"

struct fz_device;
struct fz_display_list;
struct fz_colorspace;

namespace corvex {

class LayerContext;
enum class AppearanceKind;

// What of a page goes into its display list.
struct ListOptions {
  // Null for the document's default configuration.
  std::shared_ptr<const LayerContext> layers;
  bool annotations = false;
  // Tints the form fields among the annotations.
  bool highlight_fields = false;
  // Annotations and layers as they are on paper, not on screen.
  bool printing = false;
  bool caching = true;
  // The annotations that show another appearance than their normal one.
  std::vector<std::pair<Obj, AppearanceKind>> appearances;
  // If there is one, nothing else is drawn.
  Obj only_annotation;
};

// A colorant other than the process colours: one channel of a Separation or DeviceN space.
struct SpotColor {
  std::string name;
  std::shared_ptr<fz_colorspace> space;
  int channel;
};

// The marks of a page, in its default user space and not clipped to any of its boxes. A list does not
// change and needs no document, so any threads may play it at once, with no lock (Call::Unlocked).
class DisplayList {
 public:
  DisplayList();
  ~DisplayList();
  DisplayList(DisplayList&&) noexcept;

  // Needs the document's mutex, and changes nothing in the document. Recent lists are kept until it changes.
  // Damaged content gives what could be read of it, and so does cancelling.
  static std::shared_ptr<const DisplayList> Of(const Page& page, const ListOptions& options = {},
                                               CancelFlag cancel = {});

  // Sends the marks through `matrix` to a device, which stays open. Those outside `area`, which is in the
  // device's space, may be left out; so are those that fail. `clip` is in the page's space. `canvas`, where
  // `area` is a band of a larger picture, is that picture, which bounds the memory that a mark may take.
  // `over_nothing` says that the device paints on pixels that are all transparent, where content that
  // blends needs no group to keep it from the paper.
  void Play(fz_device* device, const Matrix& matrix, CancelFlag cancel = {},
            const std::optional<Rect>& area = {}, const std::optional<Rect>& clip = {},
            const std::optional<Rect>& canvas = {}, bool over_nothing = false) const;

  bool blends() const { return m_blends; }

  bool overprints() const { return m_overprints; }
  // Whether it has shadings that each band of a canvas cuts into triangles anew (MuIsMesh).
  bool meshes() const { return m_meshes; }
  // Whether the page shows more glyphs than a list keeps (Watchdog::kMaxGlyphs).
  bool left_out_glyphs() const { return m_leftOutGlyphs; }
  const std::vector<SpotColor>& spots() const { return m_spots; }
  const ActualTexts& actual_texts() const { return m_actualTexts; }
  // Roughly the memory that it holds.
  size_t bytes() const { return m_bytes; }
  // An id under which MuPDF keeps a pattern's drawn cell (DeviceFilter::TileId), which no other takes.
  static int NewTileId();
  // How many marks it makes, each glyph one, which every band of a canvas plays.
  size_t marks() const { return m_marks; }
  // The time that its last painting in one piece took, and that of its last painting in bands, summed over
  // them, in nanoseconds for each pixel of the canvas; negative before it was painted so. Any thread may note
  // them.
  float piece_cost() const { return m_pieceCost.value.load(std::memory_order_relaxed); }
  float bands_cost() const { return m_bandsCost.value.load(std::memory_order_relaxed); }
  void NotePaintCost(float nanoseconds, bool in_bands) const {
    (in_bands ? m_bandsCost : m_pieceCost).value.store(nanoseconds, std::memory_order_relaxed);
  }

 private:
  friend class Recorder;

  std::shared_ptr<fz_display_list> m_content, m_annotations;
  // Whether the content has blend modes, which must not see the paper (ISO 32000-1, 11.4.7).
  bool m_blends = false;
  // Of content that blends, where it may paint, if that is known.
  std::optional<Rect> m_marked;
  // The areas given to soft masks of luminosity that MuPDF gives no bounds: where what is drawn through
  // each may paint, from which its rows are taken where the list is played (Play).
  std::vector<Rect> m_boundedMasks;
  bool m_unboundedMasks = false;
  bool m_overprints = false;
  bool m_meshes = false;
  bool m_leftOutGlyphs = false;
  std::vector<SpotColor> m_spots;
  ActualTexts m_actualTexts;
  size_t m_bytes = 0;
  size_t m_marks = 0;
  struct TileIds;
  std::unique_ptr<TileIds> m_tileIds;
  struct PaintCost {
    PaintCost() = default;
    PaintCost(PaintCost&& other) noexcept : value(other.value.load()) {}
    std::atomic<float> value = -1;
  };
  mutable PaintCost m_pieceCost, m_bandsCost;
};

}  // namespace corvex
