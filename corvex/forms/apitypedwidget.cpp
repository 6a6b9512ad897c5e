/*
 * Wraps form widgets in C calls by kind: text, check box, push button, combo box, list box,
 * signature and radio button. Creating goes through CreateNamed, which gets a field for a name,
 * and CreateFor, which checks the field and makes the widget on it. Most other calls first demand
 * the right field type through FieldOfType or RequireType and then work on the field, so widgets
 * that share a field share the effect. Combo and list boxes use the same option and selection
 * functions. Radio buttons are made through a RadioGroup, which stands for their common field.
 */
#include "corvex/typedwidget.h"
#include "forms/widget.h"
#include "graphics/image.h"

using namespace corvex;

namespace {

using enum FieldType;

// A combo box differs from a list box only by a flag of its field.
template <FieldType kType, bool kIsCombo = false>
Widget CreateFor(Document& document, const Rect& rect, const Field& field) {
  // Documents are compared by address, so the field must come from this very document object and
  // not from another one opened from the same file. This and the type check come before anything
  // is changed.
  Require(&field.document() == &document, "The field belongs to another document");
  field.RequireType(kType);
  // The flag is written in both directions and belongs to the field, not the widget. Making a list
  // box on a combo box's field therefore clears it and turns the field's existing widgets into
  // list boxes too.
  if (kType == kChoice) field.SetFlag(FieldFlag::kCombo, kIsCombo);
  return Widget::Create(field, rect);
}

// Only finds the field for the name; the checks and the combo flag are left to CreateFor, so both
// ways of creating a widget keep the same rules.
template <FieldType kType, bool kIsCombo = false>
Widget CreateNamed(Document& document, const Rect& rect, std::string_view name) {
  return CreateFor<kType, kIsCombo>(document, rect, FieldForWidget(document, name, kType));
}

// Takes the options to keep as its own copy, adds the new texts behind them and writes the whole
// list back. Each text serves as both value and label. Duplicates are not filtered: a kept option
// a with further texts b and b gives a, b, b.
void Offer(const Field& field, std::vector<FieldOption> options, const std::vector<std::string>& further) {
  for (const std::string& text : further) options.push_back({text, text});
  field.SetOptions(options);
}

void AddOptions(const Widget& widget, const std::vector<std::string>& texts) {
  Offer(widget.FieldOfType(kChoice), widget.field().Options(), texts);
}

void AddOption(const Widget& widget, const std::string& text) {
  AddOptions(widget, {text});
}

// Starts from an empty list, so earlier options go, and an empty `texts` leaves the field with
// none.
void ReplaceOptions(const Widget& widget, const std::vector<std::string>& texts) {
  Offer(widget.FieldOfType(kChoice), {}, texts);
}

// Drops every option that IsNamed matches, not just the first. If none matches, the same list is
// written back and no error is raised. The field's current value is not touched here.
void RemoveOption(const Widget& widget, const std::string& text) {
  std::vector<FieldOption> options = widget.FieldOfType(kChoice).Options();
  std::erase_if(options, [&](const FieldOption& option) { return option.IsNamed(text); });
  widget.field().SetOptions(options);
}

// Replaces the selection as a whole rather than adding to it. All texts are checked before the
// value is set, so one refused text leaves the old selection in place.
void Select(const Widget& widget, const std::vector<std::string>& texts) {
  const Field field = widget.FieldOfType(kChoice);
  const std::vector<FieldOption> options = field.Options();
  for (const std::string& text : texts) {
    const bool offered =
        std::ranges::any_of(options, [&](const FieldOption& option) { return option.IsNamed(text); });
    // A text passes if it is offered, if it is empty, if the field has no options to compare with,
    // or if it allows typing of one's own. With the options Red and Green, Blue is refused unless
    // kEdit is set.
    Require(offered || text.empty() || options.empty() || field.Has(FieldFlag::kEdit), '"', text,
            "\" is not among the options");
  }
  field.SetValues(texts);
}

// Turning on needs the widget, because each may have a state of its own and only this one's is to
// be chosen. Turning off applies to the field, so it clears the box whichever of its widgets is
// on.
void SetChecked(const Widget& widget, bool checked) {
  const Field field = widget.FieldOfType(kCheckBox);
  checked ? field.TurnOn(widget.obj()) : field.SetChecked(false);
}

// The type belongs to the field, but the answer to this one widget: of several on one field, one
// may be on while another is off.
template <FieldType kType>
bool IsOn(const Widget& widget) {
  widget.field().RequireType(kType);
  return widget.IsOn();
}

// Reads the field's value as text, so for a combo box it answers from the field and does not
// consult the option list.
template <FieldType kType>
std::string TextOf(const Widget& widget) {
  return widget.FieldOfType(kType).ValueAsText();
}

}  // namespace

VLM_Exception VLM_TextWidgetCreate(VLM_PDFDoc doc, const VLM_Rect* pos, VLM_UString field_name,
                                   VLM_Annot* result) {
  return Serve(result, CreateNamed<kText>, doc, pos, field_name);
}

// The field must already be a text field of this document, or CreateFor refuses it.
VLM_Exception VLM_TextWidgetCreateWithField(VLM_PDFDoc doc, const VLM_Rect* pos, const VLM_Field* field,
                                            VLM_Annot* result) {
  return Serve(result, CreateFor<kText>, doc, pos, field);
}

// Creates nothing in the document: the existing object is handed back as an annotation through
// ServeCast. The other calls here that create from an object or annotation work alike.
VLM_Exception VLM_TextWidgetCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_TextWidgetCreateFromAnnot(VLM_Annot annot, VLM_Annot* result) {
  return ServeCast(result, annot);
}

// Sets the text of the field, so other widgets of that field are concerned too. A widget whose
// field is not a text field is refused.
VLM_Exception VLM_TextWidgetSetText(VLM_Annot widget, VLM_UString text) {
  return Serve([](const Widget& w, std::string_view value) { w.FieldOfType(kText).SetText(value); }, widget,
               text);
}

VLM_Exception VLM_TextWidgetGetText(VLM_Annot widget, VLM_UString* result) {
  return Serve(result, TextOf<kText>, widget);
}

VLM_Exception VLM_CheckBoxWidgetCreate(VLM_PDFDoc doc, const VLM_Rect* pos, VLM_UString field_name,
                                       VLM_Annot* result) {
  return Serve(result, CreateNamed<kCheckBox>, doc, pos, field_name);
}

VLM_Exception VLM_CheckBoxWidgetCreateWithField(VLM_PDFDoc doc, const VLM_Rect* pos, const VLM_Field* field,
                                                VLM_Annot* result) {
  return Serve(result, CreateFor<kCheckBox>, doc, pos, field);
}

VLM_Exception VLM_CheckBoxWidgetCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_CheckBoxWidgetCreateFromAnnot(VLM_Annot annot, VLM_Annot* result) {
  return ServeCast(result, annot);
}

VLM_Exception VLM_CheckBoxWidgetIsChecked(VLM_Annot button, VLM_Bool* result) {
  return Serve(result, IsOn<kCheckBox>, button);
}

// Passing false clears the whole field, even if the widget given is not the one that is on.
VLM_Exception VLM_CheckBoxWidgetSetChecked(VLM_Annot button, VLM_Bool checked) {
  return Serve(SetChecked, button, checked);
}

VLM_Exception VLM_PushButtonWidgetCreate(VLM_PDFDoc doc, const VLM_Rect* pos, VLM_UString field_name,
                                         VLM_Annot* result) {
  return Serve(result, CreateNamed<kPushButton>, doc, pos, field_name);
}

VLM_Exception VLM_PushButtonWidgetCreateWithField(VLM_PDFDoc doc, const VLM_Rect* pos, const VLM_Field* field,
                                                  VLM_Annot* result) {
  return Serve(result, CreateFor<kPushButton>, doc, pos, field);
}

VLM_Exception VLM_PushButtonWidgetCreateFromObj(VLM_Obj obj, VLM_Annot* result) {
  return ServeCast(result, obj);
}

VLM_Exception VLM_PushButtonWidgetCreateFromAnnot(VLM_Annot annot, VLM_Annot* result) {
  return ServeCast(result, annot);
}

// The second template argument is what makes this a combo box; for a list box it stays false.
VLM_Exception VLM_ComboBoxWidgetCreate(VLM_PDFDoc doc, const VLM_Rect* pos, VLM_UString field_name,
                                       VLM_Annot* result) {
  return Serve(result, CreateNamed<kChoice, true>, doc, pos, field_name);
}

VLM_Exception VLM_ComboBoxWidgetCreateWithField(VLM_PDFDoc doc, const VLM_Rect* pos, const VLM_Field* field,
                                                VLM_Annot* result) {
  return Serve(result, CreateFor<kChoice, true>, doc, pos, field);
}

VLM_Exception VLM_ComboBoxWidgetCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_ComboBoxWidgetCreateFromAnnot(VLM_Annot annot, VLM_Annot* result) {
  return ServeCast(result, annot);
}

VLM_Exception VLM_ComboBoxWidgetAddOption(VLM_Annot combobox, VLM_UString value) {
  return Serve(AddOption, combobox, value);
}

VLM_Exception VLM_ComboBoxWidgetAddOptions(VLM_Annot combobox, VLM_TextList opts_list) {
  return Serve(AddOptions, combobox, opts_list);
}

VLM_Exception VLM_ComboBoxWidgetReplaceOptions(VLM_Annot combobox, VLM_TextList new_opts_list) {
  return Serve(ReplaceOptions, combobox, new_opts_list);
}

VLM_Exception VLM_ComboBoxWidgetRemoveOption(VLM_Annot combobox, VLM_UString value) {
  return Serve(RemoveOption, combobox, value);
}

// Goes through the same check as a list box's selection, with a list of one text. An empty text is
// accepted.
VLM_Exception VLM_ComboBoxWidgetSetSelectedOption(VLM_Annot combobox, VLM_UString value) {
  return Serve([](const Widget& w, const std::string& text) { Select(w, {text}); }, combobox, value);
}

VLM_Exception VLM_ComboBoxWidgetGetSelectedOption(VLM_Annot combobox, VLM_UString* result) {
  return Serve(result, TextOf<kChoice>, combobox);
}

// Leaves the second template argument at false, which clears the combo flag on the field found for
// the name.
VLM_Exception VLM_ListBoxWidgetCreate(VLM_PDFDoc doc, const VLM_Rect* pos, VLM_UString field_name,
                                      VLM_Annot* result) {
  return Serve(result, CreateNamed<kChoice>, doc, pos, field_name);
}

VLM_Exception VLM_ListBoxWidgetCreateWithField(VLM_PDFDoc doc, const VLM_Rect* pos, const VLM_Field* field,
                                               VLM_Annot* result) {
  return Serve(result, CreateFor<kChoice>, doc, pos, field);
}

VLM_Exception VLM_ListBoxWidgetCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_ListBoxWidgetCreateFromAnnot(VLM_Annot annot, VLM_Annot* result) {
  return ServeCast(result, annot);
}

VLM_Exception VLM_ListBoxWidgetAddOption(VLM_Annot listbox, VLM_UString value) {
  return Serve(AddOption, listbox, value);
}

VLM_Exception VLM_ListBoxWidgetAddOptions(VLM_Annot listbox, VLM_TextList opts_list) {
  return Serve(AddOptions, listbox, opts_list);
}

VLM_Exception VLM_ListBoxWidgetReplaceOptions(VLM_Annot listbox, VLM_TextList new_opts_list) {
  return Serve(ReplaceOptions, listbox, new_opts_list);
}

VLM_Exception VLM_ListBoxWidgetRemoveOption(VLM_Annot listbox, VLM_UString value) {
  return Serve(RemoveOption, listbox, value);
}

// The list given becomes the complete selection, so options selected before and not named again
// are dropped.
VLM_Exception VLM_ListBoxWidgetSetSelectedOptions(VLM_Annot listbox, VLM_TextList selected_opts_list) {
  return Serve(Select, listbox, selected_opts_list);
}

VLM_Exception VLM_SignatureWidgetCreate(VLM_PDFDoc doc, const VLM_Rect* pos, VLM_UString field_name,
                                        VLM_Annot* result) {
  return Serve(result, CreateNamed<kSignature>, doc, pos, field_name);
}

VLM_Exception VLM_SignatureWidgetCreateWithField(VLM_PDFDoc doc, const VLM_Rect* pos, const VLM_Field* field,
                                                 VLM_Annot* result) {
  return Serve(result, CreateFor<kSignature>, doc, pos, field);
}

VLM_Exception VLM_SignatureWidgetCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_SignatureWidgetCreateFromAnnot(VLM_Annot annot, VLM_Annot* result) {
  return ServeCast(result, annot);
}

VLM_Exception VLM_SignatureWidgetCreateSignatureAppearance(VLM_Annot self, VLM_Image img) {
  return Serve(&Widget::ShowImage, self, img);
}

VLM_Exception VLM_RadioButtonWidgetCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_RadioButtonWidgetCreateFromAnnot(VLM_Annot annot, VLM_Annot* result) {
  return ServeCast(result, annot);
}

VLM_Exception VLM_RadioButtonWidgetIsEnabled(VLM_Annot button, VLM_Bool* result) {
  return Serve(result, IsOn<kRadio>, button);
}

// The widget's own dictionary tells TurnOn which button is meant. There is no call here to switch
// a single radio button off.
VLM_Exception VLM_RadioButtonWidgetEnableButton(VLM_Annot button) {
  return Serve([](const Widget& w) { w.FieldOfType(kRadio).TurnOn(w.obj()); }, button);
}

// The group is built from the widget's field, so any button of one field leads to a group over
// that same field.
VLM_Exception VLM_RadioButtonWidgetGetGroup(VLM_Annot button, VLM_RadioButtonGroup* result) {
  return Serve(
      result, [](const Widget& w) { return RadioGroup(w.field()); }, button);
}

// No button is made by this call. Buttons come from VLM_RadioButtonGroupAdd and reach a page with
// VLM_RadioButtonGroupAddGroupButtonsToPage.
VLM_Exception VLM_RadioButtonGroupCreate(VLM_PDFDoc doc, VLM_UString field_name,
                                         VLM_RadioButtonGroup* result) {
  return Serve(
      result,
      [](Document& document, std::string_view name) {
        return RadioGroup(FieldForWidget(document, name, kRadio));
      },
      doc, field_name);
}

VLM_Exception VLM_RadioButtonGroupCreateFromField(const VLM_Field* field, VLM_RadioButtonGroup* result) {
  return Serve(
      result, [](const Field& f) { return RadioGroup(f); }, field);
}

// The lambda takes a reference and returns by value, which makes the copy. Both groups still stand
// for the same field.
VLM_Exception VLM_RadioButtonGroupCopy(VLM_RadioButtonGroup group, VLM_RadioButtonGroup* result) {
  return Serve(
      result, [](const RadioGroup& g) { return g; }, group);
}

VLM_Exception VLM_RadioButtonGroupDestroy(VLM_RadioButtonGroup auto_dealloc_obj) {
  return ServeDestroy<RadioGroup>(auto_dealloc_obj);
}

// The state's name is captured instead of being passed through Serve, so that a null pointer can
// be replaced by an empty string before it becomes a string object. The capture by reference
// relies on the lambda running before this function returns.
VLM_Exception VLM_RadioButtonGroupAdd(VLM_RadioButtonGroup group, const VLM_Rect* pos, const char* onstate,
                                      VLM_Annot* result) {
  return Serve(
      result,
      [&](const RadioGroup& g, const Rect& rect) {
        return Widget::Create(g.field(), rect, onstate ? onstate : "");
      },
      group, pos);
}

VLM_Exception VLM_RadioButtonGroupGetNumButtons(VLM_RadioButtonGroup group, uint32_t* result) {
  return Serve(result, &RadioGroup::size, group);
}

VLM_Exception VLM_RadioButtonGroupGetButton(VLM_RadioButtonGroup group, size_t index, VLM_Annot* result) {
  return Serve(result, &RadioGroup::Button, group, index);
}

VLM_Exception VLM_RadioButtonGroupGetField(VLM_RadioButtonGroup group, VLM_Field* result) {
  return Serve(result, &RadioGroup::field, group);
}

// Widget::Create is given a field and a rectangle but no page, so the buttons added to the group
// are put on a page by this separate step. Add them first.
VLM_Exception VLM_RadioButtonGroupAddGroupButtonsToPage(VLM_RadioButtonGroup group, VLM_Page page) {
  return Serve(&RadioGroup::PlaceButtons, group, page);
}
