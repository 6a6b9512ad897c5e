// A cache of drawn glyphs for each thread, in front of MuPDF's own. MuPDF looks every glyph of every text up
// in one cache under one lock, and counts the glyph's references under another, so that the threads that draw
// the bands of pages at once spend much of their time waiting for each other. A glyph found in the thread's
// cache costs neither lock: it is lent to the caller, whose drop of it gives it back.
#pragma once

#include <mupdf/fitz.h>

namespace corvex {

using MuGlyphRenderer = fz_glyph*(fz_context* context, fz_font* font, int glyph, fz_matrix* matrix,
                                  fz_colorspace* model, const fz_irect* scissor, int alpha, int aa);

// As MuPDF's fz_render_glyph, which `render` is: the thread's glyph if it has one, else the one that `render`
// answers, which the thread then keeps if MuPDF's cache would.
fz_glyph* MuThreadGlyph(fz_context* context, fz_font* font, int glyph, fz_matrix* matrix,
                        fz_colorspace* model, const fz_irect* scissor, int alpha, int aa,
                        MuGlyphRenderer* render);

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

}  // namespace corvex
