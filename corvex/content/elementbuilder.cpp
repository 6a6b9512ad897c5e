/*
 * Builds elements for a client who may still change the one made last. Start therefore settles
 * that element before it copies m_state into a new one: Settle reads back what the client left in
 * it and moves the state and the text cursor on. A group or text object keeps a copy of the state
 * from before it, and its end goes back to that copy except for the font. Require comes before
 * Start, so a refused argument leaves the builder as it was.
 */
#include "content/elementbuilder.h"

#include "content/elementreader.h"
#include "graphics/shapedtext.h"

namespace corvex {
namespace {

using enum ElementType;

constexpr double kDefaultFontSize = 12;

// Glyphs and mitred corners reach beyond the boxes of their elements, so it is generous.
Rect BoxAround(const Obj& stream) {
  // Forms inside the stream are not entered; the bounds of the form element stand for its
  // contents. Where nothing paints, the box stays unset and a default Rect results.
  std::optional<Rect> box;
  ElementReader reader(stream);
  while (const Element* element = reader.Next()) {
    std::optional<Rect> bounds = element->Bounds();
    if (!bounds && element->type == kShading) bounds = kDefaultMediaBox;
    if (bounds) box = box ? box->United(*bounds) : *bounds;
  }
  return box ? box->Inflated(box->Width() / 10, box->Height() / 10) : Rect{};
}

}  // namespace

void ElementBuilder::Hold() const {
  m_state.Hold();
  if (m_last) m_last->Hold();
}

void ElementBuilder::Reset(const GState* state) {
  m_state = state ? *state : GState();
  // A state that names a font brings its own size along, so the default is for a state without
  // one.
  if (!m_state.font.obj()) m_state.fontSize = kDefaultFontSize;
  m_groups.clear();
  m_beforeText.reset();
  m_cursor = {};
  m_path.clear();
  m_last.reset();
}

void ElementBuilder::Settle() {
  if (!m_last) return;
  // Taking the element out makes a second Settle harmless, and ends the builder's share in keeping
  // it alive.
  const std::shared_ptr<ClientElement> last = std::exchange(m_last, nullptr);
  const Element& element = last->element;
  // BeginGroup and BeginText made their copies before the client could change the element, so what
  // is taken over here ends with the group or text object.
  if (element.type == kGroupBegin || element.type == kTextBegin) m_state = element.state;
  if (!m_beforeText) return;
  // The order counts: a matrix of the element's own places the pen, and the advance or line offset
  // then goes on from there.
  if (element.text.hasMatrix) m_cursor.MoveTo(element.text.matrix);
  if (element.type == kText) m_cursor.Advance(element.text.Advance(element.state));
  if (element.type == kTextNewLine) m_cursor.NewLine(element.LineOffset());
  if (element.type == kText || element.type == kTextNewLine) m_state.leading = element.state.leading;
}

ClientElement& ElementBuilder::Start(ElementType type) {
  Settle();
  m_last = std::make_shared<ClientElement>(Element{type, m_state});
  if (type == kText || type == kTextNewLine)
    m_last->element.text.matrix = type == kText ? m_cursor.pen : m_cursor.line;
  return *m_last;
}

// The font stays, so that it need not be named again for each text object.
void ElementBuilder::Restore(const GState& saved) {
  const Font font = m_state.font;
  const double size = m_state.fontSize;
  m_state = saved;
  m_state.font = font;
  m_state.fontSize = size;
}

ClientElement& ElementBuilder::CreateImage(const Image& image, const Matrix& matrix) {
  Require(image.IsValid(), "The object is not an image");
  Element& element = Start(kImage).element;
  element.object = image.obj();
  // The image's matrix applies first. One that gives 200 by 100 at (50, 50), under a transform
  // that doubles, gives 400 by 200 at (100, 100).
  element.state.transform = matrix * element.state.transform;
  return *m_last;
}

ClientElement& ElementBuilder::CreateShading(const Obj& shading) {
  Start(kShading).element.object = shading;
  return *m_last;
}

ClientElement& ElementBuilder::CreateForm(const Obj& stream) {
  Require(stream.IsStream() && stream["Subtype"].AsName("Form") == "Form",
          "The object is not a content stream");
  // The client's own stream is changed here. A BBox that it already has is kept, and its content
  // is then not read.
  if (!stream["BBox"]) stream.Put("BBox", BoxAround(stream));
  if (!stream["Subtype"]) stream.Put("Subtype", Name("Form"));
  Start(kForm).element.object = stream;
  return *m_last;
}

ClientElement& ElementBuilder::BeginGroup() {
  m_groups.push_back(Start(kGroupBegin).element.state);
  return *m_last;
}

ClientElement& ElementBuilder::EndGroup() {
  // Left to Start, this would come after Restore, and a group begun just before would put its
  // inner state back over the restored one.
  Settle();
  if (!m_groups.empty()) {
    Restore(m_groups.back());
    m_groups.pop_back();
  }
  return Start(kGroupEnd);
}

ClientElement& ElementBuilder::Mark(ElementType type, std::string tag, const std::optional<Obj>& properties) {
  Require(!tag.empty(), "Marked content needs a tag");
  Require(!properties || properties->IsDict(), "The properties of marked content are a dictionary");
  Element& element = Start(type).element;
  element.tag = std::move(tag);
  element.object = properties ? *properties : m_last->scratch().NewDirect(Dict{});
  return *m_last;
}

void ElementBuilder::SetFont(const Font& font, double size) {
  // Settling later would let a group or text object begun just before overwrite the new font with
  // its own.
  Settle();
  m_state.font = font;
  m_state.fontSize = size;
}

ClientElement& ElementBuilder::BeginText() {
  m_beforeText = Start(kTextBegin).element.state;
  m_cursor = {};
  return *m_last;
}

ClientElement& ElementBuilder::EndText() {
  // This needs m_beforeText still set, and puts the last run's leading into the state that Restore
  // then discards.
  Settle();
  if (m_beforeText) Restore(*std::exchange(m_beforeText, std::nullopt));
  m_cursor = {};
  return Start(kTextEnd);
}

ClientElement& ElementBuilder::CreateRun(std::string text) {
  Start(kText).SetText(std::move(text));
  return *m_last;
}

ClientElement& ElementBuilder::CreateShapedRun(const ShapedText& shaped) {
  Element& element = Start(kText).element;
  // The font goes to this element alone. The size is the builder's, and later runs keep the
  // builder's font.
  element.state.font = shaped.font();
  double end = 0;
  for (const GlyphRun& run : shaped.Runs(1)) element.text.Append(run, end);
  return *m_last;
}

ClientElement& ElementBuilder::NewLine(std::optional<Point> offset) {
  Start(kTextNewLine).element.lineOffset = offset;
  return *m_last;
}

ClientElement& ElementBuilder::CreatePath(Path path) {
  Require(path.IsConsistent(), "The points of the path do not match its segment types");
  Start(kPath).element.path = std::move(path);
  return *m_last;
}

}  // namespace corvex
