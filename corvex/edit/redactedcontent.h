#pragma once

#include "content/elementwriter.h"

namespace corvex {

// Writes what redaction leaves of one content stream, without what would give the rest away: replacement
// texts around it (ISO 32000-1, 14.9), and the positions of glyphs that are gone.
class RedactedContent {
 public:
  RedactedContent(Document& document, GState initial_state);

  void Write(Element element);
  // The element, seen only through `window`, which is in its own space.
  void WriteClipped(const Element& element, const Path& window);
  // Opens a group that is clipped to the path of `outline`, and closes it.
  void BeginClip(Element outline);
  void EndClip() { Write({ElementType::kGroupEnd}); }

  // Something was taken out at this point. Returns the identifiers of the marked content that is open.
  std::vector<int> NoteLoss();
  // The same for a run that clips and has lost all its glyphs.
  void NoteLostClip() { m_lostClip = true; }
  bool changed() const { return m_changed; }

  ContentWriter& Finish();

 private:
  struct Mark {
    Obj properties;
    // Of its beginning among the held elements, as long as it has a replacement text.
    std::optional<size_t> place;
  };

  void Add(Element element);
  void Close(ElementType opening, const Element& end);
  void BeginMark(const Element& mark);
  void EndText(const Element& end);
  void Flush();

  ElementWriter m_writer;
  SoftMask m_inheritedMask;
  // Elements wait here for as long as what comes later may change them.
  std::vector<Element> m_held;
  std::vector<Mark> m_marks;
  size_t m_marksWithText = 0;
  // Groups and text objects that have nothing in them yet, and are left out if it stays so.
  std::vector<Element> m_unopened;
  // Whether the open text object has runs that clip, and whether it had others.
  bool m_hasClip = false, m_lostClip = false;
  bool m_changed = false;
};

// The entries of marked content and of structure elements that repeat their content in words.
inline constexpr const char* kReplacementTextKeys[] = {"ActualText", "Alt", "Contents", "E", "T"};

}  // namespace corvex
