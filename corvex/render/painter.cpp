#include "render/painter.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <numeric>

#include "base/bandpool.h"
#include "base/mufields.h"
#include "base/workbudget.h"
#include "graphics/bitmap.h"
#include "render/colormanager.h"
#include "render/derivedimages.h"
#include "render/pagespace.h"
#include "render/watchdog.h"

namespace corvex {
namespace {

// A page is cut into bands of whole rows, several for each thread, which the threads take in turn, so that
// one that ends early takes another and a progressive view sees every part of the page grow. Every band plays
// the whole list, which skips what lies outside it; drawn straight into the canvas, a band of a few dozen
// rows costs little more than its share of the page.
constexpr int kMinBandRows = 64;
constexpr int64_t kMinBandPixels = 1 << 17;
constexpr int kBandsPerThread = 4;
// Each band plays every mark of the list, and a list of few marks costs a band little more than its pixels:
// it is cut finer, down to bands of this many pixels for each mark, and of two runs of rows. Measured on
// pages of 1 to 20 marks (an image and its mask, a stamp, a pattern of circles): 1.3 to 2 times faster.
constexpr int64_t kBandPixelsPerMark = 1024, kMinFewMarksBandPixels = 1 << 13;
constexpr int kMinFewMarksBandRows = 2 * kRowsInRun;
// While another page is drawn, its bands keep the threads busy, and fewer bands cost less. Measured on 100
// pages of a book at 150 dpi with 8 requests in flight: 12% less time than with kMinBandPixels.
constexpr int64_t kMinSharedBandPixels = 1 << 18;
// Handing bands to other threads costs more than it saves where painting the page takes little work, which
// the last painting of its list tells: its bands wait for threads to wake, and each plays the whole list.
// Measured on pages whose painting on one thread took 0.08 to 0.64 ms, in bands on 8 threads: up to 1.6 times
// as long below 0.25 ms, 0.93 to 0.73 times from 0.4 ms.
constexpr double kMinBandedWork = 300'000;  // In nanoseconds.
// The bands' time, summed, says little of what one piece would take: each plays the whole list, on a thread
// whose caches hold little of it. Measured on small pages painted again and again: 250 to 540 us in 2 to 6
// bands where one piece took 60 to 110. A list whose bands took less than this is painted once in one piece,
// to learn what that takes.
constexpr double kMaxTriedBandedWork = 4 * kMinBandedWork;
// A band skips each mark of the list that lies outside it at about kMarkReplayCost (32 bands of a page of
// 4,283 marks, on one thread, took 3 ms more than one piece), besides kBandCost of its own, about what waking
// a thread took. Content that blends is composited pixel by pixel in groups, work that the marks do not
// foretell, and such a list is cut finer by the work of its last painting: into bands that each take
// kWorkPerReplay times what replaying the list costs them. Measured on a page of 107 marks in groups with
// soft masks at 150 dpi: 6.3 ms in 3 bands, 2.1 in 16. Other pages, of images and patterns, were slower so: a
// band decodes and tiles what it shows anew.
constexpr double kMarkReplayCost = 25, kBandCost = 30'000;  // In nanoseconds.
constexpr double kWorkPerReplay = 10;
// A mesh is cut into triangles, and its vertices converted, in every band that it reaches, however little of
// it falls there: a band of a mesh costs about as much as the page.
constexpr int kMinMeshBandRows = 256;
constexpr float kMaxThinLine = 2.5, kMinTileStep = 0.25;  // In pixels.
constexpr double kMaxDashes = 100'000, kMaxStepsInCell = 100'000;
// A glyph that a text paints over itself, time after time at one place, comes out after this many as it would
// after any more: in 8-bit blending each paint moves a sample at least a level towards the ink, or leaves it
// as it is for good. A damaged file repeated one 8 million times, each too large for the glyph cache.
constexpr int kMaxRepeatedGlyphs = 256;

// MuPDF keeps these in the thread's context.
class ScopedQuality {
 public:
  explicit ScopedQuality(const PaintOptions& options) {
    Mu(fz_set_aa_level, options.anti_aliasing ? 8 : 0);
    Mu(fz_set_graphics_min_line_width, options.stroke_adjust ? 1 : 0);
  }

 private:
  MuSavedAntiAliasing m_saved;
};

// The corners, in pixels, of a short path of one piece that has only horizontal and vertical lines.
class UprightPath {
 public:
  UprightPath(const fz_path* path, fz_matrix matrix) : m_matrix(matrix) {
    static constexpr fz_path_walker kWalker{
        .moveto =
            [](fz_context*, void* self, float x, float y) {
              Of(self).Add({x, y}, true);
            },
        .lineto =
            [](fz_context*, void* self, float x, float y) {
              Of(self).Add({x, y}, false);
            },
        .curveto = [](fz_context*, void* self, auto...) { Of(self).m_upright = false; },
        .closepath = [](fz_context*, void* self) { Of(self).m_closed = true; },
    };
    Mu(fz_walk_path, path, &kWalker, this);
  }

  explicit operator bool() const { return m_upright && m_count > 1; }
  bool IsRectangle() const {
    return *this && m_count >= 4 && m_count <= 5 && IsStraight(m_points[3], m_points[0]);
  }

  // With each corner on the nearest point of a grid that is shifted by `offset`.
  MuPath Snapped(float offset) const {
    MuPath path(Mu(fz_new_path));
    for (size_t i = 0; i < m_count; ++i) {
      Mu(i ? fz_lineto : fz_moveto, path.get(), std::round(m_points[i].x - offset) + offset,
         std::round(m_points[i].y - offset) + offset);
    }
    if (m_closed) Mu(fz_closepath, path.get());
    return path;
  }

 private:
  static UprightPath& Of(void* self) { return *static_cast<UprightPath*>(self); }
  static bool IsStraight(fz_point a, fz_point b) {
    return std::min(std::abs(a.x - b.x), std::abs(a.y - b.y)) < 0.01;
  }

  void Add(fz_point point, bool starts) {
    point = fz_transform_point(point, m_matrix);
    if (m_count == m_points.size() || (m_count && (starts || !IsStraight(m_points[m_count - 1], point))))
      m_upright = false;
    if (m_upright) m_points[m_count++] = point;
  }

  fz_matrix m_matrix;
  std::array<fz_point, 16> m_points;
  size_t m_count = 0;
  bool m_upright = true, m_closed = false;
};

// At least a pixel long.
void SnapSpan(float& from, float& to) {
  const float length = std::max(1.0f, std::round(to) - std::round(from));
  from = length > 1 ? std::round(from) : std::floor((from + to) / 2);
  to = from + length;
}

// A pattern's cell is copied once for every step, however many of those fall on one pixel.
float Coarsened(float step, float scale) {
  return scale > 0 && std::abs(step) * scale < kMinTileStep ? std::copysign(kMinTileStep / scale, step)
                                                            : step;
}

// Every copy of a cell that could reach the canvas is visited, however far away it starts.
bool SpansCountlessSteps(fz_rect cell, fz_point step) {
  return cell.x1 - cell.x0 > kMaxStepsInCell * std::abs(step.x) ||
         cell.y1 - cell.y0 > kMaxStepsInCell * std::abs(step.y);
}

// MuPDF would walk along all of them, in one step that cannot be interrupted.
bool HasCountlessDashes(const fz_path* path, const fz_stroke_state& stroke) {
  if (!stroke.dash_len) return false;
  const Rect bounds = FromMu(Mu(fz_bound_path, path, nullptr, fz_identity));
  const double period = std::accumulate(stroke.dash_list, stroke.dash_list + stroke.dash_len, 0.0);
  return std::max(bounds.Width(), bounds.Height()) > kMaxDashes * period;
}

using MuText = MuPtr<fz_text, fz_drop_text>;

void CopyGlyphs(fz_text* text, const MuGlyphRun& span, int from, int to) {
  for (int at = from; at < to; ++at) {
    fz_matrix trm = span.trm;
    trm.e = span.items[at].x, trm.f = span.items[at].y;
    Mu(fz_show_glyph, text, span.font, trm, span.items[at].gid, span.items[at].ucs, span.wmode,
       span.bidi_level, span.direction, span.language);
  }
}

// The glyphs of a text that may reach into `area`, short of kMaxRepeatedGlyphs of one at one place, or null
// if that is all of them. A glyph reaches as far as its font's box, or at least its em, and an em around
// that. MuPDF looks each glyph of a text up, or draws it, before it clips it to the canvas, and every band is
// given every text.
MuText Trimmed(const fz_text* text, fz_matrix matrix, const fz_rect& area) {
  MuText kept;
  const std::vector<MuGlyphRun> runs = MuRunsOf(text);
  for (auto span = runs.begin(); span != runs.end(); ++span) {
    // The glyphs of a Type 3 font draw whatever they like, wherever they like.
    const bool is_type3 = MuTraitsOf(span->font).is_type3;
    const fz_rect box = is_type3 ? fz_infinite_rect : Mu(fz_font_bbox, span->font);
    const bool bounded = fz_is_valid_rect(box) && !fz_is_infinite_rect(box);
    const fz_rect em = fz_union_rect(box, {0, 0, 1, 1});
    fz_matrix shape = fz_concat(span->trm, matrix);
    shape.e = shape.f = 0;
    // About the glyph's origin, in the device's space.
    const fz_rect reach = fz_transform_rect({em.x0 - 1, em.y0 - 1, em.x1 + 1, em.y1 + 1}, shape);
    int repeats = 0;
    for (int at = 0; at < std::ssize(span->items); ++at) {
      const fz_text_item& item = span->items[at];
      const bool repeated = at > 0 && item.gid == span->items[at - 1].gid &&
                            item.x == span->items[at - 1].x && item.y == span->items[at - 1].y;
      repeats = repeated ? repeats + 1 : 0;
      const fz_point origin = fz_transform_point_xy(item.x, item.y, matrix);
      const bool reaches = (repeats < kMaxRepeatedGlyphs || is_type3) &&
                           (!bounded || (origin.x + reach.x0 < area.x1 && origin.x + reach.x1 > area.x0 &&
                                         origin.y + reach.y0 < area.y1 && origin.y + reach.y1 > area.y0));
      if (reaches == !kept) continue;
      if (!kept) {
        // The first glyph that is left out: those before it are kept.
        kept.reset(Mu(fz_new_text));
        for (auto before = runs.begin(); before != span; ++before)
          CopyGlyphs(kept.get(), *before, 0, static_cast<int>(before->items.size()));
        CopyGlyphs(kept.get(), *span, 0, at);
      } else {
        CopyGlyphs(kept.get(), *span, at, at + 1);
      }
    }
  }
  return kept;
}

// Carries out the options that MuPDF's own device does not have.
class Hinter final : public DeviceFilter {
 public:
  Hinter(fz_device* target, const PaintOptions& options, const Rect& area)
      : DeviceFilter(target, {}), m_options(options), m_area(ToMu(area)) {
    if (!options.text) LeaveOut(DeviceCalls::kFillText | DeviceCalls::kStrokeText);
  }

 private:
  void FillText(const fz_text* text, fz_matrix matrix, const Ink& ink) override {
    const MuText kept = Trimmed(text, matrix, m_area);
    if (!kept || !MuIsEmpty(kept.get())) DeviceFilter::FillText(kept ? kept.get() : text, matrix, ink);
  }

  void FillPath(const fz_path* path, bool even_odd, fz_matrix matrix, const Ink& ink) override {
    if (!m_options.path_hinting || !UprightPath(path, matrix).IsRectangle())
      return DeviceFilter::FillPath(path, even_odd, matrix, ink);
    fz_rect box = Mu(fz_bound_path, path, nullptr, matrix);
    SnapSpan(box.x0, box.x1);
    SnapSpan(box.y0, box.y1);
    DeviceFilter::FillPath(RectPath(box).get(), even_odd, fz_identity, ink);
  }

  void StrokePath(const fz_path* path, const fz_stroke_state* stroke, fz_matrix matrix,
                  const Ink& ink) override {
    if (HasCountlessDashes(path, *stroke)) {
      fz_stroke_state solid = *stroke;
      solid.dash_len = 0;
      return DeviceFilter::StrokePath(path, &solid, matrix, ink);
    }
    const float width = MuShapeOf(stroke).linewidth * fz_matrix_expansion(matrix);
    if (m_options.grid_fit && width < kMaxThinLine && MuShapeOf(stroke).dashes.empty()) {
      if (const UprightPath upright{path, matrix}) {
        fz_stroke_state whole = *stroke;
        whole.linewidth = std::max(1.0f, std::round(width));
        return DeviceFilter::StrokePath(upright.Snapped(whole.linewidth / 2).get(), &whole, fz_identity, ink);
      }
    }
    DeviceFilter::StrokePath(path, stroke, matrix, ink);
  }

  void FillImage(fz_image* image, fz_matrix matrix, const Ink& ink) override {
    const bool enlarged = std::hypot(matrix.a, matrix.b) > MuShapeOf(image).w ||
                          std::hypot(matrix.c, matrix.d) > MuShapeOf(image).h;
    const bool better = enlarged ? m_options.image_smoothing.value_or(false) : m_options.hq_image_resampling;
    // Beyond what may be decoded whole, an image is drawn at the size that it takes on the page.
    if (!better || !IsDecodable(MuShapeOf(image).w, MuShapeOf(image).h))
      return DeviceFilter::FillImage(image, matrix, ink);
    // Others may be drawing the same samples, so the flag goes on a view of them. The view is kept, so that
    // what is made of it further down, as its samples in other colours, is made once for all the bands and
    // the draws that follow.
    const DerivedImage key{image, DerivedImage::Kind::kInterpolated, MuShapeOf(image).w, MuShapeOf(image).h};
    MuImage interpolated = FindDerived(key);
    if (!interpolated) {
      const MuPixmap samples(Mu(fz_get_pixmap_from_image, image, nullptr, nullptr, nullptr, nullptr));
      const MuPixmap view(Mu(fz_new_pixmap_from_pixmap, samples.get(), nullptr));
      MuSetInterpolating(view.get());
      // It holds the samples even once the store has let go of them.
      const MuPixmapShape shape = MuShapeOf(view.get());
      interpolated = KeepDerived(key, MuImage(Mu(fz_new_image_from_pixmap, view.get(), nullptr)),
                                 static_cast<size_t>(shape.stride) * shape.h);
    }
    DeviceFilter::FillImage(interpolated.get(), matrix, ink);
  }

  bool AdmitTile(fz_rect cell, fz_matrix matrix, fz_point& step) const override {
    step = {Coarsened(step.x, std::hypot(matrix.a, matrix.b)),
            Coarsened(step.y, std::hypot(matrix.c, matrix.d))};
    const Rect pixels = FromMu(fz_transform_rect(cell, matrix)).Inflated(1, 1);
    return !SpansCountlessSteps(cell, step) && Watchdog::AllowsPixmap(pixels.Width() * pixels.Height());
  }

  const PaintOptions& m_options;
  const fz_rect m_area;
};

// The rows [top, bottom) of a pixmap, in its own memory, so that a band is drawn straight into the canvas.
// MuPDF clips the edges of a path to the band, but they are stepped as on the whole canvas (PageSpace), so
// that the rows beside a border come out as in one piece.
MuPixmap BandOf(fz_pixmap* whole, int top, int bottom) {
  const MuPixmapShape shape = MuShapeOf(whole);
  MuPixmap band(Mu(fz_new_pixmap_with_data, shape.colorspace, shape.w, bottom - top, shape.seps, shape.alpha,
                   shape.stride, shape.samples + ptrdiff_t{top} * shape.stride));
  MuPlacePixmap(band.get(), shape.x, shape.y + top, whole);
  return band;
}

// Whether every pixel of it is transparent, and it has no inks, whose group MuPDF handles apart.
bool IsBlank(const fz_pixmap* pixmap) {
  const MuPixmapShape shape = MuShapeOf(pixmap);
  if (!shape.alpha || shape.seps) return false;
  const size_t row = size_t{1} * shape.w * shape.n;
  for (int y = 0; y < shape.h; ++y) {
    const uint8_t* samples = shape.samples + y * shape.stride;
    if (row && (samples[0] || std::memcmp(samples, samples + 1, row - 1))) return false;
  }
  return true;
}

void PaintPiece(const DisplayList& list, fz_pixmap* pixmap, const Matrix& matrix, const Rect& region,
                const PaintOptions& options, CancelFlag cancel, const Rect& whole, SharedPixmaps& shared) {
  const MuPixmapShape shape = MuShapeOf(pixmap);
  const Rect piece{1.0 * shape.x, 1.0 * shape.y, 1.0 * shape.x + shape.w, 1.0 * shape.y + shape.h};
  const Rect area = matrix.Apply(region).Intersected(piece);
  if (area.IsEmpty()) return;
  const ScopedQuality quality(options);
  const PageSpace space(fz_round_rect(ToMu(whole)), &shared);
  const MuDevice device(Mu(fz_new_draw_device, fz_identity, pixmap));
  if (options.image_smoothing == false) Mu(fz_enable_device_hints, device.get(), FZ_DONT_INTERPOLATE_IMAGES);
  // Inks are not converted.
  const ColorManager manager(device.get(), !shape.seps && !MuIsCmyk(shape.colorspace));
  const Hinter hinter(manager.device(), options, area.Inflated(1, 1));
  // A line that is widened to a pixel may reach in from outside.
  list.Play(hinter.device(), matrix, cancel, area.Inflated(1, 1), region, whole.Inflated(1, 1),
            list.blends() && IsBlank(pixmap));
  try {
    Mu(fz_close_device, device.get());
  } catch (const MuError&) {
    // Groups were left open; what lies outside them has been drawn.
  }
}

}  // namespace

std::pair<int, int> BandRows(int height, int bands, int band) {
  // Spread evenly, so that no band is much taller than another.
  return {int64_t{height} * band / bands, int64_t{height} * (band + 1) / bands};
}

int BandsFor(int width, int height, bool meshes, size_t marks) {
  const int threads = BandPool::Width();
  if (threads == 1) return 1;
  if (meshes) return std::clamp(height / kMinMeshBandRows, 1, threads);
  const int64_t by_marks = static_cast<int64_t>(std::min<size_t>(marks, kMinBandPixels)) * kBandPixelsPerMark;
  // Without marks only the paper is laid, which many bands would lay slower than a few.
  const int64_t least = BandPool::Running() ? kMinSharedBandPixels
                        : marks == 0        ? kMinBandPixels
                                            : std::clamp(by_marks, kMinFewMarksBandPixels, kMinBandPixels);
  const int rows = least < kMinBandPixels ? kMinFewMarksBandRows : kMinBandRows;
  const int64_t most =
      std::min<int64_t>({height / rows, int64_t{width} * height / least, threads * kBandsPerThread});
  return static_cast<int>(std::max<int64_t>(most, 1));
}

// In nanoseconds, by the last painting of the list in one piece or else by its last painting in bands, or -1.
// One piece that was held up (by a busy machine) is seen as no slower than the bands that came after it.
double KnownWork(const DisplayList& list, double pixels) {
  const double piece = list.piece_cost(), bands = list.bands_cost();
  if (piece < 0) return bands < 0 ? -1 : bands * pixels;
  return (bands >= 0 ? std::min(piece, bands) : piece) * pixels;
}

bool InOnePiece(const DisplayList& list, double pixels) {
  const double work = KnownWork(list, pixels);
  return work >= 0 && work < (list.piece_cost() >= 0 ? kMinBandedWork : kMaxTriedBandedWork);
}

// As BandsFor, or finer for a list that blends. While other pages are drawn their bands keep the threads
// busy, and finer bands would only cost more.
int BandsOf(const DisplayList& list, int width, int height) {
  const int bands = BandsFor(width, height, list.meshes(), list.marks());
  const double work = KnownWork(list, double{1} * width * height);
  if (BandPool::Width() == 1 || !list.blends() || list.meshes() || work < 0 || BandPool::Running())
    return bands;
  const double by_work = work / (kWorkPerReplay * (kBandCost + kMarkReplayCost * list.marks()));
  const int most = std::min(height / kMinFewMarksBandRows, BandPool::Width() * kBandsPerThread);
  return std::max(bands, static_cast<int>(std::min<double>(by_work, most)));
}

namespace {

// A painting of a list in bands, which the pool's threads share, and its end.
class BandedPainting {
 public:
  BandedPainting(const DisplayList& list, fz_pixmap* pixmap, const Matrix& matrix, const Rect& region,
                 const PaintOptions& options, CancelFlag cancel, const BandWork& work)
      : m_list(list),
        m_pixmap(pixmap),
        m_shape(MuShapeOf(pixmap)),
        m_matrix(matrix),
        m_region(region),
        m_options(options),
        m_cancel(cancel),
        m_work(work),
        m_whole(matrix.Apply(region).Intersected(
            {1.0 * m_shape.x, 1.0 * m_shape.y, 1.0 * m_shape.x + m_shape.w, 1.0 * m_shape.y + m_shape.h})),
        m_pixels(double{1} * m_shape.w * m_shape.h),
        m_bands(InOnePiece(list, m_pixels) ? 1 : BandsOf(list, m_shape.w, m_shape.h)) {}

  int bands() const { return m_bands; }
  // Without anti-aliasing MuPDF cuts each edge of a path at the border of the band, and steps the rest of it
  // from there, so that a slanted edge would move by a pixel in the rows below the border.
  bool InPieces() const { return m_options.anti_aliasing && m_bands > 1; }

  // Lays the ground of every band, paints the pixmap in one piece, and finishes every band.
  void PaintWhole() {
    if (m_bands > 1) BandPool::Shared().Run(m_bands, [this](int band) { Before(band); });
    if (m_bands == 1) Before(0);
    if (!m_cancel.IsSet()) PaintPiece(m_pixmap);
    m_bands == 1 ? After(0) : BandPool::Shared().Run(m_bands, [this](int band) { After(band); });
  }

  void PaintBand(int band) {
    if (m_cancel.IsSet()) return;
    const auto [top, bottom] = Rows(band);
    if (top == bottom) return;
    Before(band);
    PaintPiece(BandOf(m_pixmap, top, bottom).get());
    After(band);
  }

  void NoteSpent() const {
    if (!m_cancel.IsSet() && m_pixels > 0)
      m_list.NotePaintCost(static_cast<float>(m_spent / m_pixels), m_bands > 1);
  }

 private:
  void PaintPiece(fz_pixmap* piece) {
    const auto start = std::chrono::steady_clock::now();
    corvex::PaintPiece(m_list, piece, m_matrix, m_region, m_options, m_cancel, m_whole, m_shared);
    m_spent += std::chrono::nanoseconds(std::chrono::steady_clock::now() - start).count();
  }

  std::pair<int, int> Rows(int band) const {
    const auto border = [&](int row) {
      return row == 0 || row == m_shape.h ? row : RunStart(m_shape.y + row) - m_shape.y;
    };
    const auto [top, bottom] = BandRows(m_shape.h, m_bands, band);
    return std::pair{border(top), border(bottom)};
  }

  void Before(int band) const {
    if (m_work.before && !m_cancel.IsSet()) std::apply(m_work.before, Rows(band));
  }
  void After(int band) const {
    if (m_work.after && !m_cancel.IsSet()) std::apply(m_work.after, Rows(band));
  }

  const DisplayList& m_list;
  fz_pixmap* const m_pixmap;
  const MuPixmapShape m_shape;
  const Matrix m_matrix;
  const Rect m_region;
  const PaintOptions m_options;
  const CancelFlag m_cancel;
  const BandWork m_work;
  const Rect m_whole;
  const double m_pixels;
  const int m_bands;
  SharedPixmaps m_shared;
  std::atomic<int64_t> m_spent = 0;
};

void PaintHere(BandedPainting& painting) {
  if (!painting.InPieces()) {
    painting.PaintWhole();
  } else {
    // A conversion's bands answer to its budget, as one piece does on its own thread.
    WorkBudget* const payer = WorkBudget::OfThread();
    BandPool::Shared().Run(painting.bands(), [&](int band) {
      const WorkBudget::Loan loan(payer);
      painting.PaintBand(band);
    });
  }
  painting.NoteSpent();
  // A conversion's cancel stopped it, and what it drew is not the page.
  WorkBudget::Spend(0);
}

}  // namespace

void Paint(const DisplayList& list, fz_pixmap* pixmap, const Matrix& matrix, const Rect& region,
           const PaintOptions& options, CancelFlag cancel, const BandWork& work) {
  BandedPainting painting(list, pixmap, matrix, region, options, cancel, work);
  PaintHere(painting);
}

bool StartPaint(const std::shared_ptr<const DisplayList>& list, MuPixmap& pixmap, const Matrix& matrix,
                const Rect& region, const PaintOptions& options, CancelFlag cancel, const BandWork& work,
                std::function<void(std::exception_ptr)>& then) {
  // What the pool's threads share, which the last of them lets go of.
  struct Shared {
    std::shared_ptr<const DisplayList> list;
    MuPixmap pixmap;
    std::optional<BandedPainting> painting;
  };
  auto shared = std::make_shared<Shared>(list);
  BandedPainting& painting =
      shared->painting.emplace(*list, pixmap.get(), matrix, region, options, cancel, work);
  // A conversion pays for its bands on its own thread.
  if (!painting.InPieces() || WorkBudget::OfThread()) return false;
  shared->pixmap = std::move(pixmap);
  const int bands = painting.bands();
  auto band = [shared](int index) { shared->painting->PaintBand(index); };
  auto end = [shared = std::move(shared), then = std::move(then)](std::exception_ptr error) mutable {
    shared->painting->NoteSpent();
    shared.reset();
    then(error);
  };
  BandPool::Shared().Start(bands, std::move(band), std::move(end));
  return true;
}

}  // namespace corvex
