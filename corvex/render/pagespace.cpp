// Installs the handlers of MuPDF's hooks (base/muhooks.h): fz_reset_rasterizer, paint_edges,
// fz_get_pixmap_from_image, fz_convert_pixmap, fz_paint_image, fz_paint_image_with_color.
#include "render/pagespace.h"

#include <algorithm>
#include <array>
#include <functional>
#include <mutex>

#include "base/bandpool.h"
#include "base/mufields.h"
#include "base/muhooks.h"

namespace corvex {

struct SharedPixmapsAccess {
  static void NoteImage(SharedPixmaps& shared, fz_pixmap* image) noexcept {
    std::lock_guard lock(shared.m_mutex);
    if (std::ranges::count(shared.m_images, image)) return;
    try {
      shared.m_images.push_back(image);
      Mu(fz_keep_pixmap, image);
    } catch (...) {
      // It is converted in each band, as MuPDF does.
    }
  }

  static bool IsImage(SharedPixmaps& shared, const fz_pixmap* pixmap) {
    std::lock_guard lock(shared.m_mutex);
    return std::ranges::count(shared.m_images, pixmap);
  }

  // The samples of `wanted.from` in the colours that it asks for, converted once for all the bands. The
  // first band to need them sets the pool's threads to convert parts of their rows, and each band that needs
  // them meanwhile converts parts too, until none is left.
  static fz_pixmap* Converted(SharedPixmaps& shared, const SharedPixmaps::Conversion& wanted) {
    SharedPixmaps::Conversion* conversion = nullptr;
    bool first = false;
    {
      std::lock_guard lock(shared.m_mutex);
      for (const auto& done : shared.m_conversions) {
        if (done->from == wanted.from && done->space == wanted.space && done->proof == wanted.proof &&
            done->defaults == wanted.defaults && done->params.ri == wanted.params.ri &&
            done->params.bp == wanted.params.bp && done->params.op == wanted.params.op &&
            done->params.opm == wanted.params.opm && done->keep_alpha == wanted.keep_alpha)
          conversion = done.get();
      }
      if (!conversion) {
        auto made = Prepared(wanted);
        conversion = made.get();
        try {
          shared.m_conversions.push_back(std::move(made));
        } catch (...) {
          Mu(fz_drop_pixmap, conversion->converted);
          throw;
        }
        first = true;
      }
    }
    conversion->job->Join(first);
    return Mu(fz_keep_pixmap, conversion->converted);
  }

  // The pixmap that fz_convert_pixmap would make, not yet converted.
  static std::unique_ptr<SharedPixmaps::Conversion> Prepared(const SharedPixmaps::Conversion& wanted) {
    const MuPixmapShape from = MuShapeOf(wanted.from);
    MuPixmap converted(
        Mu(fz_new_pixmap, wanted.space, from.w, from.h, from.seps, wanted.keep_alpha && from.alpha));
    MuPlacePixmap(converted.get(), from.x, from.y, wanted.from);
    MuSetInterpolating(converted.get(), MuIsInterpolating(wanted.from));
    auto conversion = std::make_unique<SharedPixmaps::Conversion>(
        wanted.from, wanted.space, wanted.proof, wanted.defaults, wanted.params, wanted.keep_alpha);
    const int parts = SharedJob::PartsFor(from.w, from.h);
    conversion->job = std::make_unique<SharedJob>(
        parts, [conversion = conversion.get(), parts](int part) { ConvertPart(*conversion, part, parts); });
    conversion->converted = converted.release();
    return conversion;
  }

  // Pixels are converted each by itself, so that rows converted apart are those of the whole.
  static void ConvertPart(const SharedPixmaps::Conversion& conversion, int part, int parts) {
    const MuPixmapShape from = MuShapeOf(conversion.from), to = MuShapeOf(conversion.converted);
    const int top = int64_t{from.h} * part / parts;
    const int bottom = int64_t{from.h} * (part + 1) / parts;
    const MuPixmap rows(Mu(fz_new_pixmap_with_data, from.colorspace, from.w, bottom - top, from.seps,
                           from.alpha, static_cast<int>(from.stride),
                           from.samples + ptrdiff_t{top} * from.stride));
    const MuPixmap into(Mu(fz_new_pixmap_with_data, to.colorspace, to.w, bottom - top, to.seps, to.alpha,
                           static_cast<int>(to.stride), to.samples + ptrdiff_t{top} * to.stride));
    MuConvertSamples(rows.get(), into.get(), conversion.proof, conversion.defaults, conversion.params);
  }

  static void Drop(SharedPixmaps& shared) {
    for (fz_pixmap* image : shared.m_images) Mu(fz_drop_pixmap, image);
    for (const auto& done : shared.m_conversions) Mu(fz_drop_pixmap, done->converted);
  }
};

SharedPixmaps::~SharedPixmaps() {
  SharedPixmapsAccess::Drop(*this);
}

namespace {

thread_local const fz_irect* t_canvas = nullptr;
thread_local SharedPixmaps* t_shared = nullptr;

// The samples of `image` that reach `canvas` when it is drawn with `matrix`, with the four samples on either
// side that MuPDF's scalers read.
fz_irect SamplesFor(const fz_image& image, fz_matrix matrix, const fz_irect& canvas) {
  const fz_irect all{0, 0, image.w, image.h};
  fz_matrix inverse;
  if (fz_try_invert_matrix(&inverse, matrix)) return all;
  inverse = fz_post_scale(inverse, image.w, image.h);
  const float expansion = fz_matrix_max_expansion(inverse);
  const fz_rect reached =
      fz_expand_rect(fz_transform_rect(fz_rect_from_irect(canvas), inverse), fz_max(expansion, 1) * 4);
  return fz_intersect_irect(fz_irect_from_rect(reached), all);
}

// Threads that meet the same image at once take turns, so that one decodes it and the others find it in
// MuPDF's store, in place of each decoding it beside the others.
std::mutex& DecodingLock(const fz_image* image) {
  static std::array<std::mutex, 64> locks;
  return locks[std::hash<const fz_image*>{}(image) % locks.size()];
}

// Decoding throws through MuPDF's own jumps, which skip destructors: the lock is released by hand.
fz_pixmap* DecodeInTurn(fz_context* context, fz_image* image, const fz_irect* subarea, fz_matrix* matrix,
                        int* width, int* height) {
  std::mutex& lock = DecodingLock(image);
  lock.lock();
  fz_pixmap* pixmap = nullptr;
  fz_var(pixmap);
  fz_try(context) {
    pixmap = mu::fz_get_pixmap_from_image.own(context, image, subarea, matrix, width, height);
  }
  fz_always(context) {
    lock.unlock();
  }
  fz_catch(context) {
    fz_rethrow(context);
  }
  return pixmap;
}

// MuPDF decodes only the samples of an image that reach the area that it paints, and takes the part's
// placement into the matrix; a band would be given other samples, and a matrix rounded otherwise, than the
// whole canvas. It is asked for those of the whole canvas, which it keeps for the other bands. Whoever asks
// for the whole image, on a band or not, takes the same turns.
fz_pixmap* GetPixmap(fz_context* context, fz_image* image, const fz_irect* subarea, fz_matrix* matrix,
                     int* width, int* height) {
  const bool in_canvas = t_canvas && subarea && matrix && !fz_is_empty_irect(*subarea);
  if (!image || (subarea && !in_canvas))
    return mu::fz_get_pixmap_from_image.own(context, image, subarea, matrix, width, height);
  fz_irect samples{};
  if (in_canvas) {
    samples = SamplesFor(*image, *matrix, *t_canvas);
    // What it asked for is within the canvas unless it paints a pattern's cell that lies outside.
    samples = {fz_mini(samples.x0, subarea->x0), fz_mini(samples.y0, subarea->y0),
               fz_maxi(samples.x1, subarea->x1), fz_maxi(samples.y1, subarea->y1)};
  }
  const fz_irect* const wanted = in_canvas ? &samples : nullptr;
  // Samples that are there already, and those of a picture that is drawn anew each time and never kept, gain
  // nothing by waiting.
  const MuImageShape shape = MuShapeOf(image);
  fz_pixmap* const pixmap =
      shape.decoded || shape.scalable
          ? mu::fz_get_pixmap_from_image.own(context, image, wanted, matrix, width, height)
          : DecodeInTurn(context, image, wanted, matrix, width, height);
  if (in_canvas && t_shared) SharedPixmapsAccess::NoteImage(*t_shared, pixmap);
  return pixmap;
}

// MuPDF converts the samples of an image to the canvas's colours whole, for each band that it paints, and an
// image in a space of its own, as one whose tint transform is a PostScript function, costs a band as much as
// the page. The bands of a canvas share the conversion of each image, which gives the same samples.
fz_pixmap* ConvertPixmap(fz_context* context, const fz_pixmap* pixmap, fz_colorspace* space,
                         fz_colorspace* proof, fz_default_colorspaces* defaults, fz_color_params params,
                         int keep_alpha) {
  const auto own = [&] {
    return mu::fz_convert_pixmap.own(context, pixmap, space, proof, defaults, params, keep_alpha);
  };
  SharedPixmaps* const shared = t_shared;
  // Into an alpha channel alone, as MuPDF does.
  if (!shared || !space ||
      !MuCallback(context, [&] { return SharedPixmapsAccess::IsImage(*shared, pixmap); }))
    return own();
  return MuCallback(context, [&] {
    return SharedPixmapsAccess::Converted(*shared, {pixmap, space, proof, defaults, params, keep_alpha});
  });
}

// MuPDF steps through the samples from the first row that it paints, adding a rounded step for each row, so
// that where a row falls among the samples depends on where the painting began. Painted in runs of rows
// that start where the canvas's do, each row is placed alike in a band and in the whole.
template <class Own, class... Rest>
void InRuns(Own* own, fz_context* context, fz_pixmap* target, const fz_irect* scissor, fz_pixmap* shape,
            fz_pixmap* group_alpha, fz_pixmap* image, fz_matrix matrix, Rest... rest) {
  const fz_irect box =
      fz_intersect_irect(fz_irect_from_rect(fz_transform_rect(fz_unit_rect, matrix)), *scissor);
  for (int y = box.y0; y < box.y1;) {
    const int next = std::min(box.y1, RunStart(y) + kRowsInRun);
    const fz_irect rows{scissor->x0, y, scissor->x1, next};
    own(context, target, &rows, shape, group_alpha, image, matrix, rest...);
    y = next;
  }
}

void PaintImage(fz_context* context, fz_pixmap* target, const fz_irect* scissor, fz_pixmap* shape,
                fz_pixmap* group_alpha, fz_pixmap* image, fz_matrix matrix, int alpha, int lerp_allowed,
                const fz_overprint* overprint) {
  if (!t_canvas)
    return mu::fz_paint_image.own(context, target, scissor, shape, group_alpha, image, matrix, alpha,
                                  lerp_allowed, overprint);
  InRuns(mu::fz_paint_image.own, context, target, scissor, shape, group_alpha, image, matrix, alpha,
         lerp_allowed, overprint);
}

void PaintImageWithColor(fz_context* context, fz_pixmap* target, const fz_irect* scissor, fz_pixmap* shape,
                         fz_pixmap* group_alpha, fz_pixmap* image, fz_matrix matrix, const uint8_t* color,
                         int lerp_allowed, const fz_overprint* overprint) {
  if (!t_canvas)
    return mu::fz_paint_image_with_color.own(context, target, scissor, shape, group_alpha, image, matrix,
                                             color, lerp_allowed, overprint);
  InRuns(mu::fz_paint_image_with_color.own, context, target, scissor, shape, group_alpha, image, matrix,
         color, lerp_allowed, overprint);
}

// The rasterizer cuts each edge at the border of the area that it may paint, and the cut edge is stepped
// from its new end with a slope rounded otherwise: a band's border would move the pixels of every slanted
// edge that crosses it. Edges are therefore kept as far as the canvas reaches above and below, and only the
// painting is held to the area. Without anti-aliasing MuPDF does not step the edges that start above the
// area to its first row, and cuts them as before.
struct Edges {
  MuRasterizer* rasterizer = nullptr;
  fz_irect painted, kept;
};

thread_local Edges t_edges;

int ResetRasterizer(fz_context* context, MuRasterizer* rasterizer, fz_irect clip) {
  t_edges.rasterizer = nullptr;
  if (!t_canvas || !rasterizer->aa.bits || fz_is_infinite_irect(clip) || fz_is_empty_irect(clip))
    return mu::fz_reset_rasterizer.own(context, rasterizer, clip);
  fz_irect kept = clip;
  kept.y0 = fz_mini(clip.y0, t_canvas->y0);
  kept.y1 = fz_maxi(clip.y1, t_canvas->y1);
  const int result = mu::fz_reset_rasterizer.own(context, rasterizer, kept);
  const int scale = rasterizer->aa.vscale;
  t_edges = {rasterizer,
             {rasterizer->clip.x0, clip.y0 * scale, rasterizer->clip.x1, clip.y1 * scale},
             rasterizer->clip};
  return result;
}

void PaintEdges(MuRasterizer* rasterizer, bool painting) {
  if (t_edges.rasterizer == rasterizer) rasterizer->clip = painting ? t_edges.painted : t_edges.kept;
}

const MuInstall kResetRasterizer(mu::fz_reset_rasterizer, ResetRasterizer);
const MuInstall kPaintEdges(mu::paint_edges, PaintEdges);
const MuInstall kGetPixmap(mu::fz_get_pixmap_from_image, GetPixmap);
const MuInstall kConvertPixmap(mu::fz_convert_pixmap, ConvertPixmap);
const MuInstall kPaintImage(mu::fz_paint_image, PaintImage);
const MuInstall kPaintImageWithColor(mu::fz_paint_image_with_color, PaintImageWithColor);

}  // namespace

PageSpace::PageSpace(const fz_irect& area, SharedPixmaps* shared)
    : m_saved(t_canvas), m_savedShared(t_shared), m_area(area) {
  t_canvas = &m_area;
  t_shared = shared;
}

PageSpace::~PageSpace() {
  t_canvas = m_saved;
  t_shared = m_savedShared;
}

const fz_irect* PageSpace::Canvas() {
  return t_canvas;
}

}  // namespace corvex
