// Where the engine reaches into MuPDF's work. The linker sends MuPDF's calls of each function `f` listed as
// WRAPPED in CMakeLists.txt to `__wrap_f`, and leaves out MuPDF's own definition of each one listed as
// REPLACED. Those definitions all live in muhooks.cpp, the one place that knows their exact parameter lists,
// some of which MuPDF keeps to itself. Each notes its first call as a MuHook, and hands the call to the
// handler that a higher layer installs with a static MuInstall; without one it does what MuPDF does.
//
// The handler of one of MuPDF's public functions has that function's parameters (MuHookOf). Where the
// function is MuPDF's private one, or the handler needs less than it gets, the handler is of the engine's own
// kind, called at that point of MuPDF's work (MuEvent).
//
// Some calls are the boundary's own to handle: fz_render_glyph, fz_drop_glyph and fz_purge_glyph_cache pass
// through each thread's cache of glyphs (muglyphs.h) before the render_glyph event, and
// fz_render_stroked_glyph through the stroked glyphs that the threads share, before the stroke_glyph event.
//
// The keeps and drops of paths, lines and colour spaces are the boundary's own too, and so is MuPDF's own
// fz_run_display_list that a handler reaches: see MuOutsidePlayer.
//
// Beside each hook below is the file that installs its handler, which names the hooks that it handles at its
// top; scripts/check-layers.js keeps the two true.
#pragma once

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "base/mupdf.h"

struct jpeg_error_mgr;
typedef struct _Jbig2Allocator Jbig2Allocator;

namespace corvex {

// Each function that the linker calls in place of one of MuPDF's, and each that is defined in place of
// MuPDF's own, notes its first call as a static one of these, if its handler was installed by then. A MuPDF
// that calls past them, as a shared one does, or a handler that is missing, then shows in a test.
class MuHook {
 public:
  MuHook(std::string_view function, bool handled) noexcept;
  static bool WasReached(std::string_view function);
};

// MuPDF's player of a display list keeps the path, the line and the colour space of each mark that it passes
// and drops them at the next, each under the one lock of all threads, also for the marks outside the band
// that it plays: the threads that drew a page of 65,000 marks in bands spent most of their time waiting for
// each other. What it keeps is the list's, which outlives the playing, so while it plays into a DeviceSink
// its own keeps and drops are left out on that thread. A call that it makes to the sink, which may keep what
// it is given, lives in one of these, under which they are made as usual.
class MuOutsidePlayer {
 public:
  MuOutsidePlayer() noexcept;
  ~MuOutsidePlayer();
  MuOutsidePlayer(const MuOutsidePlayer&) = delete;
  MuOutsidePlayer& operator=(const MuOutsidePlayer&) = delete;

 private:
  bool m_outer;
};

// A function of MuPDF's whose calls are hooked. A handler has its parameters, and calls MuPDF's own
// function through `own` where it lets MuPDF do the work.
template <class Function>
struct MuHookOf {
  Function* const own;
  Function* handler = nullptr;
};

// A point in MuPDF's work where a handler of the engine's own kind is called.
template <class Handler>
struct MuEvent {
  Handler* handler = nullptr;
};

// As a static object, installs the handler of a hook.
struct MuInstall {
  template <class Function>
  MuInstall(MuHookOf<Function>& hook, std::type_identity_t<Function>* handler) {
    hook.handler = handler;
  }
  template <class Handler>
  MuInstall(MuEvent<Handler>& event, std::type_identity_t<Handler>* handler) {
    event.handler = handler;
  }
};

// The painters that MuPDF's rasterizer chooses for a path or an image, and calls for each run of pixels.
// They are MuPDF's own (see the version check in muhooks.cpp).
using MuSolidPainter = void(uint8_t* pixels, int n, int width, const uint8_t* color, int alpha,
                            const fz_overprint* overprint);
using MuColorPainter = void(uint8_t* pixels, const uint8_t* coverage, int n, int width, const uint8_t* color,
                            int alpha, const fz_overprint* overprint);
using MuSpanPainter = void(uint8_t* pixels, int n, const uint8_t* source, int source_alpha, int width,
                           int opacity, int alpha, const fz_overprint* overprint);

// How MuPDF paints the samples of an image onto `target` within `scissor`: with their own colours, or with
// `color` through an image mask. Also its own.
using MuPaintImage = void(fz_context* context, fz_pixmap* target, const fz_irect* scissor, fz_pixmap* shape,
                          fz_pixmap* group_alpha, fz_pixmap* image, fz_matrix matrix, int alpha,
                          int lerp_allowed, const fz_overprint* overprint);
using MuPaintImageWithColor = void(fz_context* context, fz_pixmap* target, const fz_irect* scissor,
                                   fz_pixmap* shape, fz_pixmap* group_alpha, fz_pixmap* image,
                                   fz_matrix matrix, const uint8_t* color, int lerp_allowed,
                                   const fz_overprint* overprint);

// MuPDF's rasterizer of paths, as far as the engine reads it (its own, as above).
struct MuRasterizer {
  struct {
    void (*functions[8])();
    int reusable;
  } fns;
  fz_aa_context aa;
  // Where edges are kept, in subpixels.
  fz_irect clip;
  fz_irect bbox;
};

// What MuPDF's painter of shadings hands each triangle to (its own, as above).
struct MuTriangles {
  const fz_shade* shade;
  fz_pixmap* target;
  // The rows and columns that it paints.
  fz_irect area;
};

namespace mu {

// Allocation.
extern MuHookOf<decltype(::fz_calloc)> fz_calloc;    // sdf/repair.cpp
extern MuHookOf<decltype(::fz_malloc)> fz_malloc;    // render/interruptions.cpp
extern MuHookOf<decltype(::fz_realloc)> fz_realloc;  // render/interruptions.cpp

// Reading files and objects.
extern MuHookOf<decltype(::fz_read)> fz_read;                                // render/interruptions.cpp
extern MuHookOf<decltype(::fz_open_faxd)> fz_open_faxd;                      // sdf/decoderrows.cpp
extern MuHookOf<decltype(::fz_open_predict)> fz_open_predict;                // sdf/decoderrows.cpp
extern MuHookOf<decltype(::pdf_lex)> pdf_lex;                                // base/mupdf.cpp
extern MuHookOf<decltype(::pdf_lex_no_string)> pdf_lex_no_string;            // base/mupdf.cpp
extern MuHookOf<decltype(::pdf_new_name)> pdf_new_name;                      // base/mupdf.cpp
extern MuHookOf<decltype(::pdf_parse_dict)> pdf_parse_dict;                  // sdf/objectreader.cpp
extern MuHookOf<decltype(::pdf_parse_ind_obj)> pdf_parse_ind_obj;            // sdf/objectreader.cpp
extern MuHookOf<decltype(::pdf_dict_put)> pdf_dict_put;                      // sdf/objectreader.cpp
extern MuHookOf<decltype(::pdf_open_stream_number)> pdf_open_stream_number;  // sdf/objectreader.cpp
extern MuHookOf<decltype(::pdf_set_obj_parent)> pdf_set_obj_parent;          // sdf/objectreader.cpp
extern MuHookOf<decltype(::pdf_parse_stm_obj)> pdf_parse_stm_obj;            // sdf/objectreader.cpp
extern MuHookOf<decltype(::pdf_deep_copy_obj)> pdf_deep_copy_obj;            // sdf/objectreader.cpp
extern MuHookOf<decltype(::pdf_objcmp)> pdf_objcmp;                          // base/mupdf.cpp
extern MuHookOf<decltype(::pdf_open_stream_with_offset)> pdf_open_stream_with_offset;  // sdf/repair.cpp
extern MuHookOf<decltype(::pdf_repair_obj_stms)> pdf_repair_obj_stms;                  // sdf/repair.cpp
// The ways to an object by its number from outside MuPDF's cross-reference code, which loads it there.
extern MuHookOf<decltype(::pdf_cache_object)> pdf_cache_object;                      // sdf/objectreader.cpp
extern MuHookOf<decltype(::pdf_load_object)> pdf_load_object;                        // sdf/objectreader.cpp
extern MuHookOf<decltype(::pdf_resolve_indirect)> pdf_resolve_indirect;              // sdf/objectreader.cpp
extern MuHookOf<decltype(::pdf_resolve_indirect_chain)> pdf_resolve_indirect_chain;  // sdf/objectreader.cpp
// Before an element is pushed onto `array` in any of MuPDF's ways; `pushed` is the object that a push takes
// over, if any.
extern MuEvent<void(fz_context* context, pdf_obj* array, pdf_obj* pushed)>
    array_push;  // sdf/objectreader.cpp

// Loading resources.
extern MuHookOf<decltype(::pdf_load_colorspace)> pdf_load_colorspace;      // render/damage.cpp
extern MuHookOf<decltype(::pdf_load_image)> pdf_load_image;                // render/damage.cpp
extern MuHookOf<decltype(::pdf_load_inline_image)> pdf_load_inline_image;  // render/damage.cpp
extern MuHookOf<decltype(::pdf_load_pattern)> pdf_load_pattern;            // render/damage.cpp
extern MuHookOf<decltype(::pdf_load_shading)> pdf_load_shading;            // render/damage.cpp
extern MuHookOf<decltype(::pdf_load_stream)> pdf_load_stream;              // graphics/type3procs.cpp
extern MuHookOf<decltype(::pdf_add_hmtx)> pdf_add_hmtx;                    // graphics/fontmetrics.cpp
extern MuHookOf<decltype(::pdf_add_vmtx)> pdf_add_vmtx;                    // graphics/fontmetrics.cpp
extern MuHookOf<decltype(::pdf_load_to_unicode)> pdf_load_to_unicode;      // graphics/glyphnames.cpp
extern MuHookOf<decltype(::pdf_load_type3_font)> pdf_load_type3_font;      // graphics/type3procs.cpp
// Each mapping that a CMap's program adds (ISO 32000-1, 9.7.5.4).
extern MuHookOf<decltype(::pdf_map_range_to_range)> pdf_map_range_to_range;  // graphics/cmap.cpp
extern MuHookOf<decltype(::pdf_map_one_to_many)> pdf_map_one_to_many;        // graphics/cmap.cpp
extern MuHookOf<jpeg_error_mgr*(jpeg_error_mgr* errors)> jpeg_std_error;     // graphics/jpegcodec.cpp
// The allocator of each JBIG2 decoder that MuPDF makes.
extern MuEvent<Jbig2Allocator*()> jbig2_allocator;  // render/watchdog.cpp
// Opens the JBIG2 filter over `source`, with the data of the image's globals if it has them (REPLACED).
extern MuEvent<fz_stream*(fz_context* context, fz_stream* source, fz_buffer* globals, bool is_embedded)>
    open_jbig2;  // render/jbig2/filter.cpp

// Interpreting and drawing.
extern MuHookOf<decltype(::pdf_is_ocg_hidden)> pdf_is_ocg_hidden;                // render/layerfilter.cpp
extern MuHookOf<decltype(::pdf_open_contents_stream)> pdf_open_contents_stream;  // render/watchdog.cpp
extern MuHookOf<decltype(::pdf_process_glyph)> pdf_process_glyph;                // render/watchdog.cpp
extern MuHookOf<decltype(::fz_show_glyph)> fz_show_glyph;                        // render/watchdog.cpp
// Each glyph that is drawn as a path, being too large to be cached.
extern MuHookOf<decltype(::fz_outline_glyph)> fz_outline_glyph;                  // render/interruptions.cpp
extern MuHookOf<decltype(::fz_run_display_list)> fz_run_display_list;            // render/watchdog.cpp
extern MuHookOf<decltype(::fz_new_pixmap_with_bbox)> fz_new_pixmap_with_bbox;    // render/interruptions.cpp
extern MuHookOf<decltype(::fz_process_shade)> fz_process_shade;                  // render/interruptions.cpp
extern MuHookOf<decltype(::fz_get_pixmap_from_image)> fz_get_pixmap_from_image;  // render/pagespace.cpp
extern MuHookOf<decltype(::fz_convert_pixmap)> fz_convert_pixmap;                // render/pagespace.cpp
extern MuHookOf<decltype(::fz_clone_pixmap_area_with_different_seps)>
    fz_clone_pixmap_area_with_different_seps;                      // render/fewcolors.cpp
extern MuHookOf<MuPaintImage> fz_paint_image;                      // render/pagespace.cpp
extern MuHookOf<MuPaintImageWithColor> fz_paint_image_with_color;  // render/pagespace.cpp
// Before a path's edges are given to the rasterizer: `clip` is the area, in pixels, that it may paint.
extern MuHookOf<int(fz_context* context, MuRasterizer* rasterizer, fz_irect clip)>
    fz_reset_rasterizer;  // render/pagespace.cpp
// Told true before the rasterizer paints the edges that it has onto a pixmap, and false after.
extern MuEvent<void(MuRasterizer* rasterizer, bool painting)> paint_edges;  // render/pagespace.cpp
// Told true before the rasterizer fills a path, and false after, also when it fails.
extern MuEvent<void(bool filling)> fill_path;  // render/interruptions.cpp
// Before the rasterizer paints a path's edges onto a pixmap, to fill, stroke or clip, with the pixels of
// their box on the pixmap and the rows of samples that they cross, added up.
extern MuEvent<void(double pixels, double edge_rows)> rasterize;  // render/interruptions.cpp
// Before an image or image mask is painted, with the pixels that it covers.
extern MuEvent<void(double pixels)> paint_image;  // render/interruptions.cpp
// Before each cell of a tiling pattern is copied, with the number of pixels that the copy paints.
extern MuEvent<void(double pixels)> pattern_cell;  // render/interruptions.cpp
// After the rasterizer has been given the edges of a path to fill or stroke, with how many there were. A
// glyph too large to be cached is outlined and flattened like any path, also where none of it falls on the
// pixmap.
extern MuEvent<void(double edges)> flatten_path;  // render/interruptions.cpp
// After a glyph has been drawn or found in the cache, with its pixels, which are painted next; none if it is
// to be outlined.
extern MuEvent<void(double pixels)> render_glyph;  // render/interruptions.cpp
// Before FreeType strokes a glyph into a bitmap, which is never cached, with the points of the glyph's
// outline, how far the stroke reaches beyond it in pixels, and the pixels of the bitmap that it will make,
// uncut by the scissor, as they are likely and as they may be at most. Answers whether FreeType is to do it;
// if not, MuPDF strokes the outline as a path.
extern MuEvent<bool(double points, double reach, double pixels, double most_pixels)>
    stroke_glyph;  // render/interruptions.cpp
// Each of these is given the painter that MuPDF chose, and answers the one to use.
extern MuEvent<MuSolidPainter*(MuSolidPainter* own)> solid_color_painter;  // render/interruptions.cpp
extern MuEvent<MuColorPainter*(MuColorPainter* own, int n, int alpha, const uint8_t* color,
                               const fz_overprint* overprint)>
    span_color_painter;                                           // render/interruptions.cpp
extern MuEvent<MuSpanPainter*(MuSpanPainter* own)> span_painter;  // render/interruptions.cpp

}  // namespace mu
}  // namespace corvex
