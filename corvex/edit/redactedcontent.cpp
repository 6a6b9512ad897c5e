/*
 * Passes elements on to a writer, but holds them back while marked content with a replacement text
 * is open, since a later loss must still be able to change its beginning. Groups and text objects
 * wait separately until something is added inside them. Elements have to come in the order of the
 * stream, with each loss noted at its place, and Finish comes last, as it writes out what is still
 * held.
 */
#include "edit/redactedcontent.h"

#include "edit/reach.h"

namespace corvex {
namespace {

using enum ElementType;

// Patterns and masks that an element merely has in its state may be those of one that is gone, and would stay
// among the resources.
void DropUnusedPaint(Element& element, const SoftMask& inherited) {
  auto [fills, strokes] = InksOf(element);
  // These bring their own colours, so the fill pattern of the state does not show in them. A
  // stencil paints with it and must keep it.
  const bool has_own_colors =
      element.type == kShading || element.type == kForm || (element.IsImage() && !IsStencil(element));
  if (has_own_colors) fills = false;
  // The glyph procedures of such a font may use both colours, whatever the render mode says.
  if (element.type == kText && element.state.font.obj()["CharProcs"]) fills = strokes = true;
  if (!fills && element.state.fill.pattern) element.state.fill = {};
  if (!strokes && element.state.stroke.pattern) element.state.stroke = {};
  if (!element.Paints()) element.state.softMask = inherited;
}

}  // namespace

RedactedContent::RedactedContent(Document& document, GState initial_state)
    : m_writer(document), m_inheritedMask(initial_state.softMask) {
  // A form no longer inherits a pattern, but names it where it paints with it.
  for (Paint* paint : {&initial_state.fill, &initial_state.stroke}) {
    if (!paint->pattern) continue;
    *paint = {};
    m_changed = true;
  }
  m_writer.SetInitialState(initial_state);
}

void RedactedContent::Write(Element element) {
  DropUnusedPaint(element, m_inheritedMask);
  switch (element.type) {
    // Every run that is read knows its own place.
    case kTextNewLine: return;
    case kGroupBegin:
    case kTextBegin: return m_unopened.push_back(std::move(element));
    case kGroupEnd: return Close(kGroupBegin, element);
    case kTextEnd: return EndText(element);
    case kText: m_hasClip |= element.state.textRenderMode >= TextRenderMode::kFillClip; break;
    case kMarkedContentBegin: return BeginMark(element);
    case kMarkedContentEnd:
      // Done before the end is added, so that the held elements can go out with it. A mark whose
      // texts NoteLoss took off has no place any more and was counted down there. There must be an
      // open mark here.
      m_marksWithText -= m_marks.back().place.has_value();
      m_marks.pop_back();
      break;
    default: break;
  }
  Add(std::move(element));
}

void RedactedContent::Add(Element element) {
  // Whatever is added shows that the waiting openings are needed, so they go first, the outermost
  // in front.
  std::ranges::move(m_unopened, std::back_inserter(m_held));
  m_unopened.clear();
  m_held.push_back(std::move(element));
  if (m_marksWithText == 0) Flush();
}

void RedactedContent::Close(ElementType opening, const Element& end) {
  // An end that finds its own opening still waiting cancels it, and neither is written.
  !m_unopened.empty() && m_unopened.back().type == opening ? m_unopened.pop_back() : Add(end);
}

void RedactedContent::BeginMark(const Element& mark) {
  const bool has_text =
      std::ranges::any_of(kReplacementTextKeys, [&](Key key) { return !!mark.object[key]; });
  // Counted before Add, which would otherwise flush the mark at once and leave no held element for
  // `place` to point at.
  m_marksWithText += has_text;
  Add(mark);
  m_marks.push_back({mark.object, has_text ? std::optional(m_held.size() - 1) : std::nullopt});
}

void RedactedContent::EndText(const Element& end) {
  Close(kTextBegin, end);
  // When the last clipping run is gone, what follows would no longer be clipped and would show in
  // full. An empty clipping path keeps it hidden. It comes after the end of the text, since a path
  // cannot stand inside a text object.
  if (m_lostClip && !m_hasClip) {
    Element nothing{kPath, end.state};
    nothing.path = Path::Of({});
    nothing.painting.clip = true;
    Add(nothing);
  }
  m_lostClip = m_hasClip = false;
}

void RedactedContent::WriteClipped(const Element& element, const Path& window) {
  Element outline{kPath, element.state, element.source};
  outline.path = window;
  BeginClip(outline);
  Write(element);
  EndClip();
}

void RedactedContent::BeginClip(Element outline) {
  Write({kGroupBegin, outline.state, outline.source});
  // An outline without segments still has to clip everything away.
  if (outline.path.empty()) outline.path = Path::Of({});
  outline.painting = {.clip = true, .clipRule = outline.painting.fillRule};
  Write(outline);
}

std::vector<int> RedactedContent::NoteLoss() {
  m_changed = true;
  std::vector<int> identifiers;
  for (auto& [properties, place] : m_marks) {
    if (properties["MCID"].IsNumber()) identifiers.push_back(properties["MCID"].AsInt());
    if (!place) continue;
    // The texts are erased from a clone, because other marks may share the dictionary. `place` is
    // reset in the same step, so that each mark is counted down once. `properties` keeps its
    // identifier for later losses, and the held elements go out with the next Add or Finish.
    const Obj bare = m_held[*std::exchange(place, std::nullopt)].object = properties.Clone();
    for (const char* key : kReplacementTextKeys) bare.Erase(key);
    --m_marksWithText;
  }
  return identifiers;
}

void RedactedContent::Flush() {
  for (const Element& element : m_held) m_writer.Write(element);
  m_held.clear();
}

ContentWriter& RedactedContent::Finish() {
  Flush();
  return m_writer.content();
}

}  // namespace corvex
