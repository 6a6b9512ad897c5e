#pragma once

#include <cstddef>
#include <vector>

#include "base/cancel.h"
#include "base/workbudget.h"

namespace corvex {

// MuPDF looks up from its work only between two operators of a page, and follows cycles through patterns
// and Type 3 fonts without end. While a watchdog lives, MuPDF's long loops on this thread answer to it.
class Watchdog {
 public:
  enum class Work {
    kInterpreting,  // Stopped by ending the content, so that no object is left half parsed.
    kPlaying,       // Touches no document, and is stopped by an error.
  };

  Watchdog(Work work, CancelFlag cancel);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;

  // Whether this thread is playing a list.
  static bool IsPlaying();
  // If so, spends `cost`, and if it should stop then, throws in MuPDF's way. Only for code that MuPDF calls.
  static void Interrupt(size_t cost = 0);
  // Whether this thread is playing a list that should stop: what follows would only be interrupted.
  static bool PlayingShouldStop();

  // A pattern's cell or a glyph can claim any size; only groups need to be as large as the canvas.
  static bool AllowsPixmap(double pixels);
  void SetCanvasPixels(double pixels) { m_canvasPixels = pixels; }

  Work work() const { return m_work; }
  bool ShouldStop() const {
    return m_cancel.IsSet() || m_spent > kMaxContentBytes || (m_budget && m_budget->IsStopped());
  }
  // The content read so far, in bytes; what is used twice counts twice.
  size_t spent() const { return m_spent; }
  void Spend(size_t bytes) { m_spent += bytes; }
  // A short file can show a string of millions of glyphs, each of which a list would keep. Those past
  // kMaxGlyphs are left out. A glyph that begins a text of its own, as each of a Type 3 font's drawn glyphs
  // and each one-letter string does, costs a list as much as kTextWeight glyphs in a run.
  bool AllowsGlyph(bool begins_text) { return (m_glyphs += begins_text ? kTextWeight : 1) <= kMaxGlyphs; }
  bool LeftOutGlyphs() const { return m_glyphs > kMaxGlyphs; }
  static constexpr size_t kMaxGlyphs = 1 << 22;
  static constexpr size_t kTextWeight = 16;
  // A stroked glyph is outlined afresh each time it is drawn, which costs as much as a thousand cached ones.
  // Whether a stroked text of `glyphs` is to be drawn: not once those that this thread's watchdog has let
  // through come to more than kMaxStrokedGlyphs, nor once it should stop.
  static bool AllowsStrokedGlyphs(size_t glyphs);
  static constexpr size_t kMaxStrokedGlyphs = 1 << 18;

  // Notes that a content stream, glyph or list starts to run. False if it is running already or must not.
  bool Enter(const void* content);
  void Leave(const void* content);

 private:
  static constexpr size_t kMaxContentBytes = 512 << 20;
  static constexpr double kMaxScratchPixels = 1 << 26;

  Work m_work;
  CancelFlag m_cancel;
  // A conversion's, whose cancelling stops its drawing too.
  const WorkBudget* m_budget;
  size_t m_spent = 0;
  size_t m_glyphs = 0;
  size_t m_strokedGlyphs = 0;
  double m_canvasPixels = 0;
  std::vector<const void*> m_running;
  Watchdog* m_outer;
};

}  // namespace corvex
