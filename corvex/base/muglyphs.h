// A cache of drawn glyphs for each thread, in front of MuPDF's own. MuPDF looks every glyph of every text up
// in one cache under one lock, and counts the glyph's references under another, so that the threads that draw
// the bands of pages at once spend much of their time waiting for each other. A glyph found in the thread's
// cache costs neither lock: it is lent to the caller, whose drop of it gives it back.
#pragma once

#include <mupdf/fitz.h>

#include <type_traits>

namespace corvex {

using MuGlyphRenderer = fz_glyph*(fz_context* context, fz_font* font, int glyph, fz_matrix* matrix,
                                  fz_colorspace* model, const fz_irect* scissor, int alpha, int aa);

// As MuPDF's fz_render_glyph, which `render` is: the thread's glyph if it has one, else the one that `render`
// answers, which the thread then keeps if MuPDF's cache would.
fz_glyph* MuThreadGlyph(fz_context* context, fz_font* font, int glyph, fz_matrix* matrix,
                        fz_colorspace* model, const fz_irect* scissor, int alpha, int aa,
                        MuGlyphRenderer* render);

// A Type 3 glyph that paints in colours of its own, drawn afresh. MuPDF keeps such a glyph under a key that
// leaves out whether it was drawn in the canvas's colours, to be filled, or as a mask, to be stroked or to
// clip, so that whichever came first was found by the other: text stroked, then filled, was filled with the
// text's colour, and the threads of a page's bands met the two in either order. Null for any other glyph,
// which MuPDF's cache draws alike for every use.
fz_glyph* MuColoredType3Glyph(fz_context* context, fz_font* font, int glyph, fz_matrix* matrix,
                              fz_colorspace* model, const fz_irect* scissor, int aa);

// Whether a drop of `glyph` gives back a glyph that the thread's cache lent, and is then done.
bool MuGiveBackGlyph(const fz_glyph* glyph);

// After MuPDF has emptied its cache, as it does before a document's objects go: each thread empties its own
// before it next looks a glyph up, and `listener`, if set, is told, so that threads that wait may empty
// theirs.
void MuForgetThreadGlyphs();
void MuListenForForgottenGlyphs(void (*listener)());

// Whether the thread keeps glyphs from before MuPDF last emptied its cache, and to let go of them.
bool MuThreadKeepsForgottenGlyphs();
void MuLetGoOfForgottenGlyphs();

// Glyphs that FreeType stroked, which MuPDF never caches: each band of a page of outlined or fake bold
// text would stroke every glyph of each text that it meets again, one thread at a time under FreeType's
// lock. As MuPDF's fz_render_stroked_glyph of a FreeType glyph without dashes, which `stroke` is: a glyph
// that any thread stroked before with the same font, position, matrix and line is shared, kept until MuPDF
// empties its cache, and one that another thread is stroking is waited for. `stroke` may throw.
fz_glyph* MuSharedStrokedGlyph(fz_context* context, fz_font* font, int glyph, fz_matrix* placed,
                               fz_matrix matrix, const fz_stroke_state& line, int aa,
                               fz_glyph* (*stroke)(void* data), void* data);
template <class Stroke>
fz_glyph* MuSharedStrokedGlyph(fz_context* context, fz_font* font, int glyph, fz_matrix* placed,
                               fz_matrix matrix, const fz_stroke_state& line, int aa, Stroke&& stroke) {
  return MuSharedStrokedGlyph(
      context, font, glyph, placed, matrix, line, aa,
      [](void* data) { return (*static_cast<std::remove_reference_t<Stroke>*>(data))(); }, &stroke);
}

// After MuPDF has emptied its cache: the stroked glyphs go too.
void MuForgetStrokedGlyphs(fz_context* context);

}  // namespace corvex
