#include "base/muglyphs.h"

#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "base/mupdf.h"

extern "C" void __real_fz_drop_glyph(fz_context*, fz_glyph*);
extern "C" fz_glyph* fz_render_t3_glyph(fz_context*, fz_font*, int, fz_matrix, fz_colorspace*,
                                        const fz_irect*, int);

namespace corvex {
namespace {

// MuPDF caches the glyphs of up to this size in pixels, whose drawing does not depend on the scissor, and
// of those the ones whose bitmap is smaller than this (draw-glyph.c).
constexpr float kMostCachedSize = 256;
constexpr int kMostCachedSide = 256;
// Each thread keeps no more than MuPDF keeps in all, and empties its cache when it is full: filling it again
// costs one of MuPDF's lookups for each glyph.
constexpr size_t kSlots = 1024, kMostEntries = kSlots / 2;
constexpr int64_t kMostPixels = 1 << 20;
// A glyph is lent to no more than this many callers at once on one thread; beyond them it is kept as MuPDF
// keeps it. MuPDF gives back each glyph before it asks for the next.
constexpr size_t kMostLent = 4;

std::atomic<uint64_t> g_purges = 0;
std::atomic<void (*)()> g_listener = nullptr;

// MuPDF's key, with what else the drawing is given.
struct Key {
  fz_font* font;
  fz_colorspace* model;
  int a, b, c, d;
  int glyph, aa, alpha;
  unsigned char e, f;

  bool operator==(const Key&) const = default;

  size_t Hash() const {
    uint64_t hash = reinterpret_cast<uintptr_t>(font) ^ (reinterpret_cast<uintptr_t>(model) << 7);
    for (const uint64_t word : {uint64_t(uint32_t(a)), uint64_t(uint32_t(b)), uint64_t(uint32_t(c)),
                                uint64_t(uint32_t(d)), uint64_t(uint32_t(glyph)),
                                uint64_t(e) | uint64_t(f) << 8 | uint64_t(aa) << 16 | uint64_t(alpha) << 24})
      hash = (hash ^ word) * 0x9e3779b97f4a7c15ull;
    return static_cast<size_t>(hash >> 32);
  }
};

struct Entry {
  Key key;
  fz_glyph* glyph = nullptr;
};

class ThreadGlyphs {
 public:
  ~ThreadGlyphs() {
    if (m_context) Empty(m_context);
  }

  bool IsOutdated() const { return m_purges != g_purges.load(std::memory_order_acquire); }

  void Update(fz_context* context) {
    if (const uint64_t purges = g_purges.load(std::memory_order_acquire); purges != m_purges) {
      Empty(context);
      m_purges = purges;
    }
  }

  fz_glyph* Find(fz_context* context, const Key& key) {
    Update(context);
    for (size_t slot = key.Hash() % kSlots;; slot = (slot + 1) % kSlots) {
      if (!m_slots[slot].glyph) return nullptr;
      if (m_slots[slot].key == key) return Lend(context, m_slots[slot].glyph);
    }
  }

  void Keep(fz_context* context, const Key& key, fz_glyph* glyph) {
    const int64_t pixels = int64_t{fz_glyph_width(context, glyph)} * fz_glyph_height(context, glyph);
    if (m_count + 1 > kMostEntries || m_pixels + pixels > kMostPixels) Empty(context);
    m_context = context;
    size_t slot = key.Hash() % kSlots;
    while (m_slots[slot].glyph) slot = (slot + 1) % kSlots;
    fz_keep_font(context, key.font);
    m_slots[slot] = {key, fz_keep_glyph(context, glyph)};
    ++m_count;
    m_pixels += pixels;
  }

  bool GiveBack(const fz_glyph* glyph) {
    for (size_t at = 0; at < m_lentCount; ++at) {
      if (m_lent[at] != glyph) continue;
      m_lent[at] = m_lent[--m_lentCount];
      return true;
    }
    return false;
  }

 private:
  fz_glyph* Lend(fz_context* context, fz_glyph* glyph) {
    if (m_lentCount == kMostLent) return fz_keep_glyph(context, glyph);
    m_lent[m_lentCount++] = glyph;
    return glyph;
  }

  void Empty(fz_context* context) {
    // What is still lent, as when MuPDF lost a glyph to an error, is given its own reference, which the
    // caller's drop then gives up.
    for (size_t at = 0; at < m_lentCount; ++at) fz_keep_glyph(context, const_cast<fz_glyph*>(m_lent[at]));
    m_lentCount = 0;
    for (Entry& entry : m_slots) {
      if (!entry.glyph) continue;
      __real_fz_drop_glyph(context, entry.glyph);
      fz_drop_font(context, entry.key.font);
      entry = {};
    }
    m_count = 0;
    m_pixels = 0;
  }

  std::array<Entry, kSlots> m_slots{};
  size_t m_count = 0;
  int64_t m_pixels = 0;
  std::array<const fz_glyph*, kMostLent> m_lent{};
  size_t m_lentCount = 0;
  uint64_t m_purges = g_purges.load(std::memory_order_acquire);
  fz_context* m_context = nullptr;
};

ThreadGlyphs& Glyphs() {
  thread_local ThreadGlyphs t_glyphs;
  return t_glyphs;
}

// What FreeType is given to stroke a glyph (font.c): the matrix as MuPDF moved it between pixels, the
// expansion of the page's matrix, by which the line is widened, the line, and whether to anti-alias.
struct StrokeKey {
  fz_font* font;
  int glyph;
  std::array<float, 6> shape;
  float expansion, width, miter_limit;
  int cap, join;
  bool aa;

  bool operator==(const StrokeKey&) const = default;
};

struct StrokeKeyHash {
  size_t operator()(const StrokeKey& key) const {
    uint64_t hash = reinterpret_cast<uintptr_t>(key.font) ^ uint64_t(uint32_t(key.glyph)) << 3;
    const auto mix = [&](float value) {
      uint32_t bits;
      std::memcpy(&bits, &value, sizeof bits);
      hash = (hash ^ bits) * 0x9e3779b97f4a7c15ull;
    };
    for (const float value : key.shape) mix(value);
    for (const float value : {key.expansion, key.width, key.miter_limit}) mix(value);
    hash = (hash ^ uint64_t(key.cap | key.join << 8 | key.aa << 16)) * 0x9e3779b97f4a7c15ull;
    return static_cast<size_t>(hash >> 32);
  }
};

// Past either, the glyphs that are kept are let go of.
constexpr size_t kMostStrokedGlyphs = 1024;
constexpr int64_t kMostStrokedPixels = 1 << 22, kMostStrokedGlyphPixels = 1 << 18;

class StrokedGlyphs {
 public:
  fz_glyph* Get(fz_context* context, const StrokeKey& key, fz_glyph* (*stroke)(void*), void* data) {
    std::unique_lock lock(m_mutex);
    for (;;) {
      const auto [at, added] = m_entries.try_emplace(key);
      if (added) break;
      if (at->second) return fz_keep_glyph(context, at->second);
      m_stroked.wait(lock);
    }
    const uint64_t generation = m_generation;
    lock.unlock();
    fz_glyph* stroked = nullptr;
    fz_var(stroked);
    fz_try(context) {
      stroked = stroke(data);
    }
    fz_catch(context) {
      lock.lock();
      m_entries.erase(key);
      lock.unlock();
      m_stroked.notify_all();
      fz_rethrow(context);
    }
    lock.lock();
    const int64_t pixels =
        stroked ? int64_t{fz_glyph_width(context, stroked)} * fz_glyph_height(context, stroked) : 0;
    if (!stroked || generation != m_generation || pixels > kMostStrokedGlyphPixels) {
      m_entries.erase(key);
    } else {
      if (m_kept + 1 > kMostStrokedGlyphs || m_pixels + pixels > kMostStrokedPixels) LetGo(context);
      m_entries[key] = fz_keep_glyph(context, stroked);
      fz_keep_font(context, key.font);
      ++m_kept;
      m_pixels += pixels;
    }
    lock.unlock();
    m_stroked.notify_all();
    return stroked;
  }

  void Forget(fz_context* context) {
    const std::lock_guard lock(m_mutex);
    LetGo(context);
    ++m_generation;
  }

 private:
  // Of the glyphs that are being stroked, only the absence is kept.
  void LetGo(fz_context* context) {
    std::erase_if(m_entries, [&](const auto& entry) {
      if (!entry.second) return false;
      __real_fz_drop_glyph(context, entry.second);
      fz_drop_font(context, entry.first.font);
      return true;
    });
    m_kept = 0;
    m_pixels = 0;
  }

  std::mutex m_mutex;
  std::condition_variable m_stroked;
  // Null while a thread strokes it.
  std::unordered_map<StrokeKey, fz_glyph*, StrokeKeyHash> m_entries;
  size_t m_kept = 0;
  int64_t m_pixels = 0;
  // Counts MuPDF's purges, after which what was being stroked is not kept.
  uint64_t m_generation = 0;
};

StrokedGlyphs& Stroked() {
  static auto& stroked = *new StrokedGlyphs;
  return stroked;
}

}  // namespace

fz_glyph* MuColoredType3Glyph(fz_context* context, fz_font* font, int glyph, fz_matrix* matrix,
                              fz_colorspace* model, const fz_irect* scissor, int aa) {
  if (!font->t3procs || !font->t3flags || glyph < 0 || glyph > 255) return nullptr;
  if ((font->t3flags[glyph] & (FZ_DEVFLAG_COLOR | FZ_DEVFLAG_MASK)) != FZ_DEVFLAG_COLOR) return nullptr;
  // Placed as MuPDF places the glyphs that it keeps, and cut to the scissor as it cuts those that it does
  // not.
  fz_matrix shape;
  unsigned char e, f;
  fz_irect area = fz_infinite_irect;
  if (fz_subpixel_adjust(context, matrix, &shape, &e, &f) > kMostCachedSize) {
    const int x = static_cast<int>(std::floor(matrix->e)), y = static_cast<int>(std::floor(matrix->f));
    area = {scissor->x0 - x, scissor->y0 - y, scissor->x1 - x, scissor->y1 - y};
  }
  return fz_render_t3_glyph(context, font, glyph, shape, model, &area, aa);
}

fz_glyph* MuThreadGlyph(fz_context* context, fz_font* font, int glyph, fz_matrix* matrix,
                        fz_colorspace* model, const fz_irect* scissor, int alpha, int aa,
                        MuGlyphRenderer* render) {
  // A Type 3 glyph may hold objects of its document, which MuPDF's cache lets go of with the document.
  if (!fz_font_ft_face(context, font)) {
    if (fz_glyph* const colored = MuColoredType3Glyph(context, font, glyph, matrix, model, scissor, aa))
      return colored;
    return render(context, font, glyph, matrix, model, scissor, alpha, aa);
  }
  // MuPDF moves the glyph to the nearest of a few positions between pixels, and keys it by that.
  fz_matrix placed = *matrix, shape;
  Key key{.font = font, .model = model, .glyph = glyph, .aa = aa, .alpha = alpha};
  if (fz_subpixel_adjust(context, &placed, &shape, &key.e, &key.f) > kMostCachedSize)
    return render(context, font, glyph, matrix, model, scissor, alpha, aa);
  key.a = static_cast<int>(shape.a * 65536), key.b = static_cast<int>(shape.b * 65536);
  key.c = static_cast<int>(shape.c * 65536), key.d = static_cast<int>(shape.d * 65536);
  ThreadGlyphs& glyphs = Glyphs();
  if (fz_glyph* const found = glyphs.Find(context, key)) {
    *matrix = placed;
    return found;
  }
  fz_glyph* const drawn = render(context, font, glyph, matrix, model, scissor, alpha, aa);
  if (drawn && fz_glyph_width(context, drawn) < kMostCachedSide &&
      fz_glyph_height(context, drawn) < kMostCachedSide)
    glyphs.Keep(context, key, drawn);
  return drawn;
}

fz_glyph* MuSharedStrokedGlyph(fz_context* context, fz_font* font, int glyph, fz_matrix* placed,
                               fz_matrix matrix, const fz_stroke_state& line, int aa,
                               fz_glyph* (*stroke)(void* data), void* data) {
  fz_matrix moved = *placed, shape;
  unsigned char e, f;
  fz_subpixel_adjust(context, &moved, &shape, &e, &f);
  const StrokeKey key{.font = font,
                      .glyph = glyph,
                      .shape = {shape.a, shape.b, shape.c, shape.d, shape.e, shape.f},
                      .expansion = fz_matrix_expansion(matrix),
                      .width = line.linewidth,
                      .miter_limit = line.miterlimit,
                      .cap = line.start_cap,
                      .join = line.linejoin,
                      .aa = aa > 0};
  fz_glyph* const stroked = Stroked().Get(context, key, stroke, data);
  // As MuPDF moves it when it strokes it.
  if (stroked) *placed = moved;
  return stroked;
}

void MuForgetStrokedGlyphs(fz_context* context) {
  Stroked().Forget(context);
}

bool MuGiveBackGlyph(const fz_glyph* glyph) {
  return glyph && Glyphs().GiveBack(glyph);
}

void MuForgetThreadGlyphs() {
  g_purges.fetch_add(1, std::memory_order_acq_rel);
  if (void (*const listener)() = g_listener.load(std::memory_order_acquire)) listener();
}

void MuListenForForgottenGlyphs(void (*listener)()) {
  g_listener.store(listener, std::memory_order_release);
}

bool MuThreadKeepsForgottenGlyphs() {
  return Glyphs().IsOutdated();
}

void MuLetGoOfForgottenGlyphs() {
  Glyphs().Update(MuContext());
}

}  // namespace corvex
