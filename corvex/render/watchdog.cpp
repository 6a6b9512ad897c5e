// Installs the handlers of MuPDF's hooks (base/muhooks.h): pdf_open_contents_stream, pdf_process_glyph,
// fz_show_glyph, fz_run_display_list, jbig2_allocator.
#include "render/watchdog.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/mufields.h"
#include "base/muhooks.h"

// It needs the fixed-width integers first.
#include <jbig2.h>

namespace corvex {
namespace {

constexpr size_t kMaxNesting = 48;
// Starting a stream takes about as long as reading this many bytes of one.
constexpr size_t kEntryCost = 128;
// How much is read between two looks at the watchdog.
constexpr size_t kContentStep = 1 << 10;
// From this many glyphs on, a run of them doubles its room when it is full.
constexpr int kGlyphStep = 1 << 10;
// An A0 sheet at 600 dpi, with a bit for each pixel.
constexpr size_t kMaxJbig2Bytes = 72 << 20;

thread_local Watchdog* t_watchdog = nullptr;

Watchdog* WatchdogOf(Watchdog::Work work) {
  return t_watchdog && t_watchdog->work() == work ? t_watchdog : nullptr;
}

// Keeps a content stream, glyph or list marked as running for a scope.
class Running {
 public:
  Running(Watchdog& watchdog, const void* content)
      : m_watchdog(watchdog), m_content(content), m_allowed(watchdog.Enter(content)) {}
  ~Running() {
    if (m_allowed) m_watchdog.Leave(m_content);
  }
  Running(const Running&) = delete;

  explicit operator bool() const { return m_allowed; }

 private:
  Watchdog& m_watchdog;
  const void* m_content;
  bool m_allowed;
};

// A content stream that ends early when the watchdog says so.
struct WatchedContent {
  static int Next(fz_context* context, fz_stream* stream, size_t) {
    const auto& self = *static_cast<WatchedContent*>(MuStateOf(stream));
    if (!self.source || self.watchdog.ShouldStop()) return EOF;
    fz_stream* source = self.source.get();
    const size_t count = std::min(fz_available(context, source, kContentStep), kContentStep);
    if (!count) return EOF;
    self.watchdog.Spend(count);
    return MuServePiece(stream, MuTakeReady(source, count));
  }

  static void Drop(fz_context*, void* state) { delete static_cast<WatchedContent*>(state); }

  WatchedContent(Watchdog& current, pdf_document* document, pdf_obj* contents)
      : watchdog(current), running(current, Mu(pdf_resolve_indirect_chain, contents)) {
    if (running) source.reset(Mu(mu::pdf_open_contents_stream.own, document, contents));
  }

  Watchdog& watchdog;
  Running running;
  MuStream source;
};

void* ReallocateForJbig2(Jbig2Allocator*, void* block, size_t size) {
  if (size > kMaxJbig2Bytes || (t_watchdog && t_watchdog->ShouldStop())) return nullptr;
  return std::realloc(block, std::max<size_t>(size, 1));
}

}  // namespace

Watchdog::Watchdog(Work work, CancelFlag cancel)
    : m_work(work),
      m_cancel(cancel),
      m_budget(WorkBudget::OfThread()),
      m_outer(std::exchange(t_watchdog, this)) {}

Watchdog::~Watchdog() {
  t_watchdog = m_outer;
}

bool Watchdog::IsPlaying() {
  return WatchdogOf(Work::kPlaying);
}

bool Watchdog::PlayingShouldStop() {
  return IsPlaying() && t_watchdog->ShouldStop();
}

bool Watchdog::AllowsPixmap(double pixels) {
  return !t_watchdog || pixels <= std::max(kMaxScratchPixels, t_watchdog->m_canvasPixels);
}

bool Watchdog::AllowsStrokedGlyphs(size_t glyphs) {
  return !t_watchdog ||
         (!t_watchdog->ShouldStop() && (t_watchdog->m_strokedGlyphs += glyphs) <= kMaxStrokedGlyphs);
}

// MuPDF passes this kind of error on, and caches nothing that it has interrupted.
void Watchdog::Interrupt(size_t cost) {
  if (!IsPlaying()) return;
  t_watchdog->Spend(cost);
  if (t_watchdog->ShouldStop()) MuThrow(MuContext(), MuFault::kTryLater, "The drawing was cancelled");
}

bool Watchdog::Enter(const void* content) {
  Spend(kEntryCost);
  if (ShouldStop() || m_running.size() >= kMaxNesting || std::ranges::count(m_running, content)) return false;
  m_running.push_back(content);
  return true;
}

void Watchdog::Leave(const void* content) {
  std::erase(m_running, content);
}

namespace {

fz_stream* OpenContents(fz_context* context, pdf_document* document, pdf_obj* contents) {
  Watchdog* watchdog = WatchdogOf(Watchdog::Work::kInterpreting);
  if (!watchdog) return mu::pdf_open_contents_stream.own(context, document, contents);
  auto* content = MuCallback(context, [&] { return new WatchedContent(*watchdog, document, contents); });
  return fz_new_stream(context, content, WatchedContent::Next, WatchedContent::Drop);
}

const MuInstall kOpenContents(mu::pdf_open_contents_stream, OpenContents);

void ProcessGlyph(fz_context* context, pdf_processor* processor, pdf_document* document, pdf_obj* resources,
                  fz_buffer* glyph) {
  // Fonts are loaded outside drawing too, and loading a Type 3 font runs its
  // glyphs.
  MuCallback(context, [&] {
    std::optional<Watchdog> own;
    if (!t_watchdog) own.emplace(Watchdog::Work::kInterpreting, nullptr);
    t_watchdog->Spend(glyph ? ViewOf(glyph).size() : 0);
    if (const Running running{*t_watchdog, glyph})
      Mu(mu::pdf_process_glyph.own, processor, document, resources, glyph);
  });
}

const MuInstall kProcessGlyph(mu::pdf_process_glyph, ProcessGlyph);

void ShowGlyph(fz_context* context, fz_text* text, fz_font* font, fz_matrix matrix, int glyph, int unicode,
               int wmode, int bidi_level, fz_bidi_direction direction, fz_text_language language) {
  // MuPDF gives up the rest of the string, and goes on with the next operator.
  if (Watchdog* watchdog = WatchdogOf(Watchdog::Work::kInterpreting);
      watchdog && !watchdog->AllowsGlyph(text && MuIsEmpty(text)))
    MuThrow(context, MuFault::kMinor, "The page shows more than %zu glyphs", Watchdog::kMaxGlyphs);
  // MuPDF grows a run of glyphs by a few at a time, which copies a long run again and again.
  if (text) MuGrowLastRun(context, text, kGlyphStep);
  mu::fz_show_glyph.own(context, text, font, matrix, glyph, unicode, wmode, bidi_level, direction, language);
}

const MuInstall kShowGlyph(mu::fz_show_glyph, ShowGlyph);

void RunList(fz_context* context, fz_display_list* list, fz_device* device, fz_matrix matrix, fz_rect area,
             fz_cookie* cookie) {
  if (!t_watchdog) return mu::fz_run_display_list.own(context, list, device, matrix, area, cookie);
  MuCallback(context, [&] {
    if (const Running running{*t_watchdog, list})
      Mu(mu::fz_run_display_list.own, list, device, matrix, area, cookie);
  });
  Watchdog::Interrupt();
}

const MuInstall kRunList(mu::fz_run_display_list, RunList);

// MuPDF reads a JBIG2 image file whole to learn its size, and a few bytes can stand for any number of pixels.
Jbig2Allocator* BoundedJbig2Allocator() {
  static Jbig2Allocator bounded{
      .alloc = [](Jbig2Allocator* self, size_t size) { return ReallocateForJbig2(self, nullptr, size); },
      .free = [](Jbig2Allocator*, void* block) { std::free(block); },
      .realloc = ReallocateForJbig2,
  };
  return &bounded;
}

const MuInstall kJbig2Allocator(mu::jbig2_allocator, BoundedJbig2Allocator);

}  // namespace
}  // namespace corvex
