#include "edit/redactedcontent.h"

#include "edit/reach.h"

namespace corvex {
namespace {

using enum ElementType;

// Patterns and masks that an element merely has in its state may be those of one that is gone, and would stay
// among the resources.
void DropUnusedPaint(Element& element, const SoftMask& inherited) {
  auto [fills, strokes] = InksOf(element);
  if (element.type == kShading || (element.type == kImage && !element.object["ImageMask"].AsBool()))
    fills = false;
  if (element.type == kForm || (element.type == kText && element.state.font.obj()["CharProcs"]))
    fills = strokes = true;
  if (!fills && element.state.fill.pattern) element.state.fill = {};
  if (!strokes && element.state.stroke.pattern) element.state.stroke = {};
  if (!element.Paints()) element.state.softMask = inherited;
}

}  // namespace

RedactedContent::RedactedContent(Document& document, const GState& initial_state)
    : m_writer(document), m_inheritedMask(initial_state.softMask) {
  m_writer.SetInitialState(initial_state);
}

void RedactedContent::Write(Element element) {
  DropUnusedPaint(element, m_inheritedMask);
  switch (element.type) {
    // Every run that is read knows its own place.
    case kTextNewLine: return;
    case kTextEnd: return EndText(element);
    case kTextBegin:
      m_textStart = m_held.size();
      m_hasRun = m_hasClip = m_lostClip = false;
      break;
    case kText:
      m_hasRun = true;
      m_hasClip |= element.state.textRenderMode >= TextRenderMode::kFillClip;
      break;
    case kMarkedContentBegin:
      m_marks.push_back({element.object});
      if (std::ranges::any_of(kReplacementTextKeys, [&](Key key) { return !!element.object[key]; })) {
        m_marks.back().place = m_held.size();
        ++m_marksWithText;
      }
      break;
    case kMarkedContentEnd:
      m_marksWithText -= m_marks.back().place.has_value();
      m_marks.pop_back();
      break;
    default: break;
  }
  if (m_textStart || m_marksWithText > 0) return m_held.push_back(std::move(element));
  Flush();
  m_writer.Write(element);
}

void RedactedContent::EndText(const Element& end) {
  if (m_textStart && !m_hasRun) m_held[*m_textStart].type = kNull;
  m_textStart.reset();
  m_held.push_back(end);
  if (!std::exchange(m_lostClip, false) || m_hasClip) return;
  Element nothing{kPath, end.state};
  nothing.path = Path::Of({});
  nothing.painting.clip = true;
  m_held.push_back(nothing);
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
