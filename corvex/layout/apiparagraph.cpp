/*
 * Puts paragraphs, text runs and text styling behind the C interface. Paragraph settings are
 * mostly plain fields, which the setters assign, often within bounds, and the getters read back.
 * Styling works on any Node and has two sides: setters record a change on the node, while getters
 * ask Node::Style() for the style that applies. Code that adds a style property has to serve both
 * sides.
 */
#include "base/setters.h"
#include "layout/serve.h"

using namespace corvex;
using namespace corvex::flow;

namespace {

// Reads from Style(), not from style_changes. The plain `auto` return type makes a copy of the
// member, so the result stays valid even if Style() returns a temporary.
template <auto Member>
auto StyleOf(const Node& node) {
  return node.Style().*Member;
}

// The counterpart of StyleOf for colors: it writes into style_changes of this one node. Member is
// a template argument, so text and background color share the code.
template <auto Member>
void SetColor(Node& node, uint8_t red, uint8_t green, uint8_t blue) {
  node.style_changes.*Member = ColorOfBytes(red, green, blue);
}

}  // namespace

// Hands out the new run, which is the handle to keep for changing or styling just this stretch of
// text later.
VLM_Exception VLM_ParagraphAddText(VLM_Paragraph self, VLM_UString text, VLM_TextRun* result) {
  return Serve(result, &Paragraph::AddText, self, text);
}

// The bounds are template arguments, fixed at compile time: 0 to kMaxLength, so -1 lies outside
// them. The space after and the default tab stop use the same range.
VLM_Exception VLM_ParagraphSetSpaceBefore(VLM_Paragraph self, double val) {
  return Serve(AssignWithin<&Paragraph::space_before, 0, kMaxLength>, self, val);
}

VLM_Exception VLM_ParagraphGetSpaceBefore(VLM_Paragraph self, double* result) {
  return Serve(result, ValueOf<&Paragraph::space_before>, self);
}

VLM_Exception VLM_ParagraphSetSpaceAfter(VLM_Paragraph self, double val) {
  return Serve(AssignWithin<&Paragraph::space_after, 0, kMaxLength>, self, val);
}

VLM_Exception VLM_ParagraphGetSpaceAfter(VLM_Paragraph self, double* result) {
  return Serve(result, ValueOf<&Paragraph::space_after>, self);
}

// The lambda's TextAlign parameter is what tells Serve to turn the caller's int32_t into the enum;
// C++ would not convert it by itself.
VLM_Exception VLM_ParagraphSetJustificationMode(VLM_Paragraph self, int32_t val) {
  return Serve([](Paragraph& paragraph, TextAlign align) { paragraph.justification = align; }, self, val);
}

// The field is optional, and an unset one reads as kLeft. A caller cannot tell that from a
// paragraph set to the left on purpose, so writing the value back turns "unset" into a fixed
// choice.
VLM_Exception VLM_ParagraphGetJustificationMode(VLM_Paragraph self, int32_t* result) {
  return Serve(
      result, [](const Paragraph& paragraph) { return paragraph.justification.value_or(TextAlign::kLeft); },
      self);
}

// Indents may be negative, hence the lower bound of -kMaxLength where the spacing setters have 0.
// The end indent and the text indent allow the same.
VLM_Exception VLM_ParagraphSetStartIndent(VLM_Paragraph self, double val) {
  return Serve(AssignWithin<&Paragraph::start_indent, -kMaxLength, kMaxLength>, self, val);
}

VLM_Exception VLM_ParagraphGetStartIndent(VLM_Paragraph self, double* result) {
  return Serve(result, ValueOf<&Paragraph::start_indent>, self);
}

VLM_Exception VLM_ParagraphSetEndIndent(VLM_Paragraph self, double val) {
  return Serve(AssignWithin<&Paragraph::end_indent, -kMaxLength, kMaxLength>, self, val);
}

VLM_Exception VLM_ParagraphGetEndIndent(VLM_Paragraph self, double* result) {
  return Serve(result, ValueOf<&Paragraph::end_indent>, self);
}

VLM_Exception VLM_ParagraphSetTextIndent(VLM_Paragraph self, double val) {
  return Serve(AssignWithin<&Paragraph::text_indent, -kMaxLength, kMaxLength>, self, val);
}

VLM_Exception VLM_ParagraphGetTextIndent(VLM_Paragraph self, double* result) {
  return Serve(result, ValueOf<&Paragraph::text_indent>, self);
}

// SetBorder is a template that tables and cells use too, so a change to it reaches all three.
// Thickness and color are set together; the getter below returns only the thickness.
VLM_Exception VLM_ParagraphSetBorder(VLM_Paragraph self, double thickness, uint8_t red, uint8_t green,
                                     uint8_t blue) {
  return Serve(SetBorder<Paragraph>, self, thickness, red, green, blue);
}

VLM_Exception VLM_ParagraphGetBorderThickness(VLM_Paragraph self, double* result) {
  return Serve(result, BorderThickness<Paragraph>, self);
}

VLM_Exception VLM_ParagraphAddTabStop(VLM_Paragraph self, double val) {
  return Serve(&Paragraph::AddTabStop, self, val);
}

// Calls a method instead of reading a field, as the answer depends on the position in `val` as
// well as on the stops that were added.
VLM_Exception VLM_ParagraphGetNextTabStop(VLM_Paragraph self, double val, double* result) {
  return Serve(result, &Paragraph::NextTabStop, self, val);
}

VLM_Exception VLM_ParagraphSetDefaultTabStop(VLM_Paragraph self, double val) {
  return Serve(AssignWithin<&Paragraph::default_tab_stop, 0, kMaxLength>, self, val);
}

VLM_Exception VLM_ParagraphGetDefaultTabStop(VLM_Paragraph self, double* result) {
  return Serve(result, ValueOf<&Paragraph::default_tab_stop>, self);
}

// Uses Assign, without the bounds that the length setters pass. A negative number from the caller
// wraps in uint32_t: -1 arrives as 4,294,967,295.
VLM_Exception VLM_ParagraphSetSpacesPerTab(VLM_Paragraph self, uint32_t val) {
  return Serve(Assign<&Paragraph::spaces_per_tab>, self, val);
}

VLM_Exception VLM_ParagraphGetSpacesPerTab(VLM_Paragraph self, uint32_t* result) {
  return Serve(result, ValueOf<&Paragraph::spaces_per_tab>, self);
}

VLM_Exception VLM_ParagraphSetDisplayRtl(VLM_Paragraph self, VLM_Bool val) {
  return Serve(Assign<&Paragraph::right_to_left>, self, val);
}

VLM_Exception VLM_ParagraphIsDisplayRtl(VLM_Paragraph self, VLM_Bool* result) {
  return Serve(result, ValueOf<&Paragraph::right_to_left>, self);
}

// Replaces the run's whole text. To add text beside it, call VLM_ParagraphAddText, which gives a
// separate run.
VLM_Exception VLM_TextRunSetText(VLM_TextRun self, VLM_UString text) {
  return Serve(Assign<&Run::text>, self, text);
}

VLM_Exception VLM_TextRunGetText(VLM_TextRun self, VLM_UString* result) {
  return Serve(result, ValueOf<&Run::text>, self);
}

// Face and size go through Node methods, whereas italic, bold and the colors are written straight
// into style_changes.
VLM_Exception VLM_TextStyledElementSetFontFace(VLM_TextStyledElement impl, VLM_UString font_name) {
  return Serve(&Node::SetFontFace, impl, font_name);
}

// Reports the face from Style(), so it can be one that this node never had set on itself.
VLM_Exception VLM_TextStyledElementGetFontFace(VLM_TextStyledElement impl, VLM_UString* result) {
  return Serve(result, StyleOf<&TextStyle::face>, impl);
}

VLM_Exception VLM_TextStyledElementSetFontSize(VLM_TextStyledElement impl, double font_size) {
  return Serve(&Node::SetFontSize, impl, font_size);
}

VLM_Exception VLM_TextStyledElementGetFontSize(VLM_TextStyledElement impl, double* result) {
  return Serve(result, StyleOf<&TextStyle::size>, impl);
}

// Records false as well as true, so passing false is a change in its own right and not the removal
// of an earlier one.
VLM_Exception VLM_TextStyledElementSetItalic(VLM_TextStyledElement impl, VLM_Bool val) {
  return Serve([](Node& node, bool italic) { node.style_changes.italic = italic; }, impl, val);
}

VLM_Exception VLM_TextStyledElementIsItalic(VLM_TextStyledElement impl, VLM_Bool* result) {
  return Serve(result, StyleOf<&TextStyle::italic>, impl);
}

VLM_Exception VLM_TextStyledElementSetBold(VLM_TextStyledElement impl, VLM_Bool val) {
  return Serve([](Node& node, bool bold) { node.style_changes.bold = bold; }, impl, val);
}

VLM_Exception VLM_TextStyledElementIsBold(VLM_TextStyledElement impl, VLM_Bool* result) {
  return Serve(result, StyleOf<&TextStyle::bold>, impl);
}

VLM_Exception VLM_TextStyledElementSetTextColor(VLM_TextStyledElement impl, uint8_t red, uint8_t green,
                                                uint8_t blue) {
  return Serve(SetColor<&StyleChanges::color>, impl, red, green, blue);
}

VLM_Exception VLM_TextStyledElementSetBackgroundColor(VLM_TextStyledElement impl, uint8_t red, uint8_t green,
                                                      uint8_t blue) {
  return Serve(SetColor<&StyleChanges::background>, impl, red, green, blue);
}
