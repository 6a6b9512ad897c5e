/*
 * Wraps reading, changing, creating and flattening form fields in C calls. Reading calls pass a
 * Field method straight to Serve. Changing calls go through ServeChange, which afterwards
 * refreshes the client's field record, and the three that set a value also carry it to other
 * fields of the same full name with ShareValue. Default appearances are handed out as graphics
 * states whose owners are attached to the document, one for each field asked about.
 */
#include "annots/styledtext.h"
#include "base/iterator.h"
#include "content/clientelement.h"
#include "corvex/field.h"
#include "forms/execute.h"
#include "forms/widget.h"

using namespace corvex;

namespace {

// The record is answered back as it is afterwards.
template <class Function, class... C>
VLM_Exception ServeChange(Function change, VLM_Field* field, C... flat) {
  // A failed change returns at once and leaves the record as it was. After a successful one the
  // second Serve runs an empty function whose parameter is a Field&, not const, and it is this
  // pass that writes the record back. Without it a client would go on with details from before,
  // such as an old name after VLM_FieldRename.
  const VLM_Exception error = Serve(change, field, flat...);
  return error ? error : Serve([](Field&) {}, field);
}

// Separate fields with one full name are to have one value (ISO 32000-1, 12.7.3.2).
void ShareValue(const Field& field) {
  // A field without a name has nothing to share by, and a signature belongs to its one field, so
  // neither is spread.
  const std::string name = field.FullName();
  if (name.empty() || field.type() == FieldType::kSignature) return;
  for (const Field& other : Field::All(field.document(), name)) {
    // The full name is compared again because All may find more than exact matches for a name. The
    // field itself is skipped by its dictionary, and fields of another type keep their values even
    // under the same name.
    if (other.obj() == field.obj() || other.type() != field.type() || other.FullName() != name) continue;
    if (!field.HasStates()) {
      // The others are set directly and not through ShareValue, so the spreading cannot start over
      // from them.
      other.SetValues(field.Values());
      continue;
    }
    // Only the very same state counts: buttons with different ones exclude each other.
    const std::string state = field.GetValue().AsText();
    // If this field is on with state A, another that has a widget for A turns that widget on,
    // while one that offers only B is switched off. If this field is off, the others are switched
    // off as well.
    const std::vector<Obj> widgets = other.Widgets();
    const auto same = std::ranges::find(widgets, state, OnStateOf);
    if (field.IsChecked() && same != widgets.end()) {
      other.TurnOn(*same);
    } else {
      other.SetChecked(false);
    }
  }
}

// One empty collection that is only lent, so that a client may destroy it or forget it.
VLM_ViewChangeCollection NoViewChanges() {
  // Made once, on the first call. The shared pointer itself lives on the heap and is never
  // deleted, so the lent handle stays usable even while other statics are destroyed at exit.
  static const auto& none = *new std::shared_ptr(std::make_shared<Boxed<ViewChanges>>(ViewChanges()));
  return reinterpret_cast<VLM_ViewChangeCollection>(none->Lend());
}

// A graphics state has an element as its owner; these are the owners of those that fields gave out.
struct DefaultStates final : Attachment {
  // Keyed by the identity of the field's dictionary. The map keeps the owners alive for as long as
  // the attachment exists.
  std::map<uintptr_t, std::shared_ptr<ClientElement>> owners;
};

// Builds a graphics state from the field's DA string. For "/Helv 12 Tf 0 g" it gets the font found
// for Helv, size 12 and a grey fill of 0, while its stroke stays at the default because no stroke
// colour is named.
ClientState& DefaultStateOf(Field& field) {
  const std::vector<Obj> widgets = field.Widgets();
  const DefaultAppearance style = DefaultAppearance::Parse(field.Attribute("DA").AsText());
  auto& owner = field.document().Attached<DefaultStates>().owners[field.obj().Identity()];
  if (!owner) owner = std::make_shared<ClientElement>(Element());
  // A second request for the same field reuses the owner but resets its state, so a handle given
  // out earlier sees the fresh values and loses changes made through it. The assignment yields the
  // element's own state, so the reference fills that one and not a copy.
  GState& state = owner->element.state = {};
  // The font name is resolved from the first widget, or from the field's own dictionary if it has
  // no widgets.
  state.font = FindFont(Annot(widgets.empty() ? field.obj() : widgets[0]), style.font_name);
  state.fontSize = style.font_size;
  // No components means that DA sets no such colour; the default paint must then stay.
  if (!style.fill.components.empty()) state.fill = Paint::Device(style.fill);
  if (!style.stroke.components.empty()) state.stroke = Paint::Device(style.stroke);
  return owner->state();
}

// Buttons with states store names, other fields strings. One text is written as a single object
// and several as an array, so {"a"} gives a and {"a", "b"} gives [a b]. With no texts DV is not
// touched.
void SetDefaultValue(const Field& field, const std::vector<std::string>& texts) {
  Array values;
  for (const std::string& text : texts)
    values.items.push_back(field.HasStates() ? Value(Name(text)) : Value(Text(text)));
  if (!texts.empty()) field.obj().Put("DV", texts.size() == 1 ? values.items[0] : Value(values));
}

// The default is reduced to texts first and written anew by SetDefaultValue, so its kind follows
// the field's type and not the object passed in. The value itself is handed to SetValue unchanged.
Field CreateField(Document& document, const std::string& name, FieldType type,
                  const std::optional<Obj>& value, const std::optional<Obj>& default_value) {
  const Field field = Field::Create(document, name, type);
  if (value) field.SetValue(*value);
  SetDefaultValue(field, TextsOf(default_value.value_or(Obj())));
  return field;
}

// An empty string stands for "not given" here, for the value as well as the default.
Field CreateFieldOfTexts(Document& document, const std::string& name, FieldType type,
                         const std::string& value, const std::string& default_value) {
  const Field field = Field::Create(document, name, type);
  if (!value.empty()) field.SetText(value);
  if (!default_value.empty()) SetDefaultValue(field, {default_value});
  return field;
}

// The index comes from the client as a signed number, so it passes CheckedIndex before it is used
// on the vector. The answer is the option's value, not its label.
std::string OptionAt(const Field& field, int index) {
  const std::vector<FieldOption> options = field.Options();
  return options[CheckedIndex(index, options.size(), "Option")].value;
}

}  // namespace

VLM_Exception VLM_FieldCreate(VLM_Obj field_dict, VLM_Field* result) {
  return Serve(
      result,
      [](const std::optional<Obj>& dict) { return dict ? std::optional(Field(*dict)) : std::nullopt; },
      field_dict);
}

// Tests the record's dictionary itself rather than a Field, so that a record holding something
// that is no field can still be asked about. A type or a name is enough, and either may be
// inherited from a parent. A null record is passed on as a null dictionary.
VLM_Exception VLM_FieldIsValid(const VLM_Field* field, VLM_Bool* result) {
  return ServeTest(
      result, [](const Obj& dict) { return dict.Inherited("FT") || dict.Inherited("T"); },
      field ? field->leaf_node : nullptr);
}

VLM_Exception VLM_FieldGetType(const VLM_Field* field, int32_t* result) {
  return Serve(result, &Field::type, field);
}

VLM_Exception VLM_FieldGetSDFObj(const VLM_Field* field, VLM_Obj* result) {
  return Serve(
      result, [](const Field& f) { return f.obj(); }, field);
}

VLM_Exception VLM_FieldGetName(const VLM_Field* field, VLM_UString* result) {
  return Serve(result, &Field::FullName, field);
}

VLM_Exception VLM_FieldGetPartialName(const VLM_Field* field, VLM_UString* result) {
  return Serve(result, &Field::PartialName, field);
}

VLM_Exception VLM_FieldRename(VLM_Field* field, VLM_UString field_name) {
  return ServeChange(&Field::Rename, field, field_name);
}

VLM_Exception VLM_FieldIsAnnot(const VLM_Field* field, VLM_Bool* result) {
  return Serve(result, &Field::IsWidget, field);
}

VLM_Exception VLM_FieldFindInheritedAttribute(const VLM_Field* field, const char* attrib, VLM_Obj* result) {
  return Serve(result, &Field::Attribute, field, attrib);
}

VLM_Exception VLM_FieldGetTriggerAction(const VLM_Field* field, int32_t trigger, VLM_Obj* result) {
  return Serve(result, &Field::TriggerAction, field, trigger);
}

VLM_Exception VLM_FieldIsLockedByDigitalSignature(const VLM_Field* field, VLM_Bool* result) {
  return Serve(result, &Field::IsLockedBySignature, field);
}

VLM_Exception VLM_FieldGetValue(const VLM_Field* field, VLM_Obj* result) {
  return Serve(result, &Field::GetValue, field);
}

VLM_Exception VLM_FieldGetValueAsString(const VLM_Field* field, VLM_UString* result) {
  return Serve(result, &Field::ValueAsText, field);
}

VLM_Exception VLM_FieldGetValueAsBool(const VLM_Field* field, VLM_Bool* result) {
  return Serve(result, &Field::IsChecked, field);
}

VLM_Exception VLM_FieldGetDefaultValue(const VLM_Field* field, VLM_Obj* result) {
  return Serve(result, &Field::GetDefaultValue, field);
}

VLM_Exception VLM_FieldGetDefaultValueAsString(const VLM_Field* field, VLM_UString* result) {
  return Serve(result, &Field::DefaultValueAsText, field);
}

VLM_Exception VLM_FieldSetValue(VLM_Field* field, VLM_Obj value, VLM_ViewChangeCollection* result) {
  *result = NoViewChanges();
  // The collection is set before the change is tried, so the client holds one even when an error
  // is returned. An absent value is passed on as an empty Obj.
  return ServeChange(
      [](const Field& f, const std::optional<Obj>& given) {
        f.SetValue(given.value_or(Obj()));
        ShareValue(f);
      },
      field, value);
}

VLM_Exception VLM_FieldSetValueAsString(VLM_Field* field, VLM_UString value,
                                        VLM_ViewChangeCollection* result) {
  *result = NoViewChanges();
  // SetText must come first, since ShareValue reads the new value back from the field.
  return ServeChange(
      [](const Field& f, const std::string& text) {
        f.SetText(text);
        ShareValue(f);
      },
      field, value);
}

VLM_Exception VLM_FieldSetValueAsBool(VLM_Field* field, VLM_Bool value, VLM_ViewChangeCollection* result) {
  *result = NoViewChanges();
  // Unchecking is shared too: the fields of the same name and type are then switched off.
  return ServeChange(
      [](const Field& f, bool checked) {
        f.SetChecked(checked);
        ShareValue(f);
      },
      field, value);
}

VLM_Exception VLM_FieldGetOptCount(const VLM_Field* field, int32_t* result) {
  return Serve(
      result, [](const Field& f) { return f.Attribute("Opt").Items().size(); }, field);
}

VLM_Exception VLM_FieldGetOpt(const VLM_Field* field, int32_t index, VLM_UString* result) {
  return Serve(result, OptionAt, field, index);
}

VLM_Exception VLM_FieldGetFlag(const VLM_Field* field, int32_t flag, VLM_Bool* result) {
  return Serve(result, &Field::Has, field, flag);
}

VLM_Exception VLM_FieldSetFlag(VLM_Field* field, int32_t flag, VLM_Bool value) {
  return ServeChange(&Field::SetFlag, field, flag, value);
}

VLM_Exception VLM_FieldGetJustification(VLM_Field* field, int32_t* result) {
  return Serve(result, &Field::justification, field);
}

VLM_Exception VLM_FieldSetJustification(VLM_Field* field, int32_t j) {
  return ServeChange(&Field::SetJustification, field, j);
}

VLM_Exception VLM_FieldGetMaxLen(const VLM_Field* field, int32_t* result) {
  return Serve(result, &Field::MaxLength, field);
}

VLM_Exception VLM_FieldSetMaxLen(VLM_Field* field, int32_t max_len) {
  return ServeChange(&Field::SetMaxLength, field, max_len);
}

// The state still belongs to the owner kept by DefaultStateOf. It is built from DA, and nothing
// here writes changes to it back there.
VLM_Exception VLM_FieldGetDefaultAppearance(VLM_Field* field, VLM_GState* result) {
  return Serve(result, DefaultStateOf, field);
}

VLM_Exception VLM_FieldGetUpdateRect(const VLM_Field* field, VLM_Rect* result) {
  return Serve(result, &Field::Bounds, field);
}

VLM_Exception VLM_FieldRefreshAppearance(VLM_Field* field) {
  return ServeChange(&Field::RefreshAppearance, field);
}

VLM_Exception VLM_FieldEraseAppearance(VLM_Field* field) {
  return ServeChange(&Field::EraseAppearance, field);
}

VLM_Exception VLM_FieldFlatten(VLM_Field* field, VLM_Page page) {
  return ServeChange(FlattenField, field, page);
}

// The same operation with its arguments swapped, so the field's record is refreshed here as well.
VLM_Exception VLM_PageFlattenField(VLM_Page page, VLM_Field* field_to_flatten) {
  return VLM_FieldFlatten(field_to_flatten, page);
}

VLM_Exception VLM_PDFDocGetAcroForm(VLM_PDFDoc doc, VLM_Obj* result) {
  return Serve(result, FindAcroForm, doc);
}

VLM_Exception VLM_PDFDocGetField(VLM_PDFDoc doc, VLM_UString field_name, VLM_Field* result) {
  return Serve(result, &Field::Find, doc, field_name);
}

VLM_Exception VLM_PDFDocGetFieldIteratorBegin(VLM_PDFDoc doc, VLM_Iterator* result) {
  return Serve(
      result, [](Document& document) { return Iterate<VLM_Field>(Field::All(document)); }, doc);
}

VLM_Exception VLM_PDFDocGetFieldIterator(VLM_PDFDoc doc, VLM_UString field_name, VLM_Iterator* result) {
  return Serve(
      result,
      [](Document& document, std::string_view name) {
        return Iterate<VLM_Field>(Field::All(document, name));
      },
      doc, field_name);
}

VLM_Exception VLM_PDFDocFieldCreate(VLM_PDFDoc doc, VLM_UString field_name, int32_t type, VLM_Obj field_value,
                                    VLM_Obj def_field_value, VLM_Field* result) {
  return Serve(result, CreateField, doc, field_name, type, field_value, def_field_value);
}

VLM_Exception VLM_PDFDocFieldCreateFromStrings(VLM_PDFDoc doc, VLM_UString field_name, int32_t type,
                                               VLM_UString field_value, VLM_UString def_field_value,
                                               VLM_Field* result) {
  return Serve(result, CreateFieldOfTexts, doc, field_name, type, field_value, def_field_value);
}

VLM_Exception VLM_PDFDocRefreshFieldAppearances(VLM_PDFDoc doc) {
  return Serve(RefreshFieldAppearances, doc);
}
