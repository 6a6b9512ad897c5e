/*
 * Builds the display list of a page. Record plays the content, or a single chosen annotation, into
 * one MuPDF list and the page's annotations into another. Each part passes through a Survey, a
 * filter in front of the list device that notes spot colours, overprint, marks and sizes in the
 * shared m_list. Record may then replay the finished content, first to give unbounded luminosity
 * masks an area and then to measure where blended content paints. It moves m_list out at the end,
 * so a Recorder serves for one call.
 */
#include "render/recorder.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <set>

#include "annots/appearance.h"
#include "base/log.h"
#include "base/mufields.h"
#include "render/colormanager.h"
#include "render/devicefilter.h"
#include "sdf/document.h"

namespace corvex {
namespace {

// Names that get no spot channel: the process colours have their own, and All and None name no
// single ink.
constexpr std::string_view kNoSpotColors[] = {"Cyan", "Magenta", "Yellow", "Black", "All", "None"};
// With the process colours and alpha, as many channels as a pixel of MuPDF's can have.
constexpr size_t kMaxSpotColors = FZ_MAX_COLORS - 5;
// Over white, the tint gives 0.2 * 0.2 + 0.8 = 0.84 red, 0.88 green and full blue.
constexpr float kFieldTint[] = {0.2f, 0.4f, 1}, kFieldTintOpacity = 0.2f;

// What was read before a failure stays.
void Tolerate(const std::function<void()>& work) {
  // Just these two kinds of error are swallowed; others, such as std::bad_alloc, go on to the
  // caller.
  try {
    work();
  } catch (const MuError&) {
    // MuPDF has logged it.
  } catch (const Error& error) {
    Log(LogLevel::kError, error.what());
  }
}

// Where the marks of a list may paint, in its space: each mark's bounds within the clips, groups and masks
// around it, as MuPDF bounds them to skip what lies outside an area. A mark of no area is kept, since a line
// of no width is drawn a pixel wide. What a mask or a pattern's cell holds paints only through them.
class MarkedArea final : public DeviceSink {
 public:
  // Where nothing is marked, anywhere will do.
  static Rect Of(fz_display_list* list) {
    MarkedArea area(list);
    return area.m_marked.value_or(Rect{});
  }

  // For each soft mask in the order of the list, where what is drawn through it may paint; nothing where
  // nothing is.
  static std::vector<std::optional<Rect>> ThroughMasks(fz_display_list* list) {
    MarkedArea area(list);
    return std::move(area.m_throughMasks);
  }

 private:
  // The identity and the infinite area keep MuPDF from skipping anything, and leave the bounds in
  // the list's own space.
  explicit MarkedArea(fz_display_list* list) {
    Mu(fz_run_display_list, list, device(), fz_identity, fz_infinite_rect, nullptr);
  }

  void Mark(fz_rect bounds) {
    const Rect seen = Within(bounds);
    // Only an inverted rectangle is dropped: a mark from 0 to 10 under a clip from 20 to 30 gives
    // x1 = 20 and x2 = 10.
    if (seen.x1 > seen.x2 || seen.y1 > seen.y2) return;
    // Drawing inside a mask or a pattern cell does not widen the total, but the loop below still
    // counts it for the masks it is seen through.
    if (!m_hidden) m_marked = m_marked ? m_marked->United(seen) : seen;
    // What draws a mask paints through none of those around it.
    for (auto open = m_openMasks.rbegin(); open != m_openMasks.rend() && !open->drawing_mask; ++open) {
      std::optional<Rect>& through = m_throughMasks[open->index];
      through = through ? through->United(seen) : seen;
    }
  }
  // What is pushed is already cut to the clip around it, so the top of the stack alone stands for
  // all the open ones.
  void Clip(fz_rect bounds) { m_clips.push_back(Within(bounds)); }
  // The glyphs of a Type 3 font draw whatever they like, wherever they like.
  static fz_rect Bounds(const fz_text* text, const fz_stroke_state* stroke, fz_matrix matrix) {
    const std::vector<MuGlyphRun> runs = MuRunsOf(text);
    if (std::ranges::any_of(runs, [](const MuGlyphRun& run) { return MuTraitsOf(run.font).is_type3; }))
      return fz_infinite_rect;
    return Mu(fz_bound_text, text, stroke, matrix);
  }
  Rect Within(fz_rect bounds) const {
    // Where the two do not meet, the result is inverted. Cutting it further keeps it so, and Mark
    // then rejects whatever lies inside.
    const Rect& clip = m_clips.back();
    return {std::max<double>(bounds.x0, clip.x1), std::max<double>(bounds.y0, clip.y1),
            std::min<double>(bounds.x1, clip.x2), std::min<double>(bounds.y1, clip.y2)};
  }

  void FillPath(const fz_path* path, bool, fz_matrix matrix, Ink) override {
    Mark(Mu(fz_bound_path, path, nullptr, matrix));
  }
  void StrokePath(const fz_path* path, const fz_stroke_state* stroke, fz_matrix matrix, Ink) override {
    Mark(Mu(fz_bound_path, path, stroke, matrix));
  }
  void ClipPath(const fz_path* path, bool, fz_matrix matrix, fz_rect) override {
    Clip(Mu(fz_bound_path, path, nullptr, matrix));
  }
  void ClipStrokePath(const fz_path* path, const fz_stroke_state* stroke, fz_matrix matrix,
                      fz_rect) override {
    Clip(Mu(fz_bound_path, path, stroke, matrix));
  }
  void FillText(const fz_text* text, fz_matrix matrix, Ink) override { Mark(Bounds(text, nullptr, matrix)); }
  void StrokeText(const fz_text* text, const fz_stroke_state* stroke, fz_matrix matrix, Ink) override {
    Mark(Bounds(text, stroke, matrix));
  }
  void ClipText(const fz_text* text, fz_matrix matrix, fz_rect) override {
    Clip(Bounds(text, nullptr, matrix));
  }
  void ClipStrokeText(const fz_text* text, const fz_stroke_state* stroke, fz_matrix matrix,
                      fz_rect) override {
    Clip(Bounds(text, stroke, matrix));
  }
  void FillShade(fz_shade* shade, fz_matrix matrix, Ink) override { Mark(Mu(fz_bound_shade, shade, matrix)); }
  // An image fills the unit square of its own space, which the matrix places on the page.
  void FillImage(fz_image*, fz_matrix matrix, Ink) override { Mark(fz_transform_rect(fz_unit_rect, matrix)); }
  void FillImageMask(fz_image*, fz_matrix matrix, Ink) override {
    Mark(fz_transform_rect(fz_unit_rect, matrix));
  }
  void ClipImageMask(fz_image*, fz_matrix matrix, fz_rect) override {
    Clip(fz_transform_rect(fz_unit_rect, matrix));
  }
  void PopClip() override {
    // A mask stays open after EndMask until its own clip is popped. With one clip at the base,
    // BeginMask records depth 2; a path clip inside makes it 3, and popping that one does not
    // match, but the next pop does. The test must come before Close changes the depth.
    if (!m_openMasks.empty() && m_openMasks.back().clips == m_clips.size()) m_openMasks.pop_back();
    Close();
  }
  void BeginMask(fz_rect area, bool, fz_colorspace*, const float*, fz_color_params) override {
    // The clip goes first, so that the depth recorded below includes it. The index is taken before
    // the entry is added and so points at that entry.
    Clip(area);
    ++m_hidden;
    m_openMasks.push_back({m_throughMasks.size(), m_clips.size(), true});
    m_throughMasks.emplace_back();
  }
  void EndMask(MaskTransfer) override {
    m_hidden -= m_hidden > 0;
    // Masks can be nested, so the end belongs to the innermost one still being drawn. From here
    // on, marks count as painted through it.
    const auto drawn = std::ranges::find(m_openMasks | std::views::reverse, true, &OpenMask::drawing_mask);
    if (drawn != std::ranges::rend(m_openMasks)) drawn->drawing_mask = false;
  }
  void BeginGroup(fz_rect area, fz_colorspace*, bool, bool, int, float) override { Clip(area); }
  void EndGroup() override { Close(); }
  int BeginTile(fz_rect area, fz_rect, float, float, fz_matrix matrix, int) override {
    // The tiled area is marked before the count goes up, or it would be hidden along with the
    // cell's content. Returning 0 tells MuPDF that it has no cached cell to use instead.
    Mark(fz_transform_rect(area, matrix));
    ++m_hidden;
    return 0;
  }
  void EndTile() override { m_hidden -= m_hidden > 0; }
  void Close() {
    // The infinite rectangle at the bottom stays even if there are more pops than clips, since
    // Within reads the top without a check.
    if (m_clips.size() > 1) m_clips.pop_back();
  }

  struct OpenMask {
    size_t index;
    size_t clips;       // the depth of the clips with its own, which the mask's end pops
    bool drawing_mask;  // until EndMask
  };

  std::vector<Rect> m_clips{FromMu(fz_infinite_rect)};
  // How many mask drawings and pattern cells are open around the current mark.
  int m_hidden = 0;
  std::optional<Rect> m_marked;
  // From the outermost to the innermost.
  std::vector<OpenMask> m_openMasks;
  std::vector<std::optional<Rect>> m_throughMasks;
};

// Gives each soft mask of luminosity that MuPDF leaves unbounded (its backdrop may show anywhere) the area
// where what is drawn through it may paint, so that it is not drawn over the whole canvas; those areas are
// kept.
class MaskBounds final : public DeviceFilter {
 public:
  // `through` must come from ThroughMasks over the same list that is played through this filter,
  // since masks are matched by their order alone. `bounded` must outlive the filter.
  MaskBounds(fz_device* target, CancelFlag cancel, std::vector<std::optional<Rect>> through,
             std::vector<Rect>& bounded)
      : DeviceFilter(target, cancel), m_through(std::move(through)), m_bounded(bounded) {}

 private:
  fz_rect MaskArea(fz_rect area, bool luminosity) override {
    // Counted for masks that are left alone too, because ThroughMasks has an entry for each mask,
    // whatever its kind.
    const size_t index = m_next++;
    if (!luminosity || !fz_is_infinite_rect(area) || index >= m_through.size() || !m_through[index] ||
        fz_is_infinite_rect(ToMu(*m_through[index])))
      return area;
    m_bounded.push_back(*m_through[index]);
    return ToMu(*m_through[index]);
  }

  std::vector<std::optional<Rect>> m_through;
  std::vector<Rect>& m_bounded;
  size_t m_next = 0;
};

}  // namespace

// Notes in the list what the rasterizer must know before it starts.
class Recorder::Survey final : public DeviceFilter {
 public:
  Survey(fz_device* target, Recorder& recorder)
      : DeviceFilter(target, recorder.m_cancel),
        m_list(recorder.m_list),
        m_layerFilter(recorder.m_layerFilter) {}

  bool blends() const { return m_blends; }

 private:
  // Marks that the layer filter turns away return before anything is noted, so the inks of a
  // hidden layer do not become spot colours here.
  bool Admit(Ink& ink) override {
    if (!m_layerFilter.Admits()) return false;
    ++m_list.m_marks;
    m_list.m_overprints |= ink.params.op;
    NoteSpots(ink.space);
    return true;
  }

  void FillText(const fz_text* text, fz_matrix matrix, const Ink& ink) override {
    // Text weighs by its glyph items: runs of 5 and 3 items add 8 marks.
    for (const MuGlyphRun& run : MuRunsOf(text)) m_list.m_marks += run.items.size();
    DeviceFilter::FillText(text, matrix, ink);
  }

  void FillImage(fz_image* image, fz_matrix matrix, const Ink& ink) override {
    // An image drawn repeatedly adds its size once. Images are told apart by pointer, so two
    // objects with equal content both count.
    if (m_images.insert(image).second) m_list.m_bytes += Mu(fz_image_size, image);
    // An image has a colour space of its own, which the ink need not show.
    NoteSpots(MuShapeOf(image).colorspace);
    DeviceFilter::FillImage(image, matrix, ink);
  }

  void FillShade(fz_shade* shade, fz_matrix matrix, const Ink& ink) override {
    NoteSpots(MuSpaceOf(shade));
    m_list.m_meshes |= MuIsMesh(shade);
    DeviceFilter::FillShade(shade, matrix, ink);
  }

  void WillBeginGroup(int blend_mode) override { m_blends |= blend_mode != FZ_BLEND_NORMAL; }

  fz_rect MaskArea(fz_rect area, bool luminosity) override {
    // Only noted here, as what is drawn through the mask comes later; BoundMasks supplies the area
    // once the list is complete.
    m_list.m_unboundedMasks |= luminosity && fz_is_infinite_rect(area);
    return area;
  }

  int TileId(int id, fz_matrix) override {
    // An id that comes back gets the number it was given first: ids 7, 9, 7 take two new numbers.
    // The map belongs to one Survey, so content and annotations do not share numbers even where
    // their ids are equal.
    const auto [found, added] = m_tileIds.try_emplace(id, 0);
    if (added) found->second = DisplayList::NewTileId();
    return found->second;
  }

  // Adds the colorants not yet known, until the channels run out. The first space that names a
  // colorant is the one kept, with the colorant's place in it: from Cyan, Gold and a null name,
  // only Gold is added, as channel 1. The order of discovery becomes the order of the plates.
  void NoteSpots(fz_colorspace* space) {
    const MuColorants colorants = MuSeparationColorants(space);
    std::vector<SpotColor>& spots = m_list.m_spots;
    for (int channel = 0; channel < std::ssize(colorants.names) && spots.size() < kMaxSpotColors; ++channel) {
      const char* name = colorants.names[channel];
      if (!name || std::ranges::count(kNoSpotColors, name) ||
          std::ranges::count(spots, name, &SpotColor::name))
        continue;
      // The spot takes a reference of its own to the space, which its deleter drops.
      spots.push_back(
          {name, {Mu(fz_keep_colorspace, colorants.space), MuDropper<fz_drop_colorspace>()}, channel});
    }
  }

  DisplayList& m_list;
  const LayerFilter& m_layerFilter;
  std::set<const fz_image*> m_images;
  std::map<int, int> m_tileIds;
  bool m_blends = false;
};

// The layer filter is given a member of m_list, so m_list must be declared, and thus constructed,
// before it.
Recorder::Recorder(const Page& page, const ListOptions& options, const LayerContext& layers,
                   CancelFlag cancel)
    : m_page(page),
      m_options(options),
      m_cancel(cancel),
      m_document(page.document().Synced()),
      m_resources(page.Resources()),
      m_watchdog(Watchdog::Work::kInterpreting, cancel),
      m_layerFilter(layers, m_list.m_actualTexts) {}

DisplayList Recorder::Record() {
  // A single annotation takes the place of the content, and the list of annotations is then left
  // unset.
  const Obj& only = m_options.only_annotation;
  m_list.m_content =
      RecordPart([&](Survey& survey) { only ? DrawAnnotation(survey, Annot(only)) : DrawContent(survey); });
  if (m_options.annotations && !only) {
    m_list.m_annotations = RecordPart([&](Survey& survey) {
      for (const Annot& annot : AnnotsOf(m_page)) DrawAnnotation(survey, annot);
    });
  }
  // Masks come first, so that the area below is measured on the list that will be kept. An
  // annotation can set the flag too, but only the content is replayed; if no mask in it gains an
  // area, BoundMasks changes nothing.
  if (m_list.m_unboundedMasks) Tolerate([&] { BoundMasks(); });
  if (m_list.m_blends) Tolerate([&] { m_list.m_marked = MarkedArea::Of(m_list.m_content.get()); });
  // Image sizes were added while recording. To these come four bytes for each unit the watchdog
  // counted, so 1000 units add 4000, and the size of the texts. Both are final only after the
  // parts are recorded.
  m_list.m_bytes += 4 * m_watchdog.spent() + m_list.m_actualTexts.bytes();
  m_list.m_leftOutGlyphs = m_watchdog.LeftOutGlyphs();
  // A Type 3 font that was being loaded lacks glyphs now, and must not be found again.
  if (m_watchdog.ShouldStop() || Call::IsSpoiled()) Mu(pdf_empty_store, m_document);
  return std::move(m_list);
}

// The survey forwards to the list device and is declared after it, so it is destroyed first. The
// device is closed once drawing has ended, to finish the list.
std::shared_ptr<fz_display_list> Recorder::RecordPart(const std::function<void(Survey&)>& draw) {
  std::shared_ptr<fz_display_list> part(Mu(fz_new_display_list, fz_infinite_rect),
                                        MuDropper<fz_drop_display_list>());
  const MuDevice device(Mu(fz_new_list_device, part.get()));
  Survey survey(device.get(), *this);
  draw(survey);
  Mu(fz_close_device, device.get());
  return part;
}

void Recorder::BoundMasks() {
  std::shared_ptr<fz_display_list> bounded(Mu(fz_new_display_list, fz_infinite_rect),
                                           MuDropper<fz_drop_display_list>());
  const MuDevice device(Mu(fz_new_list_device, bounded.get()));
  std::vector<Rect> areas;
  // The argument plays the whole list once to measure; the run below plays it a second time to
  // write the bounded copy.
  MaskBounds filter(device.get(), m_cancel, MarkedArea::ThroughMasks(m_list.m_content.get()), areas);
  Mu(fz_run_display_list, m_list.m_content.get(), filter.device(), fz_identity, fz_infinite_rect,
     filter.cookie());
  Mu(fz_close_device, device.get());
  // A list that was stopped lacks what came after.
  if (areas.empty() || filter.cookie()->abort) return;
  // The content is replaced only at the very end, so an error on the way leaves the first list in
  // use.
  m_list.m_content = std::move(bounded);
  m_list.m_boundedMasks = std::move(areas);
}

void Recorder::Interpret(Survey& survey, Document& document, const Matrix& matrix, bool optional,
                         pdf_obj* resources, const std::function<void(pdf_processor*)>& run) {
  const ColorSpaceScope scope(document);
  using DefaultSpaces = MuPtr<fz_default_colorspaces, fz_drop_default_colorspaces>;
  // MuPDF takes those of a form from its resources.
  DefaultSpaces defaults(Mu(fz_new_default_colorspaces));
  // A failure throws before the reset, so the fresh default spaces stay in use.
  Tolerate([&] { defaults.reset(Mu(pdf_update_default_colorspaces, defaults.get(), resources)); });
  Mu(fz_set_default_colorspaces, survey.device(), defaults.get());
  const MuProcessor processor =
      MuNewRunProcessor(document.raw(), survey.device(), ToMu(matrix), m_options.printing ? "Print" : "View",
                        defaults.get(), survey.cookie());
  // The filter must follow the processor before it runs, or the first operators would pass it by.
  m_layerFilter.Follow(*processor, optional);
  Tolerate([&] {
    run(processor.get());
    Mu(pdf_close_processor, processor.get());
  });
  // Tolerated apart from the run, so it also happens when the run fails midway. Clips or groups
  // left open would otherwise enclose the annotation drawn next into the same survey.
  Tolerate([&] { survey.CloseOpen(); });
}

void Recorder::DrawContent(Survey& survey) {
  const Obj contents = m_page.Contents();
  if (!contents) return;
  Interpret(survey, m_page.document(), {}, false, resources(), [&](pdf_processor* processor) {
    MuProcessContents(processor, m_document, resources(), contents.raw(), survey.cookie());
  });
  // Taken from the content alone: blending inside annotations does not make Record measure the
  // marked area.
  m_list.m_blends = survey.blends();
}

bool Recorder::IsShown(const Annot& annot) const {
  // The flags decide first. An annotation without an OC entry still depends on the layers, which
  // may hide content that belongs to none.
  if (!FlagsShow(annot, m_options.printing)) return false;
  const LayerContext& layers = m_layerFilter.layers();
  return annot.obj()["OC"] ? layers.IsVisible(annot.obj()["OC"]) : layers.ShowsOtherContent();
}

void Recorder::DrawAnnotation(Survey& survey, const Annot& annot) {
  // Asked again for each annotation, so that a stop ends the loop in RecordPart without reading
  // further appearances.
  if (m_watchdog.ShouldStop() || !IsShown(annot)) return;
  Tolerate([&] {
    const auto chosen =
        std::ranges::find(m_options.appearances, annot.obj(), &std::pair<Obj, AppearanceKind>::first);
    auto placed = chosen == m_options.appearances.end() ? std::nullopt
                                                        : StoredAppearance(annot, m_page, chosen->second);
    // Reached when no appearance was chosen for this annotation, or when the chosen one yields
    // nothing.
    if (!placed) placed = AppearanceToDraw(annot, m_page);
    if (!placed) return;
    // The form may belong to another document than the page, so that one is synced as well.
    placed->form.document().Synced();
    Interpret(survey, placed->form.document(), placed->matrix, true, nullptr,
              [&](pdf_processor* processor) { MuProcessForm(processor, placed->form.raw(), resources()); });
  });
  // Outside Tolerate, so a field whose appearance is missing or broken is tinted all the same. The
  // tint comes after the appearance and so lies over it.
  if (m_options.highlight_fields && annot.type() == AnnotType::kWidget) {
    Mu(fz_fill_path, survey.device(), RectPath(ToMu(annot.rect())).get(), false, fz_identity,
       Mu(fz_device_rgb), kFieldTint, kFieldTintOpacity, fz_default_color_params);
  }
}

}  // namespace corvex
