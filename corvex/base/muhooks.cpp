/*
 * Stands between MuPDF, with libjpeg and jbig2dec beside it, and the code that calls them. The
 * linker's wrapping sends a call of a wrapped function to its __wrap_ twin here, and __real_ names
 * the library's own. Most twins hand their arguments to Forward, which runs the handler set in
 * corvex::mu or else the hook's own function; the events there are told of work, or alter one
 * choice, around the library's call. Others have behaviour of their own: allocation without a
 * lock, references left uncounted while a list plays, glyph caches, and the JBIG2 filter. MuPDF's
 * errors leave by longjmp, so state changed around a call is put back in fz_always.
 */
#include "base/muhooks.h"

#include "base/mudevice.h"
#include "base/muglyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <utility>

// It needs the fixed-width integers first.
#include <jbig2.h>

#include <ft2build.h>
#include FT_FREETYPE_H

// MuPDF 1.21 keeps these to itself, and the JBIG2 filter's globals below are its own too.
static_assert(FZ_VERSION_MAJOR == 1 && FZ_VERSION_MINOR == 21, "Check MuPDF's signatures in muhooks.*");
extern "C" {
// These names have C linkage, which carries no parameter types, so a signature that differed from
// MuPDF's would still link and then pass wrong arguments. The version check above is what guards
// the ones written out by hand.
corvex::MuSolidPainter* __real_fz_get_solid_color_painter(int, const uint8_t*, int, const fz_overprint*);
corvex::MuColorPainter* __real_fz_get_span_color_painter(int, int, const uint8_t*, const fz_overprint*);
corvex::MuSpanPainter* __real_fz_get_span_painter(int, int, int, int, const fz_overprint*);
void __real_fz_convert_rasterizer(fz_context*, void*, int, fz_pixmap*, uint8_t*, fz_overprint*);
void __real_fz_paint_pixmap_with_bbox(fz_pixmap*, const fz_pixmap*, int, fz_irect);

// The storable must stay the first member: the keep and drop functions below cast between a
// pointer to this struct and a pointer to it. The struct holds a reference of its own to the
// buffer.
struct fz_jbig2_globals {
  fz_storable storable;
  fz_buffer* data;
};

// With decltype the signature comes from the library's header, so a wrapper or hook that no longer
// agrees with it fails to compile. The declarations written out in full have no such check.
decltype(fz_calloc) __real_fz_calloc;
decltype(fz_malloc) __real_fz_malloc;
decltype(fz_realloc) __real_fz_realloc;
decltype(fz_read) __real_fz_read;
decltype(fz_outline_glyph) __real_fz_outline_glyph;
decltype(fz_open_faxd) __real_fz_open_faxd;
decltype(fz_open_predict) __real_fz_open_predict;
decltype(pdf_lex) __real_pdf_lex;
decltype(pdf_lex_no_string) __real_pdf_lex_no_string;
decltype(pdf_new_name) __real_pdf_new_name;
decltype(pdf_parse_dict) __real_pdf_parse_dict;
decltype(pdf_parse_ind_obj) __real_pdf_parse_ind_obj;
decltype(pdf_dict_put) __real_pdf_dict_put;
decltype(pdf_open_stream_number) __real_pdf_open_stream_number;
decltype(pdf_set_obj_parent) __real_pdf_set_obj_parent;
decltype(pdf_parse_stm_obj) __real_pdf_parse_stm_obj;
decltype(pdf_deep_copy_obj) __real_pdf_deep_copy_obj;
decltype(pdf_objcmp) __real_pdf_objcmp;
decltype(pdf_open_stream_with_offset) __real_pdf_open_stream_with_offset;
decltype(pdf_repair_obj_stms) __real_pdf_repair_obj_stms;
decltype(pdf_cache_object) __real_pdf_cache_object;
decltype(pdf_load_object) __real_pdf_load_object;
decltype(pdf_resolve_indirect) __real_pdf_resolve_indirect;
decltype(pdf_resolve_indirect_chain) __real_pdf_resolve_indirect_chain;
decltype(pdf_array_push) __real_pdf_array_push;
decltype(pdf_array_push_drop) __real_pdf_array_push_drop;
decltype(pdf_array_push_bool) __real_pdf_array_push_bool;
decltype(pdf_array_push_int) __real_pdf_array_push_int;
decltype(pdf_array_push_real) __real_pdf_array_push_real;
decltype(pdf_array_push_name) __real_pdf_array_push_name;
decltype(pdf_array_push_string) __real_pdf_array_push_string;
decltype(pdf_load_colorspace) __real_pdf_load_colorspace;
decltype(pdf_load_image) __real_pdf_load_image;
decltype(pdf_load_inline_image) __real_pdf_load_inline_image;
decltype(pdf_load_pattern) __real_pdf_load_pattern;
decltype(pdf_load_shading) __real_pdf_load_shading;
decltype(pdf_load_stream) __real_pdf_load_stream;
decltype(pdf_add_hmtx) __real_pdf_add_hmtx;
decltype(pdf_add_vmtx) __real_pdf_add_vmtx;
decltype(pdf_load_to_unicode) __real_pdf_load_to_unicode;
decltype(pdf_load_type3_font) __real_pdf_load_type3_font;
decltype(pdf_map_range_to_range) __real_pdf_map_range_to_range;
decltype(pdf_map_one_to_many) __real_pdf_map_one_to_many;
jpeg_error_mgr* __real_jpeg_std_error(jpeg_error_mgr* errors);
decltype(jbig2_ctx_new_imp) __real_jbig2_ctx_new_imp;
decltype(pdf_is_ocg_hidden) __real_pdf_is_ocg_hidden;
decltype(pdf_open_contents_stream) __real_pdf_open_contents_stream;
decltype(pdf_process_glyph) __real_pdf_process_glyph;
decltype(fz_show_glyph) __real_fz_show_glyph;
decltype(fz_run_display_list) __real_fz_run_display_list;
decltype(fz_new_pixmap_with_bbox) __real_fz_new_pixmap_with_bbox;
decltype(fz_process_shade) __real_fz_process_shade;
decltype(fz_clone_pixmap_area_with_different_seps) __real_fz_clone_pixmap_area_with_different_seps;
decltype(fz_get_pixmap_from_image) __real_fz_get_pixmap_from_image;
decltype(fz_convert_pixmap) __real_fz_convert_pixmap;
corvex::MuPaintImage __real_fz_paint_image;
corvex::MuPaintImageWithColor __real_fz_paint_image_with_color;
int __real_fz_reset_rasterizer(fz_context*, corvex::MuRasterizer*, fz_irect);
int __real_fz_flatten_fill_path(fz_context*, corvex::MuRasterizer*, const fz_path*, fz_matrix, float,
                                fz_irect, fz_irect*);
int __real_fz_flatten_stroke_path(fz_context*, corvex::MuRasterizer*, const fz_path*, const fz_stroke_state*,
                                  fz_matrix, float, float, fz_irect, fz_irect*);
fz_glyph* __real_fz_render_glyph(fz_context*, fz_font*, int, fz_matrix*, fz_colorspace*, const fz_irect*, int,
                                 int);
void __real_fz_drop_glyph(fz_context*, fz_glyph*);
void __real_fz_purge_glyph_cache(fz_context*);
fz_glyph* __real_fz_render_stroked_glyph(fz_context*, fz_font*, int, fz_matrix*, fz_matrix,
                                         const fz_stroke_state*, const fz_irect*, int);
// Not wrapped, hence no prefix: BeforeRasterizing calls MuPDF's function directly for the box that
// the edges cover.
fz_irect fz_bound_rasterizer(fz_context*, const corvex::MuRasterizer*);
decltype(fz_keep_path) __real_fz_keep_path;
decltype(fz_drop_path) __real_fz_drop_path;
decltype(fz_keep_stroke_state) __real_fz_keep_stroke_state;
decltype(fz_drop_stroke_state) __real_fz_drop_stroke_state;
decltype(fz_keep_colorspace) __real_fz_keep_colorspace;
decltype(fz_drop_colorspace) __real_fz_drop_colorspace;
}

namespace {

// MuPDF takes its allocator's lock around every allocation and free, for an allocator that is not
// thread-safe. Ours is the C library's, which is, and the threads that draw the bands of pages allocate all
// the time (edges, paths, glyphs), so they would take turns at that lock. The lock is left to MuPDF's own
// functions for when the C library runs out, and MuPDF must empty its store of caches under the lock to try
// again.
void* MallocUnlocked(fz_context* context, size_t size) {
  // No bytes give null, which is not an error to MuPDF. When the C library has none left, MuPDF's
  // own function tries again and throws if that fails too. Its blocks must come from the C library
  // as well, since __wrap_fz_free hands whatever it gets to std::free.
  if (size == 0) return nullptr;
  if (void* block = std::malloc(size)) return block;
  return __real_fz_malloc(context, size);
}

void* CallocUnlocked(fz_context* context, size_t count, size_t size) {
  if (count == 0 || size == 0) return nullptr;
  // Guards the product: with a 64-bit size_t and a size of 16, counts up to 2^60 - 1 pass, and one
  // more would wrap to 0 bytes. A count that is too large goes to MuPDF's function, as does one
  // that the C library cannot serve, so that the failure is reported in MuPDF's way.
  if (count <= SIZE_MAX / size) {
    if (void* block = std::calloc(count, size)) return block;
  }
  return __real_fz_calloc(context, count, size);
}

void* ReallocUnlocked(fz_context* context, void* block, size_t size) {
  // A size of zero is left to MuPDF, because what std::realloc does with it depends on the C
  // library. A std::realloc that fails leaves the old block as it was, so the same pointer can be
  // handed on for the second try.
  if (size != 0) {
    if (void* moved = std::realloc(block, size)) return moved;
  }
  return __real_fz_realloc(context, block, size);
}

// Whether MuPDF's player of a display list runs its own code on this thread, ahead of a DeviceSink.
thread_local bool t_inPlayer = false;

// A device's error ends its call by longjmp, which the player catches, and its own, if any, passes here.
void PlayList(fz_context* context, fz_display_list* list, fz_device* device, fz_matrix matrix, fz_rect area,
              fz_cookie* cookie) {
  // Kept because lists nest: a device may play another list while this one runs, and the outer
  // player must find its flag as it left it. Set before fz_try and not changed after, the value is
  // still good after a longjmp. A destructor could not do this work, as longjmp does not run it.
  const bool outer = t_inPlayer;
  // False for no device and for a device that is not a DeviceSink, even when this call is nested
  // in a player that has the flag set. References are then counted as usual until this list ends.
  t_inPlayer = device && corvex::DeviceSink::Of(device);
  fz_try(context) {
    __real_fz_run_display_list(context, list, device, matrix, area, cookie);
  }
  fz_always(context) {
    // Runs after an error too. Were the flag left set, later drops on this thread would do nothing
    // and what they should free would stay.
    t_inPlayer = outer;
  }
  fz_catch(context) {
    fz_rethrow(context);
  }
}

}  // namespace

// Constant, so that a handler installed while another file's static objects are made stays installed.
namespace corvex::mu {

// The value in braces is what Forward runs while no handler is set. For the allocations it is the
// unlocked function above rather than MuPDF's, so they avoid the lock without anyone installing a
// handler.
constinit MuHookOf<decltype(::fz_calloc)> fz_calloc{CallocUnlocked};
constinit MuHookOf<decltype(::fz_malloc)> fz_malloc{MallocUnlocked};
constinit MuHookOf<decltype(::fz_realloc)> fz_realloc{ReallocUnlocked};
constinit MuHookOf<decltype(::fz_read)> fz_read{__real_fz_read};
constinit MuHookOf<decltype(::fz_outline_glyph)> fz_outline_glyph{__real_fz_outline_glyph};
constinit MuHookOf<decltype(::fz_open_faxd)> fz_open_faxd{__real_fz_open_faxd};
constinit MuHookOf<decltype(::fz_open_predict)> fz_open_predict{__real_fz_open_predict};
constinit MuHookOf<decltype(::pdf_lex)> pdf_lex{__real_pdf_lex};
constinit MuHookOf<decltype(::pdf_lex_no_string)> pdf_lex_no_string{__real_pdf_lex_no_string};
constinit MuHookOf<decltype(::pdf_new_name)> pdf_new_name{__real_pdf_new_name};
constinit MuHookOf<decltype(::pdf_parse_dict)> pdf_parse_dict{__real_pdf_parse_dict};
constinit MuHookOf<decltype(::pdf_parse_ind_obj)> pdf_parse_ind_obj{__real_pdf_parse_ind_obj};
constinit MuHookOf<decltype(::pdf_dict_put)> pdf_dict_put{__real_pdf_dict_put};
constinit MuHookOf<decltype(::pdf_open_stream_number)> pdf_open_stream_number{__real_pdf_open_stream_number};
constinit MuHookOf<decltype(::pdf_set_obj_parent)> pdf_set_obj_parent{__real_pdf_set_obj_parent};
constinit MuHookOf<decltype(::pdf_parse_stm_obj)> pdf_parse_stm_obj{__real_pdf_parse_stm_obj};
constinit MuHookOf<decltype(::pdf_deep_copy_obj)> pdf_deep_copy_obj{__real_pdf_deep_copy_obj};
constinit MuHookOf<decltype(::pdf_objcmp)> pdf_objcmp{__real_pdf_objcmp};
constinit MuHookOf<decltype(::pdf_open_stream_with_offset)> pdf_open_stream_with_offset{
    __real_pdf_open_stream_with_offset};
constinit MuHookOf<decltype(::pdf_repair_obj_stms)> pdf_repair_obj_stms{__real_pdf_repair_obj_stms};
constinit MuHookOf<decltype(::pdf_cache_object)> pdf_cache_object{__real_pdf_cache_object};
constinit MuHookOf<decltype(::pdf_load_object)> pdf_load_object{__real_pdf_load_object};
constinit MuHookOf<decltype(::pdf_resolve_indirect)> pdf_resolve_indirect{__real_pdf_resolve_indirect};
constinit MuHookOf<decltype(::pdf_resolve_indirect_chain)> pdf_resolve_indirect_chain{
    __real_pdf_resolve_indirect_chain};
// One event for the seven ways to push onto an array. An event has no function of its own to fall
// back on, so its callers test the handler for null before they use it.
constinit MuEvent<void(fz_context*, pdf_obj*, pdf_obj*)> array_push;
constinit MuHookOf<decltype(::pdf_load_colorspace)> pdf_load_colorspace{__real_pdf_load_colorspace};
constinit MuHookOf<decltype(::pdf_load_image)> pdf_load_image{__real_pdf_load_image};
constinit MuHookOf<decltype(::pdf_load_inline_image)> pdf_load_inline_image{__real_pdf_load_inline_image};
constinit MuHookOf<decltype(::pdf_load_pattern)> pdf_load_pattern{__real_pdf_load_pattern};
constinit MuHookOf<decltype(::pdf_load_shading)> pdf_load_shading{__real_pdf_load_shading};
constinit MuHookOf<decltype(::pdf_load_stream)> pdf_load_stream{__real_pdf_load_stream};
constinit MuHookOf<decltype(::pdf_add_hmtx)> pdf_add_hmtx{__real_pdf_add_hmtx};
constinit MuHookOf<decltype(::pdf_add_vmtx)> pdf_add_vmtx{__real_pdf_add_vmtx};
constinit MuHookOf<decltype(::pdf_load_to_unicode)> pdf_load_to_unicode{__real_pdf_load_to_unicode};
constinit MuHookOf<decltype(::pdf_load_type3_font)> pdf_load_type3_font{__real_pdf_load_type3_font};
constinit MuHookOf<decltype(::pdf_map_range_to_range)> pdf_map_range_to_range{__real_pdf_map_range_to_range};
constinit MuHookOf<decltype(::pdf_map_one_to_many)> pdf_map_one_to_many{__real_pdf_map_one_to_many};
constinit MuHookOf<jpeg_error_mgr*(jpeg_error_mgr*)> jpeg_std_error{__real_jpeg_std_error};
// Two events with an answer. The first gives the allocator to use in place of the one passed. The
// second opens the decoding stream from the source, the bytes of the globals or null, and whether
// the image is embedded; without it no JBIG2 image can be opened.
constinit MuEvent<Jbig2Allocator*()> jbig2_allocator;
constinit MuEvent<fz_stream*(fz_context*, fz_stream*, fz_buffer*, bool)> open_jbig2;
constinit MuHookOf<decltype(::pdf_is_ocg_hidden)> pdf_is_ocg_hidden{__real_pdf_is_ocg_hidden};
constinit MuHookOf<decltype(::pdf_open_contents_stream)> pdf_open_contents_stream{
    __real_pdf_open_contents_stream};
constinit MuHookOf<decltype(::pdf_process_glyph)> pdf_process_glyph{__real_pdf_process_glyph};
constinit MuHookOf<decltype(::fz_show_glyph)> fz_show_glyph{__real_fz_show_glyph};
// A handler set here takes the place of PlayList, and with it of the flag that spares the counting
// of references, unless it calls the hook's own function.
constinit MuHookOf<decltype(::fz_run_display_list)> fz_run_display_list{PlayList};
constinit MuHookOf<decltype(::fz_new_pixmap_with_bbox)> fz_new_pixmap_with_bbox{
    __real_fz_new_pixmap_with_bbox};
constinit MuHookOf<decltype(::fz_process_shade)> fz_process_shade{__real_fz_process_shade};
constinit MuHookOf<decltype(::fz_clone_pixmap_area_with_different_seps)>
    fz_clone_pixmap_area_with_different_seps{__real_fz_clone_pixmap_area_with_different_seps};
constinit MuHookOf<decltype(::fz_get_pixmap_from_image)> fz_get_pixmap_from_image{
    __real_fz_get_pixmap_from_image};
constinit MuHookOf<decltype(::fz_convert_pixmap)> fz_convert_pixmap{__real_fz_convert_pixmap};
constinit MuHookOf<MuPaintImage> fz_paint_image{__real_fz_paint_image};
constinit MuHookOf<MuPaintImageWithColor> fz_paint_image_with_color{__real_fz_paint_image_with_color};
constinit MuHookOf<int(fz_context*, MuRasterizer*, fz_irect)> fz_reset_rasterizer{__real_fz_reset_rasterizer};
// This and the next are told true before a path's edges are turned into pixels and false
// afterwards, also when that throws. The calls come in pairs, so a handler may hold state for the
// thread between them.
constinit MuEvent<void(MuRasterizer*, bool)> paint_edges;
constinit MuEvent<void(bool)> fill_path;
// Told of work as plain numbers: pixels and edge steps before rasterizing, pixels before an image
// is painted, edges after a path was flattened, and pixels of a glyph once it is there. They are
// doubles, so that large products do not overflow.
constinit MuEvent<void(double, double)> rasterize;
constinit MuEvent<void(double)> paint_image;
constinit MuEvent<void(double)> flatten_path;
constinit MuEvent<void(double)> render_glyph;
// Asked before FreeType strokes a glyph, with its points, the reach of the stroke, the likely
// pixels and the most pixels. An answer of false leaves the glyph unstroked, and the caller gets
// null.
constinit MuEvent<bool(double, double, double, double)> stroke_glyph;
constinit MuEvent<void(double)> pattern_cell;
// The painter events get the painter that the library chose and answer the one to use, so a
// handler that has nothing better returns what it was given.
constinit MuEvent<MuSolidPainter*(MuSolidPainter*)> solid_color_painter;
constinit MuEvent<MuColorPainter*(MuColorPainter*, int, int, const uint8_t*, const fz_overprint*)>
    span_color_painter;
constinit MuEvent<MuSpanPainter*(MuSpanPainter*)> span_painter;

}  // namespace corvex::mu

namespace corvex {
namespace {

// The names of the hooks that had a handler when they were first called. With std::less<> a
// string_view is looked up without building a string, and the mutex is needed because wrappers are
// first reached on whichever thread gets there.
struct ReachedHooks {
  std::mutex mutex;
  std::set<std::string, std::less<>> functions;
};

ReachedHooks& Reached() {
  // Made at first use and not destroyed, so a wrapper that first runs while static objects are
  // made, or while the program exits, still finds it.
  static auto& reached = *new ReachedHooks;
  return reached;
}

}  // namespace

// Each wrapper holds its MuHook as a static local, so this runs once, at the first call of that
// wrapper, and later calls pay little more than a check. What counts is the handler at that
// moment: one set after the first call is run all the same, but its name is not recorded.
MuHook::MuHook(std::string_view function, bool handled) noexcept {
  if (!handled) return;
  ReachedHooks& reached = Reached();
  const std::lock_guard lock(reached.mutex);
  // The constructor is noexcept, so an exception that escaped from here would end the program in
  // the middle of a MuPDF call.
  try {
    reached.functions.emplace(function);
  } catch (const std::bad_alloc&) {
    // Only a test asks, and it then finds the hook missing.
  }
}

// The name is the one that __func__ gave, prefix included: ask for __wrap_fz_read, not fz_read.
// The JBIG2 opener is defined under its plain name and is recorded as fz_open_jbig2d.
bool MuHook::WasReached(std::string_view function) {
  ReachedHooks& reached = Reached();
  const std::lock_guard lock(reached.mutex);
  return reached.functions.contains(function);
}

// For code that runs inside the player but must count references, such as a sink that holds on to
// a path after its call returns. The flag is off while the object lives, so keeps and drops reach
// MuPDF.
MuOutsidePlayer::MuOutsidePlayer() noexcept : m_outer(std::exchange(t_inPlayer, false)) {}

MuOutsidePlayer::~MuOutsidePlayer() {
  // Puts back what was there rather than true, so these objects may nest and may be used where no
  // list is playing. The flag belongs to the thread, so the object must end on the thread that
  // made it.
  t_inPlayer = m_outer;
}

}  // namespace corvex

namespace {

using corvex::MuHook;
namespace mu = corvex::mu;

// Runs one of the two, not both: a handler that wants the library's behaviour has to call the
// hook's own function. If it called the wrapped name instead, it would land in the wrapper again
// and recurse without end. The arguments are pointers, numbers and small C structs, so passing
// them by value is cheap.
template <class Function, class... Arguments>
auto Forward(const corvex::MuHookOf<Function>& hook, Arguments... arguments) {
  return (hook.handler ? hook.handler : hook.own)(arguments...);
}

// MuPDF's list of edges (draw-edge.c), which it uses but at levels 9 and 10 of anti-aliasing.
struct MuEdge {
  // BeforeRasterizing reads h alone, the rows that the edge still has to cross. The other fields
  // must keep MuPDF's order and size all the same, because the list is walked in steps of this
  // struct: nine ints, 36 bytes where an int has four.
  int x, e, h, y;
  int adj_up, adj_down;
  int xmove;
  int xdir, ydir;
};
struct MuEdgeList {
  // First, so that a pointer to the rasterizer is also a pointer to the list around it. The cast
  // in BeforeRasterizing rests on that.
  corvex::MuRasterizer rasterizer;
  // Room for cap edges, of which the first len are in use; what lies behind them is not to be
  // read.
  int cap, len;
  MuEdge* edges;
};

// The pixels of `area` that fall on `pixmap`.
double PixelsOn(const fz_pixmap* pixmap, fz_irect area) {
  // Boxes leave out their right and bottom edges. A pixmap of 100 by 50 at the origin and an area
  // from (90, 40) to (120, 60) share the box from (90, 40) to (100, 50), which is 100 pixels.
  const fz_irect painted =
      fz_intersect_irect(area, {pixmap->x, pixmap->y, pixmap->x + pixmap->w, pixmap->y + pixmap->h});
  // The factor 1.0 makes the product a double. As ints, 50000 by 50000 would come to 2500000000
  // and overflow.
  return fz_is_empty_irect(painted) ? 0.0 : 1.0 * fz_irect_width(painted) * fz_irect_height(painted);
}

// An image fills the unit square under its matrix, and its upright box is what is counted. For a
// turned image that is more than is painted: a square at 45 degrees counts for about twice its own
// area. The scissor is read without a test, so it must not be null.
double PixelsOfImage(const fz_pixmap* target, const fz_irect* scissor, fz_matrix matrix) {
  return PixelsOn(target,
                  fz_intersect_irect(fz_irect_from_rect(fz_transform_rect(fz_unit_rect, matrix)), *scissor));
}

// Each edge is stepped down each row of samples that it crosses.
void BeforeRasterizing(fz_context* context, const corvex::MuRasterizer* rasterizer, const fz_pixmap* pixmap) {
  double steps = 0;
  // At these two levels the rasterizer has no MuEdgeList around it, and the cast would read
  // something else as the length and the pointer. The steps then stay 0 and the pixels alone are
  // told.
  if (const int bits = rasterizer->aa.bits; bits != 9 && bits != 10) {
    const auto* list = reinterpret_cast<const MuEdgeList*>(rasterizer);
    // A negative length would turn into a huge size for the span, hence the floor of 0. An edge
    // counts 1 for itself and 1 for each row it crosses: two edges with h of 16 and 0 make 17 + 1
    // = 18 steps.
    for (const MuEdge& edge : std::span(list->edges, std::max(list->len, 0)))
      steps += 1 + std::max(edge.h, 0);
  }
  // The handler is used untested here; __wrap_fz_convert_rasterizer calls this function only when
  // one is set.
  mu::rasterize.handler(PixelsOn(pixmap, fz_bound_rasterizer(context, rasterizer)), steps);
}

// How the rasterizer takes each edge of a flattened path (draw-imp.h), the fourth of its functions.
using MuInsertEdge = void(fz_context*, corvex::MuRasterizer*, float, float, float, float, int);
constexpr int kInsertEdge = 3;
// The rasterizer's own function, to which InsertCountedEdge passes each edge on. The signature has
// no room for data of ours, so the pointer travels beside it, one for each thread, as several
// threads may flatten paths at once.
thread_local MuInsertEdge* t_insertEdge = nullptr;
// Grows and is not reset. Flatten takes the difference of two readings: 40 before and 52 after
// mean 12 edges.
thread_local size_t t_edges = 0;

void InsertCountedEdge(fz_context* context, corvex::MuRasterizer* rasterizer, float x0, float y0, float x1,
                       float y1, int reverse) {
  ++t_edges;
  t_insertEdge(context, rasterizer, x0, y0, x1, y1, reverse);
}

// Flattens a path with `flatten`, and tells the handler how many edges that gave.
template <class Flattening>
int Flatten(fz_context* context, corvex::MuRasterizer* rasterizer, const Flattening& flatten) {
  // With nobody to tell, the rasterizer's functions are left as they are and counting costs
  // nothing.
  if (!mu::flatten_path.handler) return flatten();
  auto& insert = rasterizer->fns.functions[kInsertEdge];
  // Must come before the entry is replaced below, as it reads MuPDF's function from there. The
  // former pointer is saved so that a flattening that runs inside another one hands it back.
  MuInsertEdge* const outer = std::exchange(t_insertEdge, reinterpret_cast<MuInsertEdge*>(insert));
  const size_t before = t_edges;
  insert = reinterpret_cast<void (*)()>(InsertCountedEdge);
  // Changed inside fz_try, where a longjmp would leave its value undefined. That does no harm,
  // since after an error fz_catch throws on and the value is not read.
  int empty = 1;
  fz_try(context) {
    empty = flatten();
  }
  fz_always(context) {
    // Two things go back at once: the rasterizer gets its own function, and the thread the pointer
    // that was there before. This has to happen after an error too, or the next use of the
    // rasterizer would go through InsertCountedEdge with a pointer that is no longer meant for it.
    insert = reinterpret_cast<void (*)()>(std::exchange(t_insertEdge, outer));
  }
  fz_catch(context) {
    fz_rethrow(context);
  }
  // Told when everything is back in place, so a handler that throws leaves nothing to undo. A
  // flattening that failed is not told.
  mu::flatten_path.handler(static_cast<double>(t_edges - before));
  return empty;
}

// Tells the handler of a glyph that was drawn, which gives it up if the handler throws.
fz_glyph* Rendered(fz_context* context, fz_glyph* glyph) {
  // Owns the glyph from here on and passes it to the caller when all goes well. A null glyph is
  // told as well, as 0 pixels.
  if (!mu::render_glyph.handler) return glyph;
  const double pixels = glyph ? 1.0 * fz_glyph_width(context, glyph) * fz_glyph_height(context, glyph) : 0.0;
  fz_try(context) {
    mu::render_glyph.handler(pixels);
  }
  fz_catch(context) {
    // This goes through __wrap_fz_drop_glyph, so a glyph lent by the thread's cache returns there
    // and another is dropped by MuPDF.
    fz_drop_glyph(context, glyph);
    fz_rethrow(context);
  }
  return glyph;
}

// What FreeType will do to stroke `glyph` of a font of its own into a bitmap, as MuPDF asks it to: the points
// of its outline, how far the stroke reaches beyond them in pixels, and the pixels of the bitmap.
struct StrokeWork {
  // The first three are the estimate for an ordinary glyph; the two below are the bounds for long
  // miters.
  double points = 0, reach = 0, pixels = 0;
  // As far as the stroke may reach, and the bitmap may be then.
  double farthest = 0, most_pixels = 0;
};

// Needs a font with a FreeType face, which the caller has checked. Nothing is drawn: the outline
// is loaded for its number of points and the rest is arithmetic on the glyph's box.
StrokeWork StrokeWorkOf(fz_context* context, fz_font* font, int glyph, fz_matrix placed, fz_matrix matrix,
                        const fz_stroke_state& stroke) {
  StrokeWork work;
  auto* const face = static_cast<FT_Face>(fz_font_ft_face(context, font));
  // Threads share the face, and loading a glyph overwrites its one slot, so the points must be
  // read before the lock is let go. Nothing in between may throw, since a longjmp would leave the
  // lock held.
  fz_lock(context, FZ_LOCK_FREETYPE);
  // FreeType answers 0 for success. A glyph that fails to load, or is no outline, keeps 0 points.
  // The number of points does not depend on the size, so the outline is loaded unscaled.
  if (!FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) &&
      face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
    work.points = face->glyph->outline.n_points;
  fz_unlock(context, FZ_LOCK_FREETYPE);
  // A miter may reach its limit times half the width from the point that it joins, where FreeType bevels it;
  // the bitmap of most glyphs reaches little further than half the width.
  const double half = std::abs(stroke.linewidth * fz_matrix_expansion(matrix)) / 2;
  const bool mitered = stroke.linejoin == FZ_LINEJOIN_MITER || stroke.linejoin == FZ_LINEJOIN_MITER_XPS;
  // The 1 is a margin of a pixel on each side. A line width of 2 under a matrix that enlarges 3
  // times gives a half of 3 and a reach of 4. With a miter limit of 10 the farthest is 3 * 10 + 1
  // = 31, and with round joins 3 * 1.5 + 1 = 5.5.
  work.reach = half + 1;
  work.farthest = half * (mitered ? std::max(1.5f, stroke.miterlimit) : 1.5) + 1;
  // An empty box is one the other way round; one that is not a number makes a bitmap too large.
  const fz_rect box = fz_bound_glyph(context, font, glyph, placed);
  const double width = std::max(0.0f, box.x1 - box.x0), height = std::max(0.0f, box.y1 - box.y0);
  // Tested apart, because std::max(0.0f, x) answers 0 when x is not a number, and such a box would
  // pass for an empty one. The infinite count exceeds whatever limit a handler compares it with.
  const bool unknown = std::isnan(box.x1 - box.x0) || std::isnan(box.y1 - box.y0);
  // The reach is added on both sides. With a reach of 4 and a farthest of 31, a box of 10 by 20
  // gives 18 * 28 = 504 pixels, and at most 72 * 82 = 5904.
  work.pixels = unknown ? HUGE_VAL : (width + 2 * work.reach) * (height + 2 * work.reach);
  work.most_pixels = unknown ? HUGE_VAL : (width + 2 * work.farthest) * (height + 2 * work.farthest);
  return work;
}

// Comes before the push, so that a handler that throws leaves the array as it was. Only
// pdf_array_push_drop passes its value along: that call takes over the caller's reference, so a
// handler that ends it must see to the value.
void BeforePush(fz_context* context, pdf_obj* array, pdf_obj* pushed = nullptr) {
  if (mu::array_push.handler) mu::array_push.handler(context, array, pushed);
}

}  // namespace

extern "C" {

// The pattern for a plain wrapper: a static MuHook that records the name, then Forward. To wrap
// another function takes its __real_ declaration, a hook in corvex::mu, a wrapper like this one
// and the linker's option for the name.
void* __wrap_fz_calloc(fz_context* context, size_t count, size_t size) {
  static const MuHook hook(__func__, mu::fz_calloc.handler);
  return Forward(mu::fz_calloc, context, count, size);
}

void* __wrap_fz_malloc(fz_context* context, size_t size) {
  static const MuHook hook(__func__, mu::fz_malloc.handler);
  return Forward(mu::fz_malloc, context, size);
}

void* __wrap_fz_realloc(fz_context* context, void* block, size_t size) {
  static const MuHook hook(__func__, mu::fz_realloc.handler);
  return Forward(mu::fz_realloc, context, block, size);
}

// As the allocations above.
void __wrap_fz_free(fz_context*, void* block) {
  // There is no handler to test, so the hook counts as handled whenever the function is called.
  // The same holds for the other wrappers that pass true.
  static const MuHook hook(__func__, true);
  // Null is fine here. A context made with an allocator other than the C library's would not work
  // with this, as its own free function is not asked.
  std::free(block);
}

fz_path* __wrap_fz_outline_glyph(fz_context* context, fz_font* font, int glyph, fz_matrix matrix) {
  static const MuHook hook(__func__, mu::fz_outline_glyph.handler);
  return Forward(mu::fz_outline_glyph, context, font, glyph, matrix);
}

size_t __wrap_fz_read(fz_context* context, fz_stream* stream, unsigned char* data, size_t size) {
  static const MuHook hook(__func__, mu::fz_read.handler);
  return Forward(mu::fz_read, context, stream, data, size);
}

fz_stream* __wrap_fz_open_faxd(fz_context* context, fz_stream* chain, int k, int end_of_line,
                               int encoded_byte_align, int columns, int rows, int end_of_block,
                               int black_is_1) {
  static const MuHook hook(__func__, mu::fz_open_faxd.handler);
  return Forward(mu::fz_open_faxd, context, chain, k, end_of_line, encoded_byte_align, columns, rows,
                 end_of_block, black_is_1);
}

fz_stream* __wrap_fz_open_predict(fz_context* context, fz_stream* chain, int predictor, int columns,
                                  int colors, int bits) {
  static const MuHook hook(__func__, mu::fz_open_predict.handler);
  return Forward(mu::fz_open_predict, context, chain, predictor, columns, colors, bits);
}

pdf_token __wrap_pdf_lex(fz_context* context, fz_stream* stream, pdf_lexbuf* token) {
  static const MuHook hook(__func__, mu::pdf_lex.handler);
  return Forward(mu::pdf_lex, context, stream, token);
}

pdf_token __wrap_pdf_lex_no_string(fz_context* context, fz_stream* stream, pdf_lexbuf* token) {
  static const MuHook hook(__func__, mu::pdf_lex_no_string.handler);
  return Forward(mu::pdf_lex_no_string, context, stream, token);
}

pdf_obj* __wrap_pdf_new_name(fz_context* context, const char* text) {
  static const MuHook hook(__func__, mu::pdf_new_name.handler);
  return Forward(mu::pdf_new_name, context, text);
}

pdf_obj* __wrap_pdf_parse_dict(fz_context* context, pdf_document* document, fz_stream* file,
                               pdf_lexbuf* buffer) {
  static const MuHook hook(__func__, mu::pdf_parse_dict.handler);
  return Forward(mu::pdf_parse_dict, context, document, file, buffer);
}

void __wrap_pdf_dict_put(fz_context* context, pdf_obj* dict, pdf_obj* key, pdf_obj* value) {
  static const MuHook hook(__func__, mu::pdf_dict_put.handler);
  Forward(mu::pdf_dict_put, context, dict, key, value);
}

fz_stream* __wrap_pdf_open_stream_number(fz_context* context, pdf_document* document, int number) {
  static const MuHook hook(__func__, mu::pdf_open_stream_number.handler);
  return Forward(mu::pdf_open_stream_number, context, document, number);
}

void __wrap_pdf_set_obj_parent(fz_context* context, pdf_obj* value, int number) {
  static const MuHook hook(__func__, mu::pdf_set_obj_parent.handler);
  Forward(mu::pdf_set_obj_parent, context, value, number);
}

pdf_obj* __wrap_pdf_parse_ind_obj(fz_context* context, pdf_document* document, fz_stream* file, int* number,
                                  int* generation, int64_t* stream_offset, int* try_repair) {
  static const MuHook hook(__func__, mu::pdf_parse_ind_obj.handler);
  return Forward(mu::pdf_parse_ind_obj, context, document, file, number, generation, stream_offset,
                 try_repair);
}

pdf_obj* __wrap_pdf_parse_stm_obj(fz_context* context, pdf_document* document, fz_stream* file,
                                  pdf_lexbuf* buffer) {
  static const MuHook hook(__func__, mu::pdf_parse_stm_obj.handler);
  return Forward(mu::pdf_parse_stm_obj, context, document, file, buffer);
}

pdf_obj* __wrap_pdf_deep_copy_obj(fz_context* context, pdf_obj* value) {
  static const MuHook hook(__func__, mu::pdf_deep_copy_obj.handler);
  return Forward(mu::pdf_deep_copy_obj, context, value);
}

int __wrap_pdf_objcmp(fz_context* context, pdf_obj* a, pdf_obj* b) {
  static const MuHook hook(__func__, mu::pdf_objcmp.handler);
  return Forward(mu::pdf_objcmp, context, a, b);
}

fz_stream* __wrap_pdf_open_stream_with_offset(fz_context* context, pdf_document* document, int number,
                                              pdf_obj* dict, int64_t offset) {
  static const MuHook hook(__func__, mu::pdf_open_stream_with_offset.handler);
  return Forward(mu::pdf_open_stream_with_offset, context, document, number, dict, offset);
}

void __wrap_pdf_repair_obj_stms(fz_context* context, pdf_document* document) {
  static const MuHook hook(__func__, mu::pdf_repair_obj_stms.handler);
  Forward(mu::pdf_repair_obj_stms, context, document);
}

pdf_xref_entry* __wrap_pdf_cache_object(fz_context* context, pdf_document* document, int number) {
  static const MuHook hook(__func__, mu::pdf_cache_object.handler);
  return Forward(mu::pdf_cache_object, context, document, number);
}

pdf_obj* __wrap_pdf_load_object(fz_context* context, pdf_document* document, int number) {
  static const MuHook hook(__func__, mu::pdf_load_object.handler);
  return Forward(mu::pdf_load_object, context, document, number);
}

pdf_obj* __wrap_pdf_resolve_indirect(fz_context* context, pdf_obj* reference) {
  static const MuHook hook(__func__, mu::pdf_resolve_indirect.handler);
  return Forward(mu::pdf_resolve_indirect, context, reference);
}

pdf_obj* __wrap_pdf_resolve_indirect_chain(fz_context* context, pdf_obj* reference) {
  static const MuHook hook(__func__, mu::pdf_resolve_indirect_chain.handler);
  return Forward(mu::pdf_resolve_indirect_chain, context, reference);
}

void __wrap_pdf_array_push(fz_context* context, pdf_obj* array, pdf_obj* value) {
  static const MuHook hook(__func__, mu::array_push.handler);
  // The value is not shown to the handler, since the caller still holds its reference and drops it
  // whatever happens. The pushes of numbers, names and strings below have no object yet at this
  // point.
  BeforePush(context, array);
  __real_pdf_array_push(context, array, value);
}

void __wrap_pdf_array_push_drop(fz_context* context, pdf_obj* array, pdf_obj* value) {
  static const MuHook hook(__func__, mu::array_push.handler);
  BeforePush(context, array, value);
  __real_pdf_array_push_drop(context, array, value);
}

void __wrap_pdf_array_push_bool(fz_context* context, pdf_obj* array, int value) {
  static const MuHook hook(__func__, mu::array_push.handler);
  BeforePush(context, array);
  __real_pdf_array_push_bool(context, array, value);
}

void __wrap_pdf_array_push_int(fz_context* context, pdf_obj* array, int64_t value) {
  static const MuHook hook(__func__, mu::array_push.handler);
  BeforePush(context, array);
  __real_pdf_array_push_int(context, array, value);
}

void __wrap_pdf_array_push_real(fz_context* context, pdf_obj* array, double value) {
  static const MuHook hook(__func__, mu::array_push.handler);
  BeforePush(context, array);
  __real_pdf_array_push_real(context, array, value);
}

void __wrap_pdf_array_push_name(fz_context* context, pdf_obj* array, const char* value) {
  static const MuHook hook(__func__, mu::array_push.handler);
  BeforePush(context, array);
  __real_pdf_array_push_name(context, array, value);
}

void __wrap_pdf_array_push_string(fz_context* context, pdf_obj* array, const char* value, size_t size) {
  static const MuHook hook(__func__, mu::array_push.handler);
  BeforePush(context, array);
  __real_pdf_array_push_string(context, array, value, size);
}

fz_colorspace* __wrap_pdf_load_colorspace(fz_context* context, pdf_obj* space) {
  static const MuHook hook(__func__, mu::pdf_load_colorspace.handler);
  return Forward(mu::pdf_load_colorspace, context, space);
}

fz_image* __wrap_pdf_load_image(fz_context* context, pdf_document* document, pdf_obj* image) {
  static const MuHook hook(__func__, mu::pdf_load_image.handler);
  return Forward(mu::pdf_load_image, context, document, image);
}

fz_image* __wrap_pdf_load_inline_image(fz_context* context, pdf_document* document, pdf_obj* resources,
                                       pdf_obj* dict, fz_stream* file) {
  static const MuHook hook(__func__, mu::pdf_load_inline_image.handler);
  return Forward(mu::pdf_load_inline_image, context, document, resources, dict, file);
}

pdf_pattern* __wrap_pdf_load_pattern(fz_context* context, pdf_document* document, pdf_obj* pattern) {
  static const MuHook hook(__func__, mu::pdf_load_pattern.handler);
  return Forward(mu::pdf_load_pattern, context, document, pattern);
}

fz_shade* __wrap_pdf_load_shading(fz_context* context, pdf_document* document, pdf_obj* shading) {
  static const MuHook hook(__func__, mu::pdf_load_shading.handler);
  return Forward(mu::pdf_load_shading, context, document, shading);
}

void __wrap_pdf_add_hmtx(fz_context* context, pdf_font_desc* font, int low, int high, int width) {
  static const MuHook hook(__func__, mu::pdf_add_hmtx.handler);
  Forward(mu::pdf_add_hmtx, context, font, low, high, width);
}

void __wrap_pdf_map_range_to_range(fz_context* context, pdf_cmap* cmap, unsigned int low, unsigned int high,
                                   int out) {
  static const MuHook hook(__func__, mu::pdf_map_range_to_range.handler);
  Forward(mu::pdf_map_range_to_range, context, cmap, low, high, out);
}

void __wrap_pdf_map_one_to_many(fz_context* context, pdf_cmap* cmap, unsigned int low, int* values,
                                size_t len) {
  static const MuHook hook(__func__, mu::pdf_map_one_to_many.handler);
  Forward(mu::pdf_map_one_to_many, context, cmap, low, values, len);
}

void __wrap_pdf_add_vmtx(fz_context* context, pdf_font_desc* font, int low, int high, int x, int y, int w) {
  static const MuHook hook(__func__, mu::pdf_add_vmtx.handler);
  Forward(mu::pdf_add_vmtx, context, font, low, high, x, y, w);
}

fz_buffer* __wrap_pdf_load_stream(fz_context* context, pdf_obj* stream) {
  static const MuHook hook(__func__, mu::pdf_load_stream.handler);
  return Forward(mu::pdf_load_stream, context, stream);
}

void __wrap_pdf_load_to_unicode(fz_context* context, pdf_document* document, pdf_font_desc* font,
                                const char** names, char* collection, pdf_obj* map) {
  static const MuHook hook(__func__, mu::pdf_load_to_unicode.handler);
  Forward(mu::pdf_load_to_unicode, context, document, font, names, collection, map);
}

pdf_font_desc* __wrap_pdf_load_type3_font(fz_context* context, pdf_document* document, pdf_obj* resources,
                                          pdf_obj* dict) {
  static const MuHook hook(__func__, mu::pdf_load_type3_font.handler);
  return Forward(mu::pdf_load_type3_font, context, document, resources, dict);
}

jpeg_error_mgr* __wrap_jpeg_std_error(jpeg_error_mgr* errors) {
  static const MuHook hook(__func__, mu::jpeg_std_error.handler);
  return Forward(mu::jpeg_std_error, errors);
}

Jbig2Ctx* __wrap_jbig2_ctx_new_imp(Jbig2Allocator* allocator, Jbig2Options options, Jbig2GlobalCtx* globals,
                                   Jbig2ErrorCallback report, void* data, int major, int minor) {
  static const MuHook hook(__func__, mu::jbig2_allocator.handler);
  // The allocator that MuPDF passed is put aside when a handler is set, and the handler is asked
  // anew for each context. The version numbers go through unchanged, so that the library can still
  // compare them with its own.
  if (mu::jbig2_allocator.handler) allocator = mu::jbig2_allocator.handler();
  return __real_jbig2_ctx_new_imp(allocator, options, globals, report, data, major, minor);
}

int __wrap_pdf_is_ocg_hidden(fz_context* context, pdf_document* document, pdf_obj* resources,
                             const char* usage, pdf_obj* layer) {
  static const MuHook hook(__func__, mu::pdf_is_ocg_hidden.handler);
  return Forward(mu::pdf_is_ocg_hidden, context, document, resources, usage, layer);
}

fz_stream* __wrap_pdf_open_contents_stream(fz_context* context, pdf_document* document, pdf_obj* contents) {
  static const MuHook hook(__func__, mu::pdf_open_contents_stream.handler);
  return Forward(mu::pdf_open_contents_stream, context, document, contents);
}

void __wrap_pdf_process_glyph(fz_context* context, pdf_processor* processor, pdf_document* document,
                              pdf_obj* resources, fz_buffer* glyph) {
  static const MuHook hook(__func__, mu::pdf_process_glyph.handler);
  Forward(mu::pdf_process_glyph, context, processor, document, resources, glyph);
}

void __wrap_fz_show_glyph(fz_context* context, fz_text* text, fz_font* font, fz_matrix matrix, int glyph,
                          int unicode, int wmode, int bidi_level, fz_bidi_direction direction,
                          fz_text_language language) {
  static const MuHook hook(__func__, mu::fz_show_glyph.handler);
  Forward(mu::fz_show_glyph, context, text, font, matrix, glyph, unicode, wmode, bidi_level, direction,
          language);
}

void __wrap_fz_run_display_list(fz_context* context, fz_display_list* list, fz_device* device,
                                fz_matrix matrix, fz_rect area, fz_cookie* cookie) {
  static const MuHook hook(__func__, mu::fz_run_display_list.handler);
  Forward(mu::fz_run_display_list, context, list, device, matrix, area, cookie);
}

fz_path* __wrap_fz_keep_path(fz_context* context, const fz_path* path) {
  static const MuHook hook(__func__, true);
  // Gives the same pointer with its count untouched, which is sound while someone else, such as
  // the list, holds a reference until the call is over. A keep made in the player must have its
  // drop there too.
  return t_inPlayer ? const_cast<fz_path*>(path) : __real_fz_keep_path(context, path);
}

void __wrap_fz_drop_path(fz_context* context, const fz_path* path) {
  static const MuHook hook(__func__, true);
  // Skips exactly what the keep above skipped. With a count of 1 held by the list, a keep and a
  // drop in the player leave it at 1; a keep in the player with its drop outside would take it to
  // 0 and free the path under the list. MuOutsidePlayer is for references that outlive the call.
  if (!t_inPlayer) __real_fz_drop_path(context, path);
}

fz_stroke_state* __wrap_fz_keep_stroke_state(fz_context* context, const fz_stroke_state* stroke) {
  static const MuHook hook(__func__, true);
  return t_inPlayer ? const_cast<fz_stroke_state*>(stroke) : __real_fz_keep_stroke_state(context, stroke);
}

void __wrap_fz_drop_stroke_state(fz_context* context, const fz_stroke_state* stroke) {
  static const MuHook hook(__func__, true);
  if (!t_inPlayer) __real_fz_drop_stroke_state(context, stroke);
}

fz_colorspace* __wrap_fz_keep_colorspace(fz_context* context, fz_colorspace* space) {
  static const MuHook hook(__func__, true);
  // The flag is the thread's own, so a thread outside the player counts its references to the same
  // colour space as usual.
  return t_inPlayer ? space : __real_fz_keep_colorspace(context, space);
}

void __wrap_fz_drop_colorspace(fz_context* context, fz_colorspace* space) {
  static const MuHook hook(__func__, true);
  if (!t_inPlayer) __real_fz_drop_colorspace(context, space);
}

fz_pixmap* __wrap_fz_new_pixmap_with_bbox(fz_context* context, fz_colorspace* space, fz_irect box,
                                          fz_separations* spots, int alpha) {
  static const MuHook hook(__func__, mu::fz_new_pixmap_with_bbox.handler);
  return Forward(mu::fz_new_pixmap_with_bbox, context, space, box, spots, alpha);
}

void __wrap_fz_process_shade(fz_context* context, fz_shade* shade, fz_matrix matrix, fz_rect area,
                             fz_shade_prepare_fn* prepare, fz_shade_process_fn* process, void* data) {
  static const MuHook hook(__func__, mu::fz_process_shade.handler);
  Forward(mu::fz_process_shade, context, shade, matrix, area, prepare, process, data);
}

fz_pixmap* __wrap_fz_clone_pixmap_area_with_different_seps(fz_context* context, fz_pixmap* pixmap,
                                                           const fz_irect* area, fz_colorspace* space,
                                                           fz_separations* seps, fz_color_params params,
                                                           fz_default_colorspaces* defaults) {
  static const MuHook hook(__func__, mu::fz_clone_pixmap_area_with_different_seps.handler);
  return Forward(mu::fz_clone_pixmap_area_with_different_seps, context, pixmap, area, space, seps, params,
                 defaults);
}

fz_pixmap* __wrap_fz_get_pixmap_from_image(fz_context* context, fz_image* image, const fz_irect* subarea,
                                           fz_matrix* matrix, int* width, int* height) {
  static const MuHook hook(__func__, mu::fz_get_pixmap_from_image.handler);
  return Forward(mu::fz_get_pixmap_from_image, context, image, subarea, matrix, width, height);
}

fz_pixmap* __wrap_fz_convert_pixmap(fz_context* context, const fz_pixmap* pixmap, fz_colorspace* space,
                                    fz_colorspace* proof, fz_default_colorspaces* defaults,
                                    fz_color_params params, int keep_alpha) {
  static const MuHook hook(__func__, mu::fz_convert_pixmap.handler);
  return Forward(mu::fz_convert_pixmap, context, pixmap, space, proof, defaults, params, keep_alpha);
}

void __wrap_fz_paint_image(fz_context* context, fz_pixmap* target, const fz_irect* scissor, fz_pixmap* shape,
                           fz_pixmap* group_alpha, fz_pixmap* image, fz_matrix matrix, int alpha,
                           int lerp_allowed, const fz_overprint* overprint) {
  static const MuHook hook(__func__, mu::fz_paint_image.handler);
  // Told before anything is painted, so a handler that throws leaves the target untouched. Both
  // image wrappers tell this event, while the hook's record looks at the paint hook alone.
  if (mu::paint_image.handler) mu::paint_image.handler(PixelsOfImage(target, scissor, matrix));
  Forward(mu::fz_paint_image, context, target, scissor, shape, group_alpha, image, matrix, alpha,
          lerp_allowed, overprint);
}

void __wrap_fz_paint_image_with_color(fz_context* context, fz_pixmap* target, const fz_irect* scissor,
                                      fz_pixmap* shape, fz_pixmap* group_alpha, fz_pixmap* image,
                                      fz_matrix matrix, const uint8_t* color, int lerp_allowed,
                                      const fz_overprint* overprint) {
  static const MuHook hook(__func__, mu::fz_paint_image_with_color.handler);
  if (mu::paint_image.handler) mu::paint_image.handler(PixelsOfImage(target, scissor, matrix));
  Forward(mu::fz_paint_image_with_color, context, target, scissor, shape, group_alpha, image, matrix, color,
          lerp_allowed, overprint);
}

int __wrap_fz_reset_rasterizer(fz_context* context, corvex::MuRasterizer* rasterizer, fz_irect clip) {
  static const MuHook hook(__func__, mu::fz_reset_rasterizer.handler);
  return Forward(mu::fz_reset_rasterizer, context, rasterizer, clip);
}

int __wrap_fz_flatten_fill_path(fz_context* context, corvex::MuRasterizer* rasterizer, const fz_path* path,
                                fz_matrix matrix, float flatness, fz_irect scissor, fz_irect* box) {
  static const MuHook hook(__func__, mu::flatten_path.handler);
  // The lambda borrows the arguments by reference, which is fine because Flatten has run it before
  // it returns. Filled and stroked paths report to the same event.
  return Flatten(context, rasterizer, [&] {
    return __real_fz_flatten_fill_path(context, rasterizer, path, matrix, flatness, scissor, box);
  });
}

int __wrap_fz_flatten_stroke_path(fz_context* context, corvex::MuRasterizer* rasterizer, const fz_path* path,
                                  const fz_stroke_state* stroke, fz_matrix matrix, float flatness,
                                  float line_width, fz_irect scissor, fz_irect* box) {
  static const MuHook hook(__func__, mu::flatten_path.handler);
  return Flatten(context, rasterizer, [&] {
    return __real_fz_flatten_stroke_path(context, rasterizer, path, stroke, matrix, flatness, line_width,
                                         scissor, box);
  });
}

fz_glyph* __wrap_fz_render_glyph(fz_context* context, fz_font* font, int glyph, fz_matrix* matrix,
                                 fz_colorspace* model, const fz_irect* scissor, int alpha, int aa) {
  static const MuHook hook(__func__, mu::render_glyph.handler);
  // The handler is told of a glyph from the thread's cache just as of one drawn afresh, so its
  // pixels count for each use. If rendering throws, nothing is told.
  return Rendered(context, corvex::MuThreadGlyph(context, font, glyph, matrix, model, scissor, alpha, aa,
                                                 __real_fz_render_glyph));
}

void __wrap_fz_drop_glyph(fz_context* context, fz_glyph* glyph) {
  static const MuHook hook(__func__, true);
  // A lent glyph took no reference from MuPDF, so dropping it there would take away one that
  // belongs to someone else.
  if (!corvex::MuGiveBackGlyph(glyph)) __real_fz_drop_glyph(context, glyph);
}

void __wrap_fz_purge_glyph_cache(fz_context* context) {
  static const MuHook hook(__func__, true);
  // MuPDF's cache has to go first. If a thread emptied its own before that, it could look a glyph
  // up again, get the old one from MuPDF's cache and keep it beyond the purge. The last call also
  // tells the listener, by when the stroked glyphs are gone.
  __real_fz_purge_glyph_cache(context);
  corvex::MuForgetStrokedGlyphs(context);
  corvex::MuForgetThreadGlyphs();
}

fz_glyph* __wrap_fz_render_stroked_glyph(fz_context* context, fz_font* font, int glyph, fz_matrix* placed,
                                         fz_matrix matrix, const fz_stroke_state* stroke,
                                         const fz_irect* scissor, int aa) {
  // Recorded only if both handlers are set at the first call, since this wrapper serves the two
  // events.
  static const MuHook hook(__func__, mu::render_glyph.handler && mu::stroke_glyph.handler);
  const auto own = [&] {
    return __real_fz_render_stroked_glyph(context, font, glyph, placed, matrix, stroke, scissor, aa);
  };
  // MuPDF strokes a dashed glyph as a path, and hands a Type 3 glyph to fz_render_glyph, as a mask.
  if (!fz_font_ft_face(context, font)) {
    // No colour model is passed, as the glyph is wanted as a mask here. Null means that the glyph
    // does not paint in colours of its own, and MuPDF's function then handles it.
    fz_glyph* const colored = corvex::MuColoredType3Glyph(context, font, glyph, placed, nullptr, scissor, aa);
    return Rendered(context, colored ? colored : own());
  }
  // Kept away from the shared glyphs, which are for lines without dashes.
  if (stroke->dash_len > 0) return Rendered(context, own());
  return Rendered(context,
                  corvex::MuSharedStrokedGlyph(context, font, glyph, placed, matrix, *stroke, aa, [&] {
                    // This runs only when the glyph has to be stroked, not when a shared one is
                    // found, so the handler is asked about real work while Rendered tells of each
                    // use. The work is measured before own() runs, because own() gets a pointer to
                    // the placed matrix and may change it.
                    if (mu::stroke_glyph.handler) {
                      const StrokeWork work = StrokeWorkOf(context, font, glyph, *placed, matrix, *stroke);
                      // The null takes the place of the glyph, and MuPDF then strokes the outline
                      // as a path, as it does for a dashed one.
                      if (!mu::stroke_glyph.handler(work.points, work.reach, work.pixels, work.most_pixels))
                        return static_cast<fz_glyph*>(nullptr);
                    }
                    return own();
                  }));
}

void __wrap_fz_convert_rasterizer(fz_context* context, void* edges, int even_odd, fz_pixmap* pixmap,
                                  uint8_t* color, fz_overprint* overprint) {
  static const MuHook hook(__func__, mu::fill_path.handler);
  // Both handlers are read once, so that the call with false goes to the function that got the
  // true, even if the handler is changed in between.
  void (*const filling)(bool) = mu::fill_path.handler;
  void (*const painting)(corvex::MuRasterizer*, bool) = mu::paint_edges.handler;
  auto* const rasterizer = static_cast<corvex::MuRasterizer*>(edges);
  // Comes before the pair is opened: a handler that throws over the amount of work leaves no true
  // without its false.
  if (mu::rasterize.handler) BeforeRasterizing(context, rasterizer, pixmap);
  if (painting) painting(rasterizer, true);
  if (filling) filling(true);
  fz_try(context) {
    __real_fz_convert_rasterizer(context, edges, even_odd, pixmap, color, overprint);
  }
  fz_always(context) {
    // Closed in the reverse order of opening, so the span of filling lies inside that of painting.
    if (filling) filling(false);
    if (painting) painting(rasterizer, false);
  }
  fz_catch(context) {
    fz_rethrow(context);
  }
}

void __wrap_fz_paint_pixmap_with_bbox(fz_pixmap* target, const fz_pixmap* source, int opacity,
                                      fz_irect area) {
  static const MuHook hook(__func__, mu::pattern_cell.handler);
  if (mu::pattern_cell.handler) {
    // The count is the part of the source that lies in the area; the target's own bounds are not
    // looked at. A source of 20 by 10 at (95, 0) and an area of 100 by 100 at the origin share 5
    // by 10, which is 50 pixels.
    const fz_irect painted =
        fz_intersect_irect(area, {source->x, source->y, source->x + source->w, source->y + source->h});
    mu::pattern_cell.handler(
        fz_is_empty_irect(painted) ? 0.0 : 1.0 * fz_irect_width(painted) * fz_irect_height(painted));
  }
  __real_fz_paint_pixmap_with_bbox(target, source, opacity, area);
}

// The painters are chosen once for each path or image, and not looked up again for each run of pixels.
corvex::MuSolidPainter* __wrap_fz_get_solid_color_painter(int n, const uint8_t* color, int alpha,
                                                          const fz_overprint* overprint) {
  static const MuHook hook(__func__, mu::solid_color_painter.handler);
  corvex::MuSolidPainter* const own = __real_fz_get_solid_color_painter(n, color, alpha, overprint);
  return mu::solid_color_painter.handler ? mu::solid_color_painter.handler(own) : own;
}

corvex::MuColorPainter* __wrap_fz_get_span_color_painter(int n, int alpha, const uint8_t* color,
                                                         const fz_overprint* overprint) {
  static const MuHook hook(__func__, mu::span_color_painter.handler);
  corvex::MuColorPainter* const own = __real_fz_get_span_color_painter(n, alpha, color, overprint);
  // This handler gets the arguments as well as the painter, so it can decide by the number of
  // components, the alpha, the colour or the overprint whether to put its own in place.
  return mu::span_color_painter.handler ? mu::span_color_painter.handler(own, n, alpha, color, overprint)
                                        : own;
}

// The order differs from the two above: the target's alpha comes first and n third. The four are
// ints, so the compiler would not notice a swap.
corvex::MuSpanPainter* __wrap_fz_get_span_painter(int alpha, int source_alpha, int n, int opacity,
                                                  const fz_overprint* overprint) {
  static const MuHook hook(__func__, mu::span_painter.handler);
  corvex::MuSpanPainter* const own = __real_fz_get_span_painter(alpha, source_alpha, n, opacity, overprint);
  return mu::span_painter.handler ? mu::span_painter.handler(own) : own;
}

// MuPDF's own JBIG2 filter is left out (REPLACED in CMakeLists.txt), and with it each of these.
fz_stream* fz_open_jbig2d(fz_context* context, fz_stream* source, fz_jbig2_globals* globals,
                          int is_embedded) {
  static const MuHook hook(__func__, mu::open_jbig2.handler);
  // Unlike the other hooks there is no own function to fall back on. MuThrow has to leave the
  // function here, since the line below calls the handler untested.
  if (!mu::open_jbig2.handler)
    corvex::MuThrow(context, corvex::MuFault::kGeneric, "JBIG2 images cannot be decoded");
  // An image without globals passes null. The buffer is borrowed from the globals, so a handler
  // whose stream needs it after this call has to keep a reference of its own.
  return mu::open_jbig2.handler(context, source, fz_jbig2_globals_data(context, globals), is_embedded != 0);
}

fz_jbig2_globals* fz_load_jbig2_globals(fz_context* context, fz_buffer* data) {
  // Throws when memory runs out, before a reference to the buffer is taken, so nothing is left
  // over.
  auto* globals = fz_malloc_struct(context, fz_jbig2_globals);
  // Starts the count at 1, the caller's reference, and names the function that runs when the last
  // one is dropped.
  FZ_INIT_STORABLE(globals, 1, fz_drop_jbig2_globals_imp);
  globals->data = fz_keep_buffer(context, data);
  return globals;
}

fz_buffer* fz_jbig2_globals_data(fz_context*, fz_jbig2_globals* globals) {
  // Answers the pointer without a new reference: it is good as long as the globals are, and the
  // caller must not drop it.
  return globals ? globals->data : nullptr;
}

fz_jbig2_globals* fz_keep_jbig2_globals(fz_context* context, fz_jbig2_globals* globals) {
  return static_cast<fz_jbig2_globals*>(fz_keep_storable(context, reinterpret_cast<fz_storable*>(globals)));
}

void fz_drop_jbig2_globals(fz_context* context, fz_jbig2_globals* globals) {
  fz_drop_storable(context, reinterpret_cast<fz_storable*>(globals));
}

// Called through the storable when the count reaches 0. The buffer's reference goes first, as the
// pointer to it lies in the block that is freed next.
void fz_drop_jbig2_globals_imp(fz_context* context, fz_storable* storable) {
  fz_drop_buffer(context, reinterpret_cast<fz_jbig2_globals*>(storable)->data);
  fz_free(context, storable);
}

}  // extern "C"
