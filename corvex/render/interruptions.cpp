// A single mark can keep MuPDF busy for hours: a path of a million edges, a fine mesh, a pattern whose
// cells overlap. The linker sends the steps of those loops here (WRAPPED in CMakeLists.txt), where they
// give up once the watchdog says so, and where what they allocate is bounded.
#include <cstring>

#include "base/mupdf.h"
#include "render/watchdog.h"

// MuPDF 1.21 keeps these to itself.
static_assert(FZ_VERSION_MAJOR == 1 && FZ_VERSION_MINOR == 21, "Check the signatures below");
extern "C" {
using SolidPainter = void(uint8_t*, int, int, const uint8_t*, int, const fz_overprint*);
using ColorPainter = void(uint8_t*, const uint8_t*, int, int, const uint8_t*, int, const fz_overprint*);
using SpanPainter = void(uint8_t*, int, const uint8_t*, int, int, int, int, const fz_overprint*);
SolidPainter* __real_fz_get_solid_color_painter(int, const uint8_t*, int, const fz_overprint*);
ColorPainter* __real_fz_get_span_color_painter(int, int, const uint8_t*, const fz_overprint*);
SpanPainter* __real_fz_get_span_painter(int, int, int, int, const fz_overprint*);
void __real_fz_convert_rasterizer(fz_context*, void*, int, fz_pixmap*, uint8_t*, fz_overprint*);
void __real_fz_paint_pixmap_with_bbox(fz_pixmap*, const fz_pixmap*, int, fz_irect);

decltype(fz_malloc) __real_fz_malloc;
decltype(fz_new_pixmap_with_bbox) __real_fz_new_pixmap_with_bbox;
decltype(fz_process_shade) __real_fz_process_shade;
decltype(fz_read) __real_fz_read;
decltype(fz_realloc) __real_fz_realloc;
}

namespace corvex {
namespace {

constexpr size_t kImageStep = 1 << 18;
constexpr size_t kCellCost = 64;
constexpr double kPixelsPerCostUnit = 4;
// Only the edges of a path grow like this; a line of dashes could otherwise take all memory.
constexpr size_t kMaxEdgeBytes = 128 << 20;

// Lets an image of a gibibyte be decoded, and a group have a channel for each of many inks.
constexpr size_t kMaxBytesPerPixel = 16;

thread_local bool t_fillingPath = false;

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
  static ColorPainter* const blend = __real_fz_get_span_color_painter(n, alpha, color, overprint);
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

// Looks at the watchdog before each triangle of a shading.
struct WatchedMesh {
  static void Prepare(fz_context* context, void* self, fz_vertex* vertex, const float* color) {
    const auto& mesh = *static_cast<WatchedMesh*>(self);
    if (mesh.prepare) mesh.prepare(context, mesh.data, vertex, color);
  }

  static void Process(fz_context* context, void* self, fz_vertex* a, fz_vertex* b, fz_vertex* c) {
    const auto& mesh = *static_cast<WatchedMesh*>(self);
    Watchdog::Interrupt();
    if (mesh.process) mesh.process(context, mesh.data, a, b, c);
  }

  fz_shade_prepare_fn* prepare;
  fz_shade_process_fn* process;
  void* data;
};

}  // namespace

extern "C" {

void __wrap_fz_convert_rasterizer(fz_context* context, void* edges, int even_odd, fz_pixmap* pixmap,
                                  uint8_t* color, fz_overprint* overprint) {
  static const corvex::MuHook hook(__func__);
  t_fillingPath = true;
  fz_try(context) {
    __real_fz_convert_rasterizer(context, edges, even_odd, pixmap, color, overprint);
  }
  fz_always(context) {
    t_fillingPath = false;
  }
  fz_catch(context) {
    fz_rethrow(context);
  }
}

SolidPainter* __wrap_fz_get_solid_color_painter(int n, const uint8_t* color, int alpha,
                                                const fz_overprint* overprint) {
  static const corvex::MuHook hook(__func__);
  return Watched(__real_fz_get_solid_color_painter(n, color, alpha, overprint));
}

ColorPainter* __wrap_fz_get_span_color_painter(int n, int alpha, const uint8_t* color,
                                               const fz_overprint* overprint) {
  static const corvex::MuHook hook(__func__);
  const bool opaque_rgba = t_fillingPath && n == 4 && alpha && color[3] == 255 && !overprint;
  return Watched(opaque_rgba ? PaintOpaqueRgba
                             : __real_fz_get_span_color_painter(n, alpha, color, overprint));
}

SpanPainter* __wrap_fz_get_span_painter(int alpha, int source_alpha, int n, int opacity,
                                        const fz_overprint* overprint) {
  static const corvex::MuHook hook(__func__);
  return Watched(__real_fz_get_span_painter(alpha, source_alpha, n, opacity, overprint));
}

// Each cell of a pattern is copied by this, also where it falls outside the area: the cells of a pattern
// whose cell is far larger than its step overlap by the million. Each copy is counted as reading a few
// bytes of content, and more for each pixel, so that the drawing stops in seconds.
void __wrap_fz_paint_pixmap_with_bbox(fz_pixmap* target, const fz_pixmap* source, int opacity,
                                      fz_irect area) {
  static const corvex::MuHook hook(__func__);
  const fz_irect painted =
      fz_intersect_irect(area, {source->x, source->y, source->x + source->w, source->y + source->h});
  const double pixels =
      fz_is_empty_irect(painted) ? 0.0 : 1.0 * fz_irect_width(painted) * fz_irect_height(painted);
  Watchdog::Interrupt(kCellCost + static_cast<size_t>(pixels / kPixelsPerCostUnit));
  __real_fz_paint_pixmap_with_bbox(target, source, opacity, area);
}

void __wrap_fz_process_shade(fz_context* context, fz_shade* shade, fz_matrix matrix, fz_rect area,
                             fz_shade_prepare_fn* prepare, fz_shade_process_fn* process, void* data) {
  static const corvex::MuHook hook(__func__);
  WatchedMesh mesh{prepare, process, data};
  __real_fz_process_shade(context, shade, matrix, area, WatchedMesh::Prepare, WatchedMesh::Process, &mesh);
}

// Images are decoded through this.
size_t __wrap_fz_read(fz_context* context, fz_stream* stream, unsigned char* data, size_t size) {
  static const corvex::MuHook hook(__func__);
  for (size_t done = 0;;) {
    const size_t count = __real_fz_read(context, stream, data + done, std::min(size - done, kImageStep));
    Watchdog::Interrupt();
    done += count;
    if (count < kImageStep) return done;
  }
}

fz_pixmap* __wrap_fz_new_pixmap_with_bbox(fz_context* context, fz_colorspace* space, fz_irect box,
                                          fz_separations* spots, int alpha) {
  static const corvex::MuHook hook(__func__);
  if (!Watchdog::AllowsPixmap(1.0 * fz_irect_width(box) * fz_irect_height(box)))
    fz_throw(context, FZ_ERROR_MEMORY, "A mark is too large");
  return __real_fz_new_pixmap_with_bbox(context, space, box, spots, alpha);
}

void* __wrap_fz_malloc(fz_context* context, size_t size) {
  static const corvex::MuHook hook(__func__);
  if (size > kMaxEdgeBytes && !Watchdog::AllowsPixmap(size / kMaxBytesPerPixel))
    fz_throw(context, FZ_ERROR_MEMORY, "An image is too large");
  return __real_fz_malloc(context, size);
}

void* __wrap_fz_realloc(fz_context* context, void* block, size_t size) {
  static const corvex::MuHook hook(__func__);
  if (size > kMaxEdgeBytes && Watchdog::IsPlaying())
    fz_throw(context, FZ_ERROR_MEMORY, "A path is too complex");
  return __real_fz_realloc(context, block, size);
}

}  // extern "C"
}  // namespace corvex
