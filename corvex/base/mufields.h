// The fields of MuPDF's structures that the engine reads or sets, each behind a function, so that a MuPDF
// whose structures differ changes only this file.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/mupdf.h"

namespace corvex {

// A stream whose bytes a higher layer makes (fz_new_stream): what its callbacks need of it.
void* MuStateOf(const fz_stream* stream);
// Whether `next` serves the stream's bytes.
bool MuIsServedBy(const fz_stream* stream, int (*next)(fz_context*, fz_stream*, size_t));
int64_t MuPositionOf(const fz_stream* stream);
// Hands `bytes` to the stream as its next piece, which must stay until it asks again, and returns its first
// byte, or EOF where there is none.
int MuServePiece(fz_stream* stream, ByteView bytes);
// Moves the stream to `position`, dropping what it holds ready.
void MuSetPosition(fz_stream* stream, int64_t position);
void MuSetSeek(fz_stream* stream, void (*seek)(fz_context*, fz_stream*, int64_t, int));
// Takes up to `count` of the bytes that `source` holds ready, as a stream that reads it reads them.
ByteView MuTakeReady(fz_stream* source, size_t count);

// Any stream.
ByteView MuReadyOf(const fz_stream* stream);  // What it holds read, from where it stands.
bool MuHasFailed(const fz_stream* stream);    // MuPDF takes a failure to read for the end of the data.
bool MuCanSeek(const fz_stream* stream);
bool MuHasEnded(const fz_stream* stream);
void MuSetEnded(fz_stream* stream, bool ended);

// The number that the lexer read last.
int64_t MuLexedInteger(const pdf_lexbuf* buffer);

// A run of glyphs of one font, as a text holds it.
struct MuGlyphRun {
  fz_font* font;
  fz_matrix trm;
  int wmode;
  int bidi_level;
  fz_bidi_direction direction;
  fz_text_language language;
  std::span<const fz_text_item> items;
};
std::vector<MuGlyphRun> MuRunsOf(const fz_text* text);
bool MuIsEmpty(const fz_text* text);
// MuPDF grows the last run of a text by a few glyphs at a time, which copies a long run again and again: from
// `step` glyphs on, a full run of a text that nothing else holds doubles its room. Fails by longjmp.
void MuGrowLastRun(fz_context* context, fz_text* text, int step);

// A font's tables of widths grow by 16 entries at a time, which copies a table again for every 16 widths:
// from `step` entries on, a full one doubles its room first. Fails by longjmp.
void MuMakeRoomForWidth(fz_context* context, pdf_font_desc* font, bool vertical, int step);

// The ranges of codes that a CMap maps, without those of the CMap that it uses.
struct MuCMapRanges {
  std::vector<std::pair<uint32_t, uint32_t>> ranges;  // First and last code of each.
  const pdf_cmap* used = nullptr;                     // Its /UseCMap.
};
MuCMapRanges MuRangesOf(const pdf_cmap* cmap);
// The number of ranges in its tree of mappings, and of its codespace ranges.
int MuMappingCount(const pdf_cmap* cmap);
int MuCodespaceCount(const pdf_cmap* cmap);

// What MuPDF loaded of a PDF font.
fz_font* MuFontOf(const pdf_font_desc* font);
bool MuIsEmbedded(const pdf_font_desc* font);

// The font's file, or null where MuPDF made it from something else.
fz_buffer* MuFileOf(const fz_font* font);

// What a font is, as MuPDF found it.
struct MuFontTraits {
  std::string_view name;
  bool is_bold, is_italic, is_serif, is_mono;
  bool fake_bold, fake_italic;  // Simulated, as XPS asks.
  bool is_type3;
};
MuFontTraits MuTraitsOf(const fz_font* font);

// How a line is stroked.
struct MuStrokeShape {
  float linewidth, miterlimit;
  int start_cap, linejoin;
  float dash_phase;
  std::span<const float> dashes;
};
MuStrokeShape MuShapeOf(const fz_stroke_state* stroke);

// A pixmap's geometry and samples.
struct MuPixmapShape {
  int x, y, w, h;
  int n;  // Components, with alpha.
  bool alpha;
  ptrdiff_t stride;
  uint8_t* samples;
  fz_colorspace* colorspace;
  fz_separations* seps;
};
MuPixmapShape MuShapeOf(const fz_pixmap* pixmap);
// Places a pixmap in the device's space at `x`, `y`, with the resolution of `like`.
void MuPlacePixmap(fz_pixmap* pixmap, int x, int y, const fz_pixmap* like);
bool MuIsInterpolating(const fz_pixmap* pixmap);
void MuSetInterpolating(fz_pixmap* pixmap, bool interpolating = true);

// An image's size in samples and its colour space (null for a mask).
struct MuImageShape {
  int w, h, n;
  fz_colorspace* colorspace;
  bool use_decode, use_colorkey;
  // Its soft mask or stencil mask, which the interpreter lays down as a clip before the image; null if none.
  fz_image* mask;
  // The image holds its samples, which MuPDF neither decodes nor keeps in its store; it draws a scalable one
  // anew for every request, and keeps none.
  bool decoded, scalable;
};
MuImageShape MuShapeOf(const fz_image* image);

fz_colorspace* MuSpaceOf(const fz_shade* shade);
// Function-based shadings and meshes, which are cut into triangles and converted vertex by vertex on every
// draw.
bool MuIsMesh(const fz_shade* shade);
void MuSetSpace(fz_shade* shade, fz_colorspace* space);
float* MuBackgroundOf(fz_shade* shade);
bool MuIsFunctionBased(const fz_shade* shade);
// The components of the colour that MuPDF hands its painter with each vertex: one where a function maps it.
int MuVertexInputsOf(const fz_shade* shade);
// Whether MuPDF's converter from the shading's colours to those of `canvas` only copies them.
bool MuCopiesColors(const fz_shade* shade, const fz_colorspace* canvas);
// A function-based shading's samples at the corners of its grid, `components` floats for each corner.
std::span<const float> MuGridSamplesOf(const fz_shade* shade, size_t components);
void MuSetGridSamples(fz_shade* shade, float* samples);
fz_matrix MuMatrixOf(const fz_shade* shade);
// Whether an axial or radial shading extends before its start and past its end.
std::pair<bool, bool> MuExtendOf(const fz_shade* shade);

// A link of a page, as MuPDF loaded it.
struct MuLink {
  const char* uri;
  fz_rect rect;
};
std::vector<MuLink> MuLinksOf(const fz_link* first);
// The colourants of a separation or DeviceN space, or of the base of an indexed one; empty for others.
// A name may be null.
struct MuColorants {
  fz_colorspace* space = nullptr;
  std::vector<const char*> names;
};
MuColorants MuSeparationColorants(fz_colorspace* space);
// A space of our own making keeps a pointer of ours where a Separation space keeps its tint transform, and
// is dropped from the store by a function of ours.
void* MuTintOf(const fz_colorspace* space);
void MuSetTint(fz_colorspace* space, void* tint);
fz_store_drop_fn* MuDropperOf(const fz_colorspace* space);
void MuSetDropper(fz_colorspace* space, fz_store_drop_fn* drop);

// What stands for DeviceGray, DeviceRGB and DeviceCMYK.
struct MuDefaultSpaces {
  fz_colorspace *gray, *rgb, *cmyk;
};
MuDefaultSpaces MuSpacesOf(const fz_default_colorspaces* defaults);

// A key of the store, made of a pointer, a number and four more.
void MuSetHashKey(fz_store_hash* hash, const void* pointer, int number, fz_irect more);
// Whether the store's keys hold the image's only references.
bool MuIsOnlyInStore(const fz_image* image);

// Whether it is a CMYK space (not separations).
bool MuIsCmyk(const fz_colorspace* space);
enum fz_colorspace_type MuTypeOf(const fz_colorspace* space);

// The data of a compressed stream, before its filters.
ByteView MuDataOf(const fz_compressed_buffer* buffer);
// The /ColorTransform of JPEG data (-1 where it is not given); none for other data.
std::optional<int> MuJpegColorTransform(const fz_compressed_buffer* buffer);

// Tells the processor that its content ends, as MuPDF does when it has run all of it.
void MuEndContent(fz_context* context, pdf_processor* processor);

// The context's anti-aliasing, to set for a scope and put back.
class MuSavedAntiAliasing {
 public:
  MuSavedAntiAliasing();
  ~MuSavedAntiAliasing();
  MuSavedAntiAliasing(const MuSavedAntiAliasing&) = delete;

 private:
  fz_aa_context m_saved;
};

}  // namespace corvex
