/*
 * Turns elements into operators, while m_states follows the graphics state in the content and
 * m_cursor the text position. Glyphs gather in m_pieces and raw bytes in m_raw; content() flushes
 * both, so operators written through it come after what was waiting. A text object in the content
 * may be closed early to let a painting or a transform through, and is reopened for the next run.
 * The cursor survives that gap, and the displaced flag records that the new text object has yet to
 * be moved to it.
 */
#include "content/elementwriter.h"

#include "sdf/document.h"

namespace corvex {
namespace {

using enum ElementType;

bool Clips(const Element& element) {
  return element.type == kPath && element.painting.clip;
}

Matrix Linear(const Matrix& m) {
  return {m.a, m.b, m.c, m.d, 0, 0};
}

}  // namespace

ElementWriter::ElementWriter(Document& document, Obj::Compression compression)
    : m_content(document, compression) {}

void ElementWriter::Hold() const {
  m_content.Hold();
  m_states.current().Hold();
}

void ElementWriter::SetInitialState(const GState& state) {
  Require(!m_hasBegun, "The default graphics state must be set before the first element is written");
  m_states.SetInitial(state);
}

void ElementWriter::Write(const Element& element) {
  const Matrix& transform = element.state.transform;
  // There is no way back from a matrix without an inverse, and undoing one for each of many built elements
  // would add up their rounding errors.
  const bool isolated =
      element.Paints() && transform != m_states.current().transform &&
      (!transform.IsInvertible() || (!element.source && element.type != kText && !Clips(element)));
  if (!isolated) return WriteAsItIs(element);
  WritePlaced(element);
  // A clipping path gets here only if its matrix has no inverse, so its area has collapsed to
  // nothing. The Q has just undone its clip, and an empty clip takes its place.
  if (Clips(element)) content().Clip({});
}

void ElementWriter::WritePlaced(const Element& element) {
  FlushRaw();
  // Within a text object the next run undoes the state, and q is not allowed.
  const bool in_text = element.type == kText && m_text && element.state.transform.IsInvertible();
  if (!element.Paints() || in_text) return WriteAsItIs(element);
  // Checked before the q is written, so that a failure does not leave it open.
  Require(element.path.IsConsistent(), "The points of the path do not match its segment types");
  Save();
  WriteAsItIs(element);
  Restore();
  // A run outside a text object moved the cursor in one of its own, which is over; the next one
  // starts from the identity.
  if (!m_inTextObject && !m_text) m_cursor = {};
}

void ElementWriter::WriteState(const Element& element) {
  FlushRaw();
  m_hasBegun = true;
  if (element.state.transform.IsInvertible()) return SetState(element.state, element.source.get());
  // A matrix without an inverse could not be undone for later elements, so the rest of the state
  // is written under the present transform.
  GState state = element.state;
  state.transform = m_states.current().transform;
  SetState(state, element.source.get());
}

void ElementWriter::WriteRaw(ByteView content) {
  // Waiting glyphs come before the raw bytes. The bytes themselves wait until something else is
  // written, because an operator may still be incomplete.
  FlushText();
  m_raw += content;
}

ContentWriter& ElementWriter::content() {
  FlushRaw();
  FlushText();
  return m_content;
}

// Raw operators change the state as they like, but what they open and close has to be followed.
void ElementWriter::FlushRaw() {
  if (m_raw.empty()) return;
  const Bytes raw = std::exchange(m_raw, {});
  // Written to m_content directly, since content() would call this method again.
  m_content.Raw(raw);
  ContentParser parser(raw);
  while (const Operation* operation = parser.Next()) {
    switch (operation->code) {
      case "q"_op: m_states.Push(); break;
      case "Q"_op: m_states.Pop(); break;
      case "BT"_op:
        m_text = {m_states.depth(), m_marks, false};
        // BT sets the text matrix back to the identity.
        m_cursor = {};
        break;
      case "ET"_op: m_text.reset(); break;
      case "BMC"_op:
      case "BDC"_op: ++m_marks; break;
      // A surplus EMC leaves the count at 0 instead of wrapping round.
      case "EMC"_op: m_marks -= m_marks > 0; break;
    }
  }
}

void ElementWriter::FlushText() {
  if (!m_pieces.empty()) m_content.ShowText(m_pieces);
  m_pieces.clear();
}

void ElementWriter::SetState(const GState& state, const ContentSource* source) {
  const AttributeSet changes = m_states.ChangesFor(state);
  if (changes.empty()) return;
  // The waiting glyphs belong to the old state and must be shown before it changes. Without a
  // change the method has already returned, so runs in one state can share a TJ.
  FlushText();
  // A cm is not allowed between BT and ET.
  if (state.transform != m_states.current().transform) InterruptText();
  m_states.Write(state, changes, source);
}

void ElementWriter::WriteAsItIs(const Element& element) {
  FlushRaw();
  m_hasBegun = true;
  if (element.Paints() && element.type != kText) {
    // Paths, images, shadings and forms may not stand inside a text object either.
    InterruptText();
    SetState(element.state, element.source.get());
  }
  switch (element.type) {
    case kNull: break;
    case kPath: WritePath(element); break;
    case kTextBegin:
      EndText();
      WriteState(element);
      m_cursor.MoveTo(element.text.matrix);
      // The matrices of runs that were read count from the start of their text object. If the
      // client moved that start up by 50, a run read at (10, 700) is written at (10, 750).
      m_lineShift = element.text.matrix;
      m_inTextObject = true;
      BeginText();
      if (m_text->displaced) SetTextMatrix(m_cursor.line);
      break;
    case kText: WriteRun(element); break;
    case kTextNewLine: WriteNewLine(element); break;
    case kTextEnd:
      EndText();
      m_inTextObject = false;
      m_cursor = {};
      m_lineShift = {};
      break;
    case kImage: content().DrawXObject(element.object); break;
    case kInlineImage: content().DrawInlineImage(*element.inlineImage); break;
    case kShading: content().DrawShading(element.object); break;
    case kForm: content().DrawXObject(m_states.SelfContained(element.object, element.source.get())); break;
    case kGroupBegin:
      // The state goes before the q, so the Q returns to it; m_states knows this and writes what
      // the next element needs to differ.
      WriteState(element);
      Save();
      break;
    case kGroupEnd: Restore(); break;
    case kMarkedContentBegin:
      content().BeginMarkedContent(element.tag, element.object);
      ++m_marks;
      break;
    case kMarkedContentEnd: EndMark(); break;
    case kMarkedContentPoint: content().MarkPoint(element.tag, element.object); break;
    case kGlyphMetrics:
      // d1 takes six operands, the width and a bounding box; d0 takes two.
      content().Op(element.glyphMetrics.size() == 6 ? "d1" : "d0", Color{element.glyphMetrics});
      break;
  }
}

void ElementWriter::WritePath(const Element& element) {
  if (element.path.empty()) return;
  const PathPainting& painting = element.painting;
  content().AddPath(element.path);
  // W must stand between the path and its painting operator, with which the clip takes effect.
  if (painting.clip) m_content.Op(painting.clipRule == FillRule::kNonZero ? "W" : "W*");
  m_content.EndPath(painting.fill, painting.stroke, painting.fillRule);
}

void ElementWriter::Save() {
  InterruptText();
  content().Save();
  m_states.Push();
}

void ElementWriter::Restore() {
  // A Q without its q is dropped.
  if (m_states.depth() == 0) return;
  InterruptText();
  content().Restore();
  m_states.Pop();
}

void ElementWriter::EndMark() {
  if (m_marks == 0) return;
  // If the text object began inside this sequence, it has to end before the EMC. If the sequence
  // began inside the text object, InterruptText leaves that open and the EMC falls within it.
  InterruptText();
  content().EndMarkedContent();
  --m_marks;
}

void ElementWriter::BeginText() {
  if (m_text) return;
  content().BeginText();
  // BT has reset the matrix in the content, so a cursor elsewhere, as after an interruption,
  // counts as displaced until a Tm is written.
  m_text = {m_states.depth(), m_marks, m_cursor.pen != Matrix{} || m_cursor.line != Matrix{}};
}

void ElementWriter::EndText() {
  if (m_text) content().EndText();
  m_text.reset();
}

void ElementWriter::InterruptText() {
  // Text that clips takes effect at ET, so an early end would clip too soon. A group or marked
  // sequence opened inside must also close inside: text begun with 1 mark open stays open while
  // there are 2.
  if (m_text && !m_text->clips && m_text->marks >= m_marks && m_text->groups >= m_states.depth()) EndText();
}

void ElementWriter::SetTextMatrix(Matrix matrix) {
  content().SetTextMatrix(matrix);
  // A Tm moves both the pen and the start of the line, and the cursor follows. It needs an open
  // text object.
  m_cursor.MoveTo(matrix);
  m_text->displaced = false;
}

void ElementWriter::WriteRun(const Element& element) {
  if (element.text.pieces.empty()) return;
  if (!element.state.font.obj()) {
    Element legible = element;
    legible.state.font = Font::Standard(document());
    return WriteRun(legible);
  }
  const GState& state = element.state;
  // The state comes before BT, because a change of transform may close the text object.
  SetState(state, element.source.get());
  BeginText();
  m_text->clips = m_text->clips || state.textRenderMode >= TextRenderMode::kFillClip;
  double gap = MoveToRun(element);
  for (const auto& [adjustment, codes, rise, spelling] : element.text.pieces) {
    state.font.NoteUse(codes);
    if (!spelling.text.empty())
      content().BeginMarkedContent("Span", Dict{{"ActualText", Text(spelling.text)}});
    // The rise of a piece is in thousandths of the font size: 250 at size 12 adds 3. Both Ts
    // operators go through content(), which flushes, so just this piece is shown raised and the
    // tracked state stays true.
    if (rise != 0) content().Op("Ts", state.textRise + rise * state.fontSize / 1000);
    // The gap from MoveToRun goes into the first piece; the exchange leaves 0 for the others.
    m_pieces.push_back({adjustment + std::exchange(gap, 0), codes});
    if (rise != 0) content().Op("Ts", state.textRise);
    if (spelling.ends) content().EndMarkedContent();
  }
  m_cursor.Advance(element.text.Advance(state));
}

double ElementWriter::MoveToRun(const Element& element) {
  const TextRun& run = element.text;
  if (run.hasMatrix) {
    // A matrix of the run's own is absolute, so earlier shifts of lines no longer count.
    m_lineShift = {};
    SetTextMatrix(run.matrix);
    return 0;
  }
  // Taken before the Tm below, which sets the pen back to the start of the line.
  const Matrix start = element.source ? run.matrix * m_lineShift : m_cursor.pen;
  // The matrix also starts the line, on which later new lines depend.
  if (m_text->displaced) SetTextMatrix(m_cursor.line);
  if (AreClose(start, m_cursor.pen)) return 0;
  // If the two matrices differ only in position, an adjustment in the TJ may bridge the distance.
  // It leaves the start of the line alone, which a Tm would move.
  if (AreClose(Linear(start), Linear(m_cursor.pen)) && start.IsInvertible()) {
    const Point offset = m_cursor.pen.Inverse().Apply(Point{start.h, start.v});
    if (const std::optional<double> adjustment = AdjustmentFor(offset, element.state)) {
      m_cursor.pen = start;
      return *adjustment;
    }
  }
  SetTextMatrix(start);
  return 0;
}

void ElementWriter::WriteNewLine(const Element& element) {
  const TextRun& text = element.text;
  if (element.source) WriteState(element);
  BeginText();
  if (text.hasMatrix) m_lineShift = {};
  const Matrix line = element.source || text.hasMatrix ? text.matrix * m_lineShift : m_cursor.line;
  if (text.hasMatrix || m_text->displaced || !AreClose(line, m_cursor.line)) SetTextMatrix(line);
  content().MoveText(element.LineOffset());
  m_cursor.NewLine(element.LineOffset());
  if (!element.source) return;
  // If an offset read as (0, -12) is now (0, -15), later runs that were read move 3 down in an
  // unscaled line, and further such changes add up. A line that was built returns above, so those
  // runs keep their places.
  const Point moved = Linear(line).Apply(element.LineOffset() - element.readLineOffset);
  m_lineShift = m_lineShift * Matrix::Translation(moved.x, moved.y);
}

}  // namespace corvex
