/*
 * Reads and writes the fields of MuPDF's structures in place. No function here keeps or drops a
 * reference, so the pointers, views and spans that come back borrow from the structure and last no
 * longer than what they point into. The stream functions share one picture: the bytes from `rp` to
 * `wp` are ready to be read, and `pos` is the offset of `wp`, not of the next byte. The two
 * functions that grow arrays run before MuPDF adds an element, so that its own check then finds
 * room.
 */
#include "base/mufields.h"

#include <climits>

namespace corvex {

void* MuStateOf(const fz_stream* stream) {
  return stream->state;
}

bool MuIsServedBy(const fz_stream* stream, int (*next)(fz_context*, fz_stream*, size_t)) {
  return stream && stream->next == next;
}

// This is the offset where the ready bytes end. The next byte to be read lies at `pos - (wp -
// rp)`.
int64_t MuPositionOf(const fz_stream* stream) {
  return stream->pos;
}

// Follows MuPDF's contract for `next`: the first byte is returned and already counted as read. A
// piece of 5 bytes at `pos` 100 leaves `pos` at 105 and 4 bytes ready, so the reader stands at
// 101. The bytes are unsigned, so 0xFF comes back as 255 and is not taken for EOF. An empty piece
// leaves `pos` alone and nothing ready.
int MuServePiece(fz_stream* stream, ByteView bytes) {
  stream->rp = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
  stream->wp = stream->rp + bytes.size();
  stream->pos += static_cast<int64_t>(bytes.size());
  return bytes.empty() ? EOF : *stream->rp++;
}

void MuSetPosition(fz_stream* stream, int64_t position) {
  stream->pos = position;
  // With nothing ready, the next read has to ask `next` for a piece, and `pos` is then also where
  // the reader stands.
  stream->rp = stream->wp;
}

void MuSetSeek(fz_stream* stream, void (*seek)(fz_context*, fz_stream*, int64_t, int)) {
  stream->seek = seek;
}

// The caller keeps `count` within the size of MuReadyOf, since `wp` is not consulted here. `pos`
// stays, because the end of the ready bytes has not moved.
ByteView MuTakeReady(fz_stream* source, size_t count) {
  const ByteView taken(reinterpret_cast<const char*>(source->rp), count);
  source->rp += count;
  return taken;
}

ByteView MuReadyOf(const fz_stream* stream) {
  return {reinterpret_cast<const char*>(stream->rp), static_cast<size_t>(stream->wp - stream->rp)};
}

bool MuHasFailed(const fz_stream* stream) {
  return stream->error;
}

bool MuCanSeek(const fz_stream* stream) {
  return stream->seek;
}

bool MuHasEnded(const fz_stream* stream) {
  return stream->eof;
}

void MuSetEnded(fz_stream* stream, bool ended) {
  stream->eof = ended;
}

int64_t MuLexedInteger(const pdf_lexbuf* buffer) {
  return buffer->i;
}

// The runs come in the order of the text's list. Their items are not copied, so growing or
// dropping the text ends their use.
std::vector<MuGlyphRun> MuRunsOf(const fz_text* text) {
  std::vector<MuGlyphRun> runs;
  for (const fz_text_span* span = text->head; span; span = span->next) {
    runs.push_back({span->font, span->trm, static_cast<int>(span->wmode), static_cast<int>(span->bidi_level),
                    static_cast<fz_bidi_direction>(span->markup_dir),
                    static_cast<fz_text_language>(span->language), std::span(span->items, span->len)});
  }
  return runs;
}

bool MuIsEmpty(const fz_text* text) {
  return !text->head;
}

void MuGrowLastRun(fz_context* context, fz_text* text, int step) {
  // An empty text has no tail, and a shared one is left as it is.
  fz_text_span* run = text->refs == 1 ? text->tail : nullptr;
  if (!run || run->len != run->cap || run->cap < step) return;
  // If this fails, the run still has its old items and capacity, because the capacity changes only
  // afterwards. With a `step` of 256, a full run of 256 glyphs gets room for 512.
  run->items = fz_realloc_array(context, run->items, 2 * run->cap, fz_text_item);
  run->cap *= 2;
}

namespace {

template <class Metric>
void MakeRoom(fz_context* context, Metric*& metrics, int length, int& capacity, int step) {
  // One entry early, because MuPDF itself grows the table once length + 1 reaches the capacity: of
  // 1024 entries, 1022 in use returns here and 1023 in use doubles to 2048. The last test keeps
  // the doubled capacity within an int.
  if (length + 1 < capacity || capacity < step || capacity > INT_MAX / 2) return;
  metrics = fz_realloc_array(context, metrics, 2 * capacity, Metric);
  capacity *= 2;
}

}  // namespace

void MuMakeRoomForWidth(fz_context* context, pdf_font_desc* font, bool vertical, int step) {
  if (vertical) return MakeRoom(context, font->vmtx, font->vmtx_len, font->vmtx_cap, step);
  MakeRoom(context, font->hmtx, font->hmtx_len, font->hmtx_cap, step);
}

// The three tables are joined one after another, so the ranges as a whole are not sorted.
MuCMapRanges MuRangesOf(const pdf_cmap* cmap) {
  MuCMapRanges found{{}, cmap->usecmap};
  for (const pdf_range& range : std::span(cmap->ranges, cmap->rlen))
    found.ranges.emplace_back(range.low, range.high);
  for (const pdf_xrange& range : std::span(cmap->xranges, cmap->xlen))
    found.ranges.emplace_back(range.low, range.high);
  // Such an entry maps a single code to several values, so its first and last code are the same.
  for (const pdf_mrange& range : std::span(cmap->mranges, cmap->mlen))
    found.ranges.emplace_back(range.low, range.low);
  return found;
}

int MuMappingCount(const pdf_cmap* cmap) {
  return cmap->tlen;
}

int MuCodespaceCount(const pdf_cmap* cmap) {
  return cmap->codespace_len;
}

fz_font* MuFontOf(const pdf_font_desc* font) {
  return font->font;
}

bool MuIsEmbedded(const pdf_font_desc* font) {
  return font->is_embedded;
}

fz_buffer* MuFileOf(const fz_font* font) {
  return font->buffer;
}

MuFontTraits MuTraitsOf(const fz_font* font) {
  const fz_font_flags_t& flags = font->flags;
  return {font->name,         flags.is_bold != 0,   flags.is_italic != 0,   flags.is_serif != 0,
          flags.is_mono != 0, flags.fake_bold != 0, flags.fake_italic != 0, font->t3procs != nullptr};
}

MuStrokeShape MuShapeOf(const fz_stroke_state* stroke) {
  return {stroke->linewidth,
          stroke->miterlimit,
          static_cast<int>(stroke->start_cap),
          static_cast<int>(stroke->linejoin),
          stroke->dash_phase,
          std::span<const float>(stroke->dash_list, stroke->dash_len)};
}

MuPixmapShape MuShapeOf(const fz_pixmap* pixmap) {
  return {pixmap->x,          pixmap->y,      pixmap->w,       pixmap->h,          pixmap->n,
          pixmap->alpha != 0, pixmap->stride, pixmap->samples, pixmap->colorspace, pixmap->seps};
}

// Only the position and resolution change; the size, stride and samples stay.
void MuPlacePixmap(fz_pixmap* pixmap, int x, int y, const fz_pixmap* like) {
  pixmap->x = x;
  pixmap->y = y;
  pixmap->xres = like->xres;
  pixmap->yres = like->yres;
}

bool MuIsInterpolating(const fz_pixmap* pixmap) {
  return pixmap->flags & FZ_PIXMAP_FLAG_INTERPOLATE;
}

void MuSetInterpolating(fz_pixmap* pixmap, bool interpolating) {
  if (interpolating) {
    pixmap->flags |= FZ_PIXMAP_FLAG_INTERPOLATE;
  } else {
    pixmap->flags &= ~FZ_PIXMAP_FLAG_INTERPOLATE;
  }
}

MuImageShape MuShapeOf(const fz_image* image) {
  return {image->w,
          image->h,
          image->n,
          image->colorspace,
          image->use_decode != 0,
          image->use_colorkey != 0,
          image->mask,
          image->decoded != 0,
          image->scalable != 0};
}

fz_colorspace* MuSpaceOf(const fz_shade* shade) {
  return shade->colorspace;
}

// Whatever is neither linear nor radial counts, so a function-based shading does too.
bool MuIsMesh(const fz_shade* shade) {
  return shade->type != FZ_LINEAR && shade->type != FZ_RADIAL;
}

// The old space is not dropped and the new one not kept: the caller answers for both references.
void MuSetSpace(fz_shade* shade, fz_colorspace* space) {
  shade->colorspace = space;
}

float* MuBackgroundOf(fz_shade* shade) {
  return shade->background;
}

bool MuIsFunctionBased(const fz_shade* shade) {
  return shade->type == FZ_FUNCTION_BASED;
}

bool MuCopiesColors(const fz_shade* shade, const fz_colorspace* canvas) {
  // A default space that stands in for the shading's has its type (fz_set_default_rgb).
  const fz_colorspace* own = shade->colorspace;
  // With a function, the vertices carry its input rather than a colour, so there is nothing to
  // copy.
  if (shade->use_function > 0 || !own || !canvas || own->type != canvas->type || own->n != canvas->n)
    return false;
  // Equal types are not enough: two Lab spaces, or two separation spaces, pass the test above but
  // are refused here.
  return own->type == FZ_COLORSPACE_GRAY || own->type == FZ_COLORSPACE_RGB ||
         own->type == FZ_COLORSPACE_BGR || own->type == FZ_COLORSPACE_CMYK;
}

// For example, a CMYK shading without a function gives 4, and one without a space gives 0.
int MuVertexInputsOf(const fz_shade* shade) {
  if (shade->use_function > 0) return 1;
  return shade->colorspace ? shade->colorspace->n : 0;
}

std::span<const float> MuGridSamplesOf(const fz_shade* shade, size_t components) {
  // A grid has one more corner than divisions each way: 2 by 3 divisions make 3 * 4 = 12 corners,
  // or 36 floats at 3 components. The leading size_t keeps the product out of int arithmetic.
  const size_t corners = size_t{1} * (shade->u.f.xdivs + 1) * (shade->u.f.ydivs + 1);
  return {shade->u.f.fn_vals, corners * components};
}

// The former samples are not freed, so the caller must still hold them.
void MuSetGridSamples(fz_shade* shade, float* samples) {
  shade->u.f.fn_vals = samples;
}

void* MuTintOf(const fz_colorspace* space) {
  return space->u.separation.tint;
}

void MuSetTint(fz_colorspace* space, void* tint) {
  space->u.separation.tint = tint;
}

fz_store_drop_fn* MuDropperOf(const fz_colorspace* space) {
  return space->key_storable.storable.drop;
}

void MuSetDropper(fz_colorspace* space, fz_store_drop_fn* drop) {
  space->key_storable.storable.drop = drop;
}

MuDefaultSpaces MuSpacesOf(const fz_default_colorspaces* defaults) {
  return {defaults->gray, defaults->rgb, defaults->cmyk};
}

// Sets these fields alone; the rest of the hash stays as the caller initialised it.
void MuSetHashKey(fz_store_hash* hash, const void* pointer, int number, fz_irect more) {
  hash->u.pir.ptr = const_cast<void*>(pointer);
  hash->u.pir.i = number;
  hash->u.pir.r = more;
}

// With 3 references of which 2 belong to keys, somebody else still holds the image.
bool MuIsOnlyInStore(const fz_image* image) {
  return image->key_storable.storable.refs == image->key_storable.store_key_refs;
}

fz_matrix MuMatrixOf(const fz_shade* shade) {
  return shade->matrix;
}

// The start comes first. These fields share a union with those of other shadings, so the shading
// must be linear or radial.
std::pair<bool, bool> MuExtendOf(const fz_shade* shade) {
  return {shade->u.l_or_r.extend[0] != 0, shade->u.l_or_r.extend[1] != 0};
}

std::vector<MuLink> MuLinksOf(const fz_link* first) {
  std::vector<MuLink> links;
  for (const fz_link* link = first; link; link = link->next) links.push_back({link->uri, link->rect});
  return links;
}

// For an indexed space, the space returned is its base, not the one passed in.
MuColorants MuSeparationColorants(fz_colorspace* space) {
  if (space && space->type == FZ_COLORSPACE_INDEXED) space = space->u.indexed.base;
  if (!space || space->type != FZ_COLORSPACE_SEPARATION) return {};
  MuColorants colorants{space, {}};
  for (int channel = 0; channel < space->n && channel < FZ_MAX_COLORS; ++channel)
    colorants.names.push_back(space->u.separation.colorant[channel]);
  return colorants;
}

bool MuIsCmyk(const fz_colorspace* space) {
  return space && space->type == FZ_COLORSPACE_CMYK;
}

enum fz_colorspace_type MuTypeOf(const fz_colorspace* space) {
  return space->type;
}

ByteView MuDataOf(const fz_compressed_buffer* buffer) {
  return ViewOf(buffer->buffer);
}

std::optional<int> MuJpegColorTransform(const fz_compressed_buffer* buffer) {
  // The parameters are a union, so the JPEG ones may be read only after this test.
  if (buffer->params.type != FZ_IMAGE_JPEG) return std::nullopt;
  return buffer->params.u.jpeg.color_transform;
}

void MuEndContent(fz_context* context, pdf_processor* processor) {
  processor->op_END(context, processor);
}

MuSavedAntiAliasing::MuSavedAntiAliasing() : m_saved(MuContext()->aa) {}

// MuContext must give the same context here as in the constructor, and the scope must not be left
// by longjmp, which would pass over this.
MuSavedAntiAliasing::~MuSavedAntiAliasing() {
  MuContext()->aa = m_saved;
}

}  // namespace corvex
