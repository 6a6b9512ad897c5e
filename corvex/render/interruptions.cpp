// Installs the handlers of MuPDF's hooks (base/muhooks.h): fill_path, rasterize, flatten_path, render_glyph,
// stroke_glyph, paint_image, solid_color_painter, span_color_painter, span_painter, pattern_cell,
// fz_process_shade, fz_read, fz_new_pixmap_with_bbox, fz_malloc, fz_realloc, fz_outline_glyph. A single mark
// can keep MuPDF
// busy for hours: a path of a million edges, a fine mesh, a pattern whose cells overlap. The steps of those
// loops are hooked here (base/muhooks.h), where they give up once the watchdog says so, and where what they
// allocate is bounded.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

#include "base/mufields.h"
#include "base/muhooks.h"
#include "render/pagespace.h"
#include "render/watchdog.h"

namespace corvex {
namespace {

constexpr size_t kImageStep = 1 << 18;
constexpr size_t kCellCost = 64;
constexpr double kPixelsPerCostUnit = 4;
// A fill of a path, a painting of an image and a pixmap made while playing cost as much as a cell, and a byte
// more for every kPixelsPerCostUnit of their pixels and of the steps of their edges down a row of samples.
constexpr size_t kPaintCost = kCellCost;
// Making a pixmap comes with a device and a list played into it, as each Type 3 glyph too large to be cached
// does.
constexpr size_t kPixmapCost = 1024;
// A triangle of a shading costs as much as a fill, and a byte more for each pixel that it paints, whose
// colour is interpolated and converted: such a pixel took as long as six of a fill. A radial shading is
// painted as up to 12288 triangles, and a mesh of a few bytes inflates to millions.
constexpr size_t kTriangleCost = kPaintCost;
// Flattening a path costs about as much per edge as painting this many pixels. An edge that falls outside the
// pixmap costs nearly as much as one inside, and is never painted.
constexpr size_t kEdgeCost = 8;
// Finding a glyph in the cache, or learning that it is to be outlined; painting it costs its pixels besides.
constexpr size_t kGlyphCost = 16;
// Loading a glyph's outline from its font, for one too large to be cached, costs as much as painting some
// 16,000 pixels: a page may outline over a hundred thousand glyphs.
constexpr size_t kOutlinedGlyphCost = 4096;
// FreeType makes a stroker and a glyph of its own for each glyph that it strokes, and MuPDF copies the bitmap
// that it draws, pixel by pixel, into one of its own, which MuPDF never caches; it costs this only when it is
// stroked, and not where another band or drawing stroked it before (base/muglyphs.h). Each point of the
// outline is turned about by FreeType's rotations before it is joined or capped, which cost as much as a few
// edges.
constexpr size_t kStrokedGlyphCost = 1024;
constexpr size_t kStrokedPointCost = 32;
// Above this, FreeType's bitmap, which the scissor does not cut, and which it clears, sweeps and hands over
// whole, costs more than the path that MuPDF strokes instead within the pixmap.
constexpr double kMaxStrokedGlyphPixels = 1 << 22;
// Only the edges of a path grow like this; a line of dashes could otherwise take all memory.
constexpr size_t kMaxEdgeBytes = 128 << 20;

// Lets an image of a gibibyte be decoded, and a group have a channel for each of many inks.
constexpr size_t kMaxBytesPerPixel = 16;

thread_local bool t_fillingPath = false;
// What PaintOpaqueRgba hands the runs of pixels to that it does not fill itself.
std::atomic<MuColorPainter*> s_opaqueBlend = nullptr;

// Puts a look at the watchdog before each run of pixels of a path.
template <class... Params>
auto Watched(void (*painter)(Params...)) -> void (*)(Params...) {
  static thread_local void (*t_painter)(Params...);
  if (!t_fillingPath || !painter) return painter;
  t_painter = painter;
  return [](Params... arguments) {
    Watchdog::Interrupt();
    t_painter(arguments...);
  };
}

// MuPDF blends pixel by pixel even where a path covers all or nothing, as a page's background does.
// Like MuPDF's own painters it is hidden from ThreadSanitizer, since a progressive copy may watch it.
[[gnu::no_sanitize_thread]] void PaintOpaqueRgba(uint8_t* pixels, const uint8_t* coverage, int n, int width,
                                                 const uint8_t* color, int alpha,
                                                 const fz_overprint* overprint) {
  constexpr int kBlock = sizeof(uint64_t);
  MuColorPainter* const blend = s_opaqueBlend.load(std::memory_order_relaxed);
  int x = 0;
  for (uint64_t block; x + kBlock <= width; x += kBlock) {
    std::memcpy(&block, coverage + x, kBlock);
    if (block == UINT64_MAX) {
      uint32_t rgba;
      std::memcpy(&rgba, color, 4);
      for (int i = 0; i < kBlock; ++i) std::memcpy(pixels + 4 * (x + i), &rgba, 4);
    } else if (block != 0) {
      blend(pixels + 4 * x, coverage + x, n, kBlock, color, alpha, overprint);
    }
  }
  if (x < width) blend(pixels + 4 * x, coverage + x, n, width - x, color, alpha, overprint);
}

// The pixels that MuPDF's painter of shadings may paint of the triangle `a b c` within `area`, in rows and
// pixels, and whether it may paint any. It steps the edges in floats and rounds them to ints: its spans are
// off by the step of a float at the size of the coordinates, and where those pass the range of an int they
// may reach across the whole area.
struct TriangleReach {
  int from = 0, to = 0;
  double pixels = 0;
};

TriangleReach ReachOf(const fz_vertex& a, const fz_vertex& b, const fz_vertex& c, const fz_irect& area) {
  const double xs[] = {a.p.x, b.p.x, c.p.x}, ys[] = {a.p.y, b.p.y, c.p.y};
  // A vertex that is not a number may paint anything, and nothing that a sound mesh has.
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) return {};
  const double top = std::max<double>(area.y0, std::floor(std::min({ys[0], ys[1], ys[2]}))),
               bottom = std::min<double>(area.y1, std::ceil(std::max({ys[0], ys[1], ys[2]})));
  if (!(top < bottom)) return {};
  const double left = std::max<double>(area.x0, std::floor(std::min({xs[0], xs[1], xs[2]}))),
               right = std::min<double>(area.x1, std::ceil(std::max({xs[0], xs[1], xs[2]})));
  const double rows = bottom - top, columns = std::max(0.0, right - left);
  // The triangle cut to the area, in the order of its corners (Sutherland and Hodgman).
  std::array<std::array<double, 2>, 9> corners{{{xs[0], ys[0]}, {xs[1], ys[1]}, {xs[2], ys[2]}}}, cut;
  size_t count = 3;
  const double bounds[4] = {double(area.x0), double(area.y0), double(area.x1), double(area.y1)};
  // Most triangles of a mesh lie wholly within the area, and are left as they are.
  const bool within =
      std::min({xs[0], xs[1], xs[2]}) >= area.x0 && std::max({xs[0], xs[1], xs[2]}) <= area.x1 &&
      std::min({ys[0], ys[1], ys[2]}) >= area.y0 && std::max({ys[0], ys[1], ys[2]}) <= area.y1;
  for (int side = 0; side < 4 && count && !within; ++side) {
    const int axis = side & 1;
    const double bound = bounds[side];
    const auto inside = [&](const std::array<double, 2>& p) {
      return side < 2 ? p[axis] >= bound : p[axis] <= bound;
    };
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
      const auto& p = corners[i];
      const auto& q = corners[(i + 1) % count];
      if (inside(p)) cut[kept++] = p;
      if (inside(p) != inside(q)) {
        const double t = (bound - p[axis]) / (q[axis] - p[axis]);
        std::array<double, 2> crossing{p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])};
        crossing[axis] = bound;
        cut[kept++] = crossing;
      }
    }
    std::copy_n(cut.begin(), kept, corners.begin());
    count = kept;
  }
  double twice_area = 0;
  for (size_t i = 0; i < count; ++i) {
    const auto& p = corners[i];
    const auto& q = corners[(i + 1) % count];
    twice_area += p[0] * q[1] - q[0] * p[1];
  }
  const double size = std::max(
      {std::abs(xs[0]), std::abs(xs[1]), std::abs(xs[2]), std::abs(ys[0]), std::abs(ys[1]), std::abs(ys[2])});
  const double slack = 2 + size * std::ldexp(1.0, -22);
  return {static_cast<int>(top), static_cast<int>(bottom),
          std::min(rows * columns, std::abs(twice_area) / 2 + rows * slack)};
}

// Looks at the watchdog before each triangle of a shading, which costs as much as the pixels that it paints.
// On a canvas that may be drawn in bands (PageSpace), a triangle is painted in runs of rows that start where
// the canvas's do: MuPDF steps its edges and colours from the first row that it paints, so that a band would
// otherwise place them anew.
//
// MuPDF converts the colour of every vertex of a shading as it cuts it into triangles, also of those that
// fall outside the pixmap: each band of a page would convert them all again. A vertex keeps its colour as
// given until a triangle that reaches the pixmap needs it, and is then converted as MuPDF would have; the
// last component marks it as not yet converted.
struct WatchedMesh {
  static constexpr int kMark = FZ_MAX_COLORS - 1;
  static constexpr uint32_t kUnconverted = 0x7fc0c0deu;  // A quiet NaN that no conversion gives.

  static bool IsUnconverted(const fz_vertex& vertex) {
    uint32_t bits;
    std::memcpy(&bits, &vertex.c[kMark], sizeof bits);
    return bits == kUnconverted;
  }

  static void Prepare(fz_context* context, void* self, fz_vertex* vertex, const float* color) {
    const auto& mesh = *static_cast<WatchedMesh*>(self);
    if (mesh.inputs) {
      std::copy_n(color, mesh.inputs, vertex->c);
      std::memcpy(&vertex->c[kMark], &kUnconverted, sizeof kUnconverted);
    } else if (mesh.prepare) {
      mesh.prepare(context, mesh.data, vertex, color);
    }
  }

  void Convert(fz_context* context, fz_vertex* vertex) const {
    if (!IsUnconverted(*vertex)) return;
    vertex->c[kMark] = 0;
    if (copies) {
      // As MuPDF's painter does with a colour that its converter copies: to bytes, no inks, opaque.
      for (int i = 0; i < inputs; ++i) vertex->c[i] *= 255;
      std::fill(vertex->c + inputs, vertex->c + opaque_at, 0.0f);
      if (opaque_at < outputs) vertex->c[opaque_at] = 255;
      return;
    }
    float color[FZ_MAX_COLORS];
    std::copy_n(vertex->c, inputs, color);
    prepare(context, data, vertex, color);
  }

  static void Process(fz_context* context, void* self, fz_vertex* a, fz_vertex* b, fz_vertex* c) {
    const auto& mesh = *static_cast<WatchedMesh*>(self);
    if (!mesh.painting) {
      Watchdog::Interrupt(kTriangleCost);
      if (mesh.process) mesh.process(context, mesh.data, a, b, c);
      return;
    }
    auto& triangles = *static_cast<MuTriangles*>(mesh.data);
    const fz_irect area = triangles.area;
    const TriangleReach reach = ReachOf(*a, *b, *c, area);
    Watchdog::Interrupt(kTriangleCost + static_cast<size_t>(reach.pixels));
    if (reach.from >= reach.to) return;
    if (mesh.inputs)
      for (fz_vertex* vertex : {a, b, c}) mesh.Convert(context, vertex);
    if (!mesh.in_runs) return mesh.process(context, mesh.data, a, b, c);
    for (int y = reach.from; y < reach.to;) {
      const int next = std::min(reach.to, RunStart(y) + kRowsInRun);
      triangles.area = {area.x0, y, area.x1, next};
      mesh.process(context, mesh.data, a, b, c);
      y = next;
    }
    triangles.area = area;
  }

  fz_shade_prepare_fn* prepare;
  fz_shade_process_fn* process;
  void* data;
  bool painting;
  bool in_runs;
  // The components of a vertex's colour as given, while its conversion waits; 0 where it is converted at
  // once.
  int inputs = 0;
  // Where the shading's colours are the canvas's, which MuPDF copies through a table of every colour.
  bool copies = false;
  int opaque_at = 0, outputs = 0;
};

const MuInstall kFillPath(mu::fill_path, [](bool filling) { t_fillingPath = filling; });

const MuInstall kSolidColorPainter(mu::solid_color_painter, [](MuSolidPainter* own) { return Watched(own); });

MuColorPainter* SpanColorPainter(MuColorPainter* own, int n, int alpha, const uint8_t* color,
                                 const fz_overprint* overprint) {
  const bool opaque_rgba = t_fillingPath && n == 4 && alpha && color[3] == 255 && !overprint;
  if (!opaque_rgba) return Watched(own);
  // MuPDF's painter for these is always the same one, and blends the runs that a path covers in part.
  if (s_opaqueBlend.load(std::memory_order_relaxed) != own)
    s_opaqueBlend.store(own, std::memory_order_relaxed);
  return Watched(PaintOpaqueRgba);
}

const MuInstall kSpanColorPainter(mu::span_color_painter, SpanColorPainter);

const MuInstall kSpanPainter(mu::span_painter, [](MuSpanPainter* own) { return Watched(own); });

// Each cell of a pattern is copied by this, also where it falls outside the area: the cells of a pattern
// whose cell is far larger than its step overlap by the million. Each copy is counted as reading a few
// bytes of content, and more for each pixel, so that the drawing stops in seconds.
const MuInstall kPatternCell(mu::pattern_cell, [](double pixels) {
  Watchdog::Interrupt(kCellCost + static_cast<size_t>(pixels / kPixelsPerCostUnit));
});

// A glyph too large to be cached is filled afresh each time it is shown, and a Type 3 glyph is drawn afresh
// into a pixmap of its own, so that a few bytes of content can ask for millions of fills: each counts against
// the drawing.
const MuInstall kRasterize(mu::rasterize, [](double pixels, double edge_steps) {
  Watchdog::Interrupt(kPaintCost + static_cast<size_t>((pixels + edge_steps) / kPixelsPerCostUnit));
});

// A glyph of a few bytes of content is drawn afresh each time it is shown, and a large one is outlined
// and flattened edge by edge, whether any of it falls on the pixmap or not: a Type 3 glyph that shows a
// string of millions of them costs that many glyphs each time it is drawn.
const MuInstall kFlattenPath(mu::flatten_path, [](double edges) {
  Watchdog::Interrupt(static_cast<size_t>(edges) * kEdgeCost);
});

const MuInstall kRenderGlyph(mu::render_glyph, [](double pixels) {
  Watchdog::Interrupt(kGlyphCost + static_cast<size_t>(pixels / kPixelsPerCostUnit));
});

// Charged before FreeType loads the outline, which its edges pay for only once they are flattened: a damaged
// font whose tables claim tens of thousands of points had FreeType clear half a megabyte for each glyph, a
// glyph of no edges, 35 s for a page.
const MuInstall kOutlineGlyph(mu::fz_outline_glyph,
                              [](fz_context* context, fz_font* font, int glyph, fz_matrix matrix) {
                                Watchdog::Interrupt(kOutlinedGlyphCost);
                                return mu::fz_outline_glyph.own(context, font, glyph, matrix);
                              });

// Charged before FreeType does the work, which a line of any width or a glyph of any number of points asks of
// it: each point of the outline is joined or capped as far as the stroke reaches, and every pixel of the
// bitmap is cleared, swept and copied.
const MuInstall kStrokeGlyph(mu::stroke_glyph, [](double points, double reach, double pixels,
                                                  double most_pixels) {
  if (!(most_pixels <= kMaxStrokedGlyphPixels)) return false;
  Watchdog::Interrupt(kStrokedGlyphCost + static_cast<size_t>(points * (kStrokedPointCost + reach) + pixels));
  return true;
});

const MuInstall kPaintImage(mu::paint_image, [](double pixels) {
  Watchdog::Interrupt(kPaintCost + static_cast<size_t>(pixels / kPixelsPerCostUnit));
});

void ProcessShade(fz_context* context, fz_shade* shade, fz_matrix matrix, fz_rect area,
                  fz_shade_prepare_fn* prepare, fz_shade_process_fn* process, void* data) {
  // Only MuPDF's painter of shadings both prepares and processes.
  const bool painting = prepare && process;
  const fz_irect* const canvas = painting ? PageSpace::Canvas() : nullptr;
  // An axial shading is extended as far as the area reaches, so that a band would cut its ends elsewhere.
  if (canvas) area = fz_union_rect(area, fz_rect_from_irect(*canvas));
  WatchedMesh mesh{prepare, process, data, painting, canvas != nullptr};
  if (painting) {
    const int inputs = MuVertexInputsOf(shade);
    const MuPixmapShape target = MuShapeOf(static_cast<MuTriangles*>(data)->target);
    if (inputs > 0 && inputs < WatchedMesh::kMark && target.n < WatchedMesh::kMark) {
      mesh.inputs = inputs;
      mesh.outputs = target.n;
      mesh.opaque_at = target.n - target.alpha;
      mesh.copies = MuCopiesColors(shade, target.colorspace);
    }
  }
  mu::fz_process_shade.own(context, shade, matrix, area, WatchedMesh::Prepare, WatchedMesh::Process, &mesh);
}

const MuInstall kProcessShade(mu::fz_process_shade, ProcessShade);

// Images are decoded through this.
size_t Read(fz_context* context, fz_stream* stream, unsigned char* data, size_t size) {
  for (size_t done = 0;;) {
    const size_t count = mu::fz_read.own(context, stream, data + done, std::min(size - done, kImageStep));
    Watchdog::Interrupt();
    done += count;
    if (count < kImageStep) return done;
  }
}

const MuInstall kRead(mu::fz_read, Read);

fz_pixmap* NewPixmap(fz_context* context, fz_colorspace* space, fz_irect box, fz_separations* spots,
                     int alpha) {
  const double pixels = fz_is_empty_irect(box) ? 0.0 : 1.0 * fz_irect_width(box) * fz_irect_height(box);
  if (!Watchdog::AllowsPixmap(pixels)) MuThrow(context, MuFault::kMemory, "A mark is too large");
  // It is cleared, drawn in and painted, as each group, mask or glyph that is not cached is.
  Watchdog::Interrupt(kPixmapCost + static_cast<size_t>(pixels / kPixelsPerCostUnit));
  return mu::fz_new_pixmap_with_bbox.own(context, space, box, spots, alpha);
}

const MuInstall kNewPixmap(mu::fz_new_pixmap_with_bbox, NewPixmap);

void* Malloc(fz_context* context, size_t size) {
  if (size > kMaxEdgeBytes && !Watchdog::AllowsPixmap(size / kMaxBytesPerPixel))
    MuThrow(context, MuFault::kMemory, "An image is too large");
  return mu::fz_malloc.own(context, size);
}

const MuInstall kMalloc(mu::fz_malloc, Malloc);

void* Realloc(fz_context* context, void* block, size_t size) {
  if (size > kMaxEdgeBytes && Watchdog::IsPlaying())
    MuThrow(context, MuFault::kMemory, "A path is too complex");
  return mu::fz_realloc.own(context, block, size);
}

const MuInstall kRealloc(mu::fz_realloc, Realloc);

}  // namespace
}  // namespace corvex
