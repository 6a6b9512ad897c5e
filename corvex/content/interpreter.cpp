/*
 * Runs the operators of a content stream and hands out one element at a time. Next takes
 * operations from the parser until one of them emits an element; operators that only change the
 * graphics state or build a path update the members and let the loop go on. Emit gives the element
 * the state and the marked content in force at that moment, so whether it comes before or after a
 * change matters. The strings of a text operator wait in m_unshown and are turned into elements by
 * later rounds of the loop, before the parser moves on. Each parameter that is set is also
 * recorded in the shared context's changes.
 */
#include "content/interpreter.h"

#include <ranges>

#include "base/log.h"
#include "sdf/document.h"

namespace corvex {
namespace {

using enum Attribute;
using enum ElementType;

// Bounds the saved states and the open marked content separately, so that endless q or BMC
// operators can't use up the memory.
constexpr size_t kMaxNesting = 1 << 15;

// Operands that aren't numbers are dropped, so "0.2 0.4 /P1 scn" gives 0.2 and 0.4 without the
// pattern's name.
std::vector<double> NumbersOf(const std::vector<Operand>& operands) {
  std::vector<double> numbers;
  for (const Operand& operand : operands) {
    if (operand.type == Obj::Type::kNumber) numbers.push_back(operand.number);
  }
  return numbers;
}

template <size_t kCount>
Paint DevicePaint(const Operation& operation) {
  const auto components = operation.Numbers<kCount>();
  return Paint::Device({{components.begin(), components.end()}});
}

Matrix MatrixOf(const Operation& operation) {
  const auto [a, b, c, d, h, v] = operation.Numbers<6>();
  return {a, b, c, d, h, v};
}

// The point at `index` among the last `count`.
Point PointOf(const Operation& operation, size_t index = 0, size_t count = 1) {
  return {operation.At(2 * index, 2 * count).number, operation.At(2 * index + 1, 2 * count).number};
}

// An operator with too few operands is skipped.
size_t OperandsNeeded(uint32_t code) {
  switch (code) {
    case "c"_op:
    case "cm"_op:
    case "Tm"_op: return 6;
    case "v"_op:
    case "y"_op:
    case "re"_op:
    case "k"_op:
    case "K"_op: return 4;
    case "rg"_op:
    case "RG"_op:
    case "\""_op: return 3;
    case "m"_op:
    case "l"_op:
    case "Td"_op:
    case "TD"_op:
    case "Tf"_op:
    case "d"_op: return 2;
    case "g"_op:
    case "G"_op:
    case "w"_op:
    case "M"_op:
    case "Tz"_op:
    case "Tj"_op:
    case "TJ"_op:
    case "'"_op: return 1;
    // Operators whose count varies also end up here; SetColor, for example, compares the
    // components with the colour space itself.
    default: return 0;
  }
}

}  // namespace

Obj ReadingContext::Find(const char* category, const std::string& name) const {
  for (const Obj& dictionary : std::views::reverse(resources)) {
    if (Obj found = dictionary[category][name]) return found;
  }
  return {};
}

// m_content is declared before m_parser, so it already holds the content when the parser is built
// from it.
Interpreter::Interpreter(Bytes content, ContentSource source, ReadingContext& context, const Element* outer)
    : m_content(std::move(content)), m_parser(m_content), m_context(context) {
  // The content has set nothing itself yet, whatever the state it starts from had stated. This
  // comes before the copy to m_state, so both are cleared, and the source is moved from only after
  // that copy.
  source.initialState.stated = {};
  m_state = source.initialState;
  m_source = std::make_shared<const ContentSource>(std::move(source));
  // This mark is never popped, so Emit and MarkContent can rely on m_marks.back().
  m_marks.push_back(outer ? Mark{outer->visible, outer->id} : Mark());
}

// The element lives in m_element, so a pointer from an earlier call is no longer valid after this
// one.
Element* Interpreter::Next() {
  m_element.reset();
  while (!m_element) {
    // m_unshown refers to operands of the last operation, so it has to be empty before the parser
    // is asked for another.
    if (!m_unshown.empty()) {
      ShowNextString();
      continue;
    }
    const Operation* operation = m_parser.Next();
    if (!operation) break;
    ++m_context.operations;
    if (operation->operands.size() >= OperandsNeeded(operation->code)) Execute(*operation);
  }
  return current();
}

// Replaces the element emitted before. An operation may therefore emit only one directly, which is
// why ' and " emit the new line and leave their string to the next round.
Element& Interpreter::Emit(ElementType type) {
  return m_element.emplace(type, m_state, m_source, m_marks.back().visible, m_marks.back().id);
}

void Interpreter::Execute(const Operation& operation) {
  if (ExecutePath(operation) || ExecuteText(operation) || ExecuteState(operation) || ExecuteColor(operation))
    return;
  switch (operation.code) {
    case "Do"_op: DrawXObject(m_context.Find("XObject", operation.Last().bytes)); break;
    case "BI"_op: DrawInlineImage(operation); break;
    case "sh"_op:
      if (Obj shading = m_context.Find("Shading", operation.Last().bytes); shading.HasKeys())
        Emit(kShading).object = shading;
      break;
    case "BMC"_op: MarkContent(kMarkedContentBegin, operation, 1); break;
    case "BDC"_op: MarkContent(kMarkedContentBegin, operation, 2); break;
    case "MP"_op: MarkContent(kMarkedContentPoint, operation, 1); break;
    case "DP"_op: MarkContent(kMarkedContentPoint, operation, 2); break;
    case "EMC"_op:
      // An EMC without a beginning is ignored, which keeps the first mark in place.
      if (m_marks.size() == 1) break;
      // Emitted before the mark is popped, so the end carries the same visibility and identifier
      // as the beginning.
      Emit(kMarkedContentEnd);
      m_marks.pop_back();
      break;
    case "d0"_op:
    case "d1"_op: Emit(kGlyphMetrics).glyphMetrics = NumbersOf(operation.operands); break;
  }
}

bool Interpreter::ExecutePath(const Operation& op) {
  switch (op.code) {
    case "m"_op: m_path.MoveTo(PointOf(op)); break;
    case "l"_op: m_path.LineTo(PointOf(op)); break;
    case "c"_op: m_path.CurveTo(PointOf(op, 0, 3), PointOf(op, 1, 3), PointOf(op)); break;
    case "v"_op:
      // v uses the current point as its first control point. After a close, a move to that point
      // opens a new subpath before the curve is added.
      if (!m_path.empty() && m_path.segments.back() == Segment::kClose) m_path.MoveTo(m_path.CurrentPoint());
      m_path.CurveTo(m_path.CurrentPoint(), PointOf(op, 0, 2), PointOf(op));
      break;
    case "y"_op: m_path.CurveTo(PointOf(op, 0, 2), PointOf(op), PointOf(op)); break;
    case "h"_op: m_path.Close(); break;
    case "re"_op: m_path.AddRect(PointOf(op, 0, 2), PointOf(op)); break;
    case "W"_op:
    case "W*"_op:
      // Only noted here: the clip goes out with the element of the next painting operator, and its
      // rule is independent of the fill rule, as in "W* f".
      m_painting.clip = true;
      m_painting.clipRule = op.code == "W"_op ? FillRule::kNonZero : FillRule::kEvenOdd;
      break;
    case "n"_op: PaintPath(false, false); break;
    case "f"_op:
    case "F"_op: PaintPath(true, false); break;
    case "f*"_op: PaintPath(true, false, FillRule::kEvenOdd); break;
    case "s"_op: m_path.Close(); [[fallthrough]];
    case "S"_op: PaintPath(false, true); break;
    case "b"_op: m_path.Close(); [[fallthrough]];
    case "B"_op: PaintPath(true, true); break;
    case "b*"_op: m_path.Close(); [[fallthrough]];
    case "B*"_op: PaintPath(true, true, FillRule::kEvenOdd); break;
    default: return false;
  }
  return true;
}

bool Interpreter::ExecuteText(const Operation& op) {
  const Operand& last = op.Last();
  switch (op.code) {
    case "BT"_op:
      m_cursor = {};
      m_matrixStated = false;
      Emit(kTextBegin);
      break;
    case "ET"_op: Emit(kTextEnd); break;
    case "Tc"_op: Set(kCharSpacing, m_state.charSpacing, last.number); break;
    case "Tw"_op: Set(kWordSpacing, m_state.wordSpacing, last.number); break;
    case "Tz"_op: Set(kHorizontalScale, m_state.horizontalScale, last.number); break;
    case "TL"_op: Set(kLeading, m_state.leading, last.number); break;
    case "Tr"_op: Set(kTextRenderMode, m_state.textRenderMode, CodeAs<TextRenderMode>(last.number)); break;
    case "Ts"_op: Set(kTextRise, m_state.textRise, last.number); break;
    case "Tf"_op:
      Set(kFont, m_state.font, FontNamed(op.At(0, 2).bytes));
      Set(kFontSize, m_state.fontSize, last.number);
      break;
    // Tm makes no element. The flag stays set until the next new line or text element takes it
    // over and clears it.
    case "Tm"_op:
      m_cursor.MoveTo(MatrixOf(op));
      m_matrixStated = true;
      break;
    // "0 -14 TD" sets the leading to 14 and moves down by 14, so a T* after it moves down by 14
    // again.
    case "TD"_op: Set(kLeading, m_state.leading, -last.number); [[fallthrough]];
    case "Td"_op: NewLine(PointOf(op)); break;
    case "T*"_op: NewLine({0, -m_state.leading}); break;
    case "\""_op:
      Set(kWordSpacing, m_state.wordSpacing, op.At(0, 3).number);
      Set(kCharSpacing, m_state.charSpacing, op.At(1, 3).number);
      [[fallthrough]];
    case "'"_op: NewLine({0, -m_state.leading}); [[fallthrough]];
    // The span covers the one operand if it is a string, and nothing otherwise.
    case "Tj"_op: m_unshown = {&last, last.type == Obj::Type::kString}; break;
    case "TJ"_op: m_unshown = last.items; break;
    default: return false;
  }
  return true;
}

bool Interpreter::ExecuteState(const Operation& op) {
  const Operand& last = op.Last();
  switch (op.code) {
    case "q"_op:
      Require(m_saved.size() < kMaxNesting, "The content is nested too deeply");
      m_saved.push_back(m_state);
      Emit(kGroupBegin);
      break;
    case "Q"_op: Restore(); break;
    // The new matrix applies first, then the old one: after "2 0 0 2 0 0 cm", "1 0 0 1 10 0 cm"
    // moves the origin by 20 in the outer space.
    case "cm"_op: Set(kTransform, m_state.transform, MatrixOf(op) * m_state.transform); break;
    case "w"_op: Set(kLineWidth, m_state.lineWidth, last.number); break;
    case "J"_op: Set(kLineCap, m_state.lineCap, CodeAs<LineCap>(last.number)); break;
    case "j"_op: Set(kLineJoin, m_state.lineJoin, CodeAs<LineJoin>(last.number)); break;
    case "M"_op: Set(kMiterLimit, m_state.miterLimit, last.number); break;
    case "d"_op: Set(kDash, m_state.dash, DashOf(NumbersOf(op.At(0, 2).items), last.number)); break;
    case "ri"_op: Set(kRenderingIntent, m_state.renderingIntent, RenderingIntentNamed(last.bytes)); break;
    case "i"_op: Set(kFlatness, m_state.flatness, last.number); break;
    case "gs"_op: ApplyExtGState(m_context.Find("ExtGState", last.bytes)); break;
    default: return false;
  }
  return true;
}

bool Interpreter::ExecuteColor(const Operation& op) {
  // Upper-case letters come before 'a' in ASCII, and the colour operators for strokes are the
  // upper-case ones.
  const bool stroke = op.name[0] < 'a';
  switch (op.code) {
    case "g"_op:
    case "G"_op: SetPaint(stroke, DevicePaint<1>(op)); break;
    case "rg"_op:
    case "RG"_op: SetPaint(stroke, DevicePaint<3>(op)); break;
    case "k"_op:
    case "K"_op: SetPaint(stroke, DevicePaint<4>(op)); break;
    case "cs"_op:
    case "CS"_op: SetColorSpace(stroke, op.Last().bytes); break;
    case "sc"_op:
    case "SC"_op:
    case "scn"_op:
    case "SCN"_op: SetColor(stroke, op); break;
    default: return false;
  }
  return true;
}

// type_identity_t keeps the value out of the deduction, so T comes from the parameter alone and
// the value converts to it. The attribute is recorded even if the value stays the same; `stated`
// belongs to the state and is undone by Q, whereas the context's changes are not.
template <class T>
void Interpreter::Set(Attribute attribute, T& parameter, std::type_identity_t<T> value) {
  parameter = std::move(value);
  m_state.stated.Add(attribute);
  m_context.changes.Add(attribute);
}

void Interpreter::Restore() {
  if (m_saved.empty()) return;
  // The comparison needs both states intact, so it comes before the saved one is moved out. What Q
  // brings back counts as changed just like what an operator sets.
  m_context.changes = m_context.changes | m_state.DifferencesFrom(m_saved.back());
  m_state = std::move(m_saved.back());
  m_saved.pop_back();
  Emit(kGroupEnd);
}

void Interpreter::ApplyExtGState(const Obj& dictionary) {
  const AttributeSet applied = m_state.Apply(dictionary);
  m_state.stated = m_state.stated | applied;
  m_context.changes = m_context.changes | applied;
}

void Interpreter::SetPaint(bool stroke, Paint paint) {
  Paint& current = stroke ? m_state.stroke : m_state.fill;
  // Compared before Set overwrites the paint. The colour is always recorded, the space only if it
  // differs, as when "0.5 g" follows "1 0 0 rg".
  if (!(paint.space == current.space)) m_context.changes.Add(stroke ? kStrokeColorSpace : kFillColorSpace);
  Set(stroke ? kStrokeColor : kFillColor, current, std::move(paint));
}

void Interpreter::SetColorSpace(bool stroke, const std::string& name) {
  // An entry is made before the space is read and stays empty if that fails. A broken space is
  // thus reported once for each name, and each later use leaves the paint as it is.
  const auto [entry, added] = m_spaces.try_emplace(name);
  if (added) {
    // Stands in when the resources have no such entry; device spaces and Pattern are always taken
    // by name.
    const Obj named = m_source->holder.document().NewDirect(Name(name));
    const Obj resource =
        name.starts_with("Device") || name == "Pattern" ? Obj() : m_context.Find("ColorSpace", name);
    try {
      entry->second = ColorSpace(resource ? resource : named);
    } catch (const Error& error) {
      Log(LogLevel::kWarning, error.what());
    }
  }
  if (entry->second) SetPaint(stroke, Paint::In(*entry->second));
}

void Interpreter::SetColor(bool stroke, const Operation& operation) {
  // Starts from the current space alone, so a pattern chosen earlier doesn't survive a new colour.
  Paint paint{(stroke ? m_state.stroke : m_state.fill).space, {NumbersOf(operation.operands)}};
  if (paint.space.type() == ColorSpace::Type::kPattern) {
    paint.pattern = m_context.Find("Pattern", operation.Last().bytes);
    paint.patternBase = m_source->initialState.transform;
  } else if (paint.color.components.size() < paint.space.components()) {
    return;
  }
  // Surplus numbers are cut, so four in a space of three components keep the first three. Only a
  // pattern can get here with too few, which are filled up with zeros.
  paint.color.components.resize(paint.space.components());
  SetPaint(stroke, std::move(paint));
}

Font Interpreter::FontNamed(const std::string& name) {
  if (const auto known = m_fonts.find(name); known != m_fonts.end()) return known->second;
  const Obj dictionary = m_context.Find("Font", name);
  // Only fonts that are found are kept; a missing name is looked up again each time and gives a
  // default font.
  return dictionary.IsDict() ? m_fonts.emplace(name, dictionary).first->second : Font();
}

// A path without points gives no element, but the path and a pending clip are cleared all the
// same, so neither reaches the next painting operator.
void Interpreter::PaintPath(bool fill, bool stroke, FillRule rule) {
  if (!m_path.points.empty()) {
    Element& element = Emit(kPath);
    element.path = m_path;
    element.painting = {fill, stroke, m_painting.clip, rule, m_painting.clipRule};
  }
  m_path.clear();
  m_painting = {};
}

void Interpreter::NewLine(Point offset) {
  Element& element = Emit(kTextNewLine);
  // Holds the line matrix from before the move, with the offset next to it, so the cursor must
  // move only afterwards.
  element.text = {{}, m_cursor.line, std::exchange(m_matrixStated, false)};
  element.lineOffset = element.readLineOffset = offset;
  m_cursor.NewLine(offset);
}

// Emits at most one string for each call and adds up the numbers in front of it: [(A) -50 -70 (B)]
// TJ gives A with 0, then B with -120. Empty strings are passed over without losing the numbers
// around them.
void Interpreter::ShowNextString() {
  double adjustment = 0;
  while (!m_unshown.empty()) {
    const Operand& item = m_unshown.front();
    m_unshown = m_unshown.subspan(1);
    if (item.type == Obj::Type::kNumber) adjustment += item.number;
    if (item.type != Obj::Type::kString || item.bytes.empty()) continue;

    TextRun run{{{adjustment, item.bytes}}, m_cursor.pen, std::exchange(m_matrixStated, false)};
    // The run has already copied the pen, so it starts where the previous one ended, and its own
    // adjustment is part of its advance.
    m_cursor.Advance(run.Advance(m_state));
    Emit(kText).text = std::move(run);
    return;
  }
  // Numbers behind the last string show nothing but still move the pen for the text that follows.
  m_cursor.Advance(AdjustmentOffset(adjustment, m_state));
}

void Interpreter::DrawXObject(const Obj& xobject) {
  const std::string subtype = xobject["Subtype"].AsName();
  if (!xobject.IsStream() || (subtype != "Image" && subtype != "Form")) return;
  Element& element = Emit(subtype == "Image" ? kImage : kForm);
  element.object = xobject;
  // An object can only be hidden further: within hidden content its own layer isn't even asked.
  element.visible = element.visible && m_context.isVisible(xobject["OC"]);
}

void Interpreter::DrawInlineImage(const Operation& operation) {
  const Obj dictionary = m_source->holder.document().NewDirect(operation.operands[0].ToValue());
  // A name without a resource stays as it is. The inline image thereby no longer depends on the
  // resources of this content where the name could be found.
  const auto resolved = [&](const Obj& space) {
    const std::string name = space.AsName();
    const Obj resource = name.starts_with("Device") ? Obj() : m_context.Find("ColorSpace", name);
    return resource ? resource : space;
  };
  const Obj space = dictionary["ColorSpace"];
  if (space.IsName()) dictionary.Put("ColorSpace", resolved(space));
  // In an array such as [/Indexed /CS0 ...], the second item is the base space and may be a
  // resource name too.
  if (space.IsArray() && space.At(1).IsName()) space.SetAt(1, resolved(space.At(1)));
  dictionary.Erase("Length");
  Emit(kInlineImage).inlineImage = std::make_shared<InlineImage>(dictionary, operation.operands[1].bytes);
}

void Interpreter::MarkContent(ElementType type, const Operation& operation, size_t operand_count) {
  const std::string& tag = operation.At(0, operand_count).bytes;
  const Operand& given = operation.Last();
  Obj properties;
  if (operand_count == 2) {
    properties = given.type == Obj::Type::kDict ? m_source->holder.document().NewDirect(given.ToValue())
                                                : m_context.Find("Properties", given.bytes);
  }
  if (type == kMarkedContentBegin) {
    Require(m_marks.size() < kMaxNesting, "The content is nested too deeply");
    // Starts as a copy of the enclosing mark: a sequence without an MCID keeps the outer
    // identifier, and a visible layer inside a hidden one stays hidden.
    Mark mark = m_marks.back();
    if (tag == "OC") mark.visible = mark.visible && m_context.isVisible(properties);
    if (const Obj mcid = properties["MCID"]; mcid.IsNumber()) mark.id = {mcid.AsInt(), m_source->holder};
    m_marks.push_back(std::move(mark));
  }
  // Emitted after the push, so a beginning already has the visibility and the identifier of its
  // own sequence.
  Element& element = Emit(type);
  element.tag = tag;
  element.object = properties;
}

}  // namespace corvex
