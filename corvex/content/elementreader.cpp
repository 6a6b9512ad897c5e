/*
 * Reads content through a stack of interpreters, of which the top one supplies the elements. The
 * Enter methods work out the state in which nested content starts and push it with its resources;
 * Leave pops both. The interpreters share m_context, which carries the resources, the visibility
 * test, the operation count and the changed attributes. A budget that nested content uses up, and
 * that Leave does not refill, bounds the total work.
 */
#include "content/elementreader.h"

namespace corvex {
namespace {

constexpr size_t kMaxDepth = 64;
// Counted in operations; opening a content costs as much as some of them, and so do its bytes.
constexpr int64_t kBudget = 20'000'000, kCostOfOpening = 20, kBytesPerOperation = 16;

}  // namespace

ElementReader::ElementReader(Document& document, const LayerContext* layers)
    : m_document(document.Share()), m_budget(kBudget) {
  Require(!layers || &layers->document() == &document, "The layer context belongs to another document");
  if (layers) m_layers = *layers;
  // The function keeps a pointer to this reader, so the reader must stay where it was made. The
  // layer context is built when the first optional content turns up, unless the caller gave one.
  m_context.isVisible = [this](const Obj& optional_content) {
    if (!optional_content) return true;
    if (!m_layers) m_layers.emplace(*m_document);
    return m_layers->IsVisible(optional_content);
  };
}

ElementReader::ElementReader(const Page& page, const LayerContext* layers)
    : ElementReader(page.document(), layers) {
  Open(page.ContentData(), {page.obj(), page.Resources()});
}

ElementReader::ElementReader(const Obj& content, const Obj& resources, const LayerContext* layers)
    : ElementReader(content.document(), layers) {
  Require(content.IsStream() || content.IsArray(), "The object is not a content stream");
  AddFallbackResources(content["Resources"]);
  // An array is wrapped in a temporary page dictionary, so that Page joins its streams as it does
  // for a page.
  const Bytes data = content.IsStream()
                         ? content.StreamData()
                         : Page(m_document->NewDirect(Dict{{"Contents", content}})).ContentData();
  Open(data, {content, resources.HasKeys() ? resources : content["Resources"]});
}

void ElementReader::Hold() const {
  m_document->Hold();
  for (const Obj& resources : m_context.resources) resources.Hold();
}

Element* ElementReader::Next() {
  m_context.operations = 0;
  Element* element = m_open.back()->Next();
  // Operations of the outermost content are free, as its length already limits them. The budget is
  // tested in Enter, not here.
  if (depth() > 0) m_budget -= m_context.operations;
  return element;
}

void ElementReader::ForEach(const std::function<void(Element&)>& visit) {
  while (Element* element = Next()) {
    visit(*element);
    if (element->type != ElementType::kForm) continue;
    EnterForm();
    // The inner call returns when the form is exhausted, and Leave brings back the content that
    // this loop reads. The depth limit in Enter also bounds this recursion.
    ForEach(visit);
    Leave();
  }
}

void ElementReader::EnterForm() {
  Require(current() && current()->type == ElementType::kForm, "The current element is not a form");
  const Obj& form = current()->object;
  GState state = current()->state;
  // The form's matrix applies before the transform around it: with a matrix that halves and a
  // transform that moves by 100, x = 10 lands at 105.
  state.transform = form["Matrix"].AsMatrix() * state.transform;
  // These apply to a transparency group as a whole (ISO 32000-1, 11.6.6).
  if (form["Group"]["S"].IsName("Transparency")) {
    state.blendMode = BlendMode::kNormal;
    state.softMask = {};
    state.fillOpacity = state.strokeOpacity = 1;
  }
  Enter(form, form["Resources"], std::move(state));
}

void ElementReader::EnterPattern(bool of_fill, bool in_pattern_space) {
  Require(current(), "There is no current element");
  const Paint& paint = of_fill ? current()->state.fill : current()->state.stroke;
  Require(paint.pattern.IsStream(), "The current element is not painted with a tiling pattern");
  // A pattern cell inherits nothing from the element that it paints; it starts from a default
  // state.
  GState state;
  if (!in_pattern_space) state.transform = paint.pattern["Matrix"].AsMatrix() * paint.patternBase;
  const std::optional<ColorSpace> tint = paint.space.Underlying();
  // A cell with PaintType 2 has no colours of its own, so fills and strokes both take the
  // element's colour, in the space underlying the pattern space.
  if (tint && paint.pattern["PaintType"].AsInt() == 2) state.fill = state.stroke = {*tint, paint.color};
  Enter(paint.pattern, paint.pattern["Resources"], std::move(state));
}

void ElementReader::EnterGlyph(uint32_t code, Point origin, const Obj& resources) {
  const Element* run = current();
  Require(run && run->type == ElementType::kText && run->state.font.obj() &&
              run->state.font.type() == Font::Type::kType3,
          "The current element is not text in a Type 3 font");
  GState state = run->state;
  // At size 10 and a horizontal scale of 50, a unit square becomes 5 wide and 10 high, with its
  // corner at the origin of the glyph.
  const Matrix placed{state.fontSize * state.horizontalScale / 100, 0, 0, state.fontSize, origin.x, origin.y};
  state.transform = state.font.GlyphMatrix() * placed * run->TextToPage();
  const Obj own = state.font.obj()["Resources"];
  Enter(state.font.CharProc(code), own.HasKeys() ? own : resources, state);
}

void ElementReader::Leave() {
  Require(depth() > 0, "No nested content is open");
  m_open.pop_back();
  m_context.resources.pop_back();
}

void ElementReader::AddFallbackResources(const Obj& resources) {
  // The front is out of reach of Leave, which removes from the back.
  m_context.resources.insert(m_context.resources.begin(), resources);
}

void ElementReader::Enter(const Obj& stream, const Obj& resources, GState state) {
  const bool cycle =
      std::ranges::any_of(m_open, [&](const auto& open) { return open->source().holder == stream; });
  // Refused content is opened as empty rather than not at all, so that the caller's Leave still
  // has something to close.
  Bytes content = cycle || depth() >= kMaxDepth ? Bytes() : stream.StreamData();
  // Opening 1600 bytes costs 20 + 100 = 120 operations. Even empty contents add up: the millionth
  // would bring the budget to 0 and fail.
  m_budget -= kCostOfOpening + std::ssize(content) / kBytesPerOperation;
  Require(m_budget > 0, "The content draws too many forms within forms");
  // This has to precede Open, after which current() means the new content.
  m_context.changes = m_context.changes | state.DifferencesFrom(current()->state);
  Open(std::move(content), {stream.Exists() ? stream : source().holder,
                            resources.HasKeys() ? resources : source().resources, std::move(state)});
}

void ElementReader::Open(Bytes content, ContentSource source) {
  // The resources are copied before the source is moved away. The outer element is likewise
  // fetched before the push, while the top of the stack is still the enclosing content.
  m_context.resources.push_back(source.resources);
  const Element* outer = m_open.empty() ? nullptr : current();
  m_open.push_back(std::make_unique<Interpreter>(std::move(content), std::move(source), m_context, outer));
}

}  // namespace corvex
