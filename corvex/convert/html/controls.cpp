/*
 * Rebuilds a control of a web page as a PDF form field. AddControl picks a field type and a free
 * name, places a widget on the given rectangle, then carries over the flags, options and state.
 * The appearance is refreshed last, so that it shows all of these.
 */
#include "convert/html/controls.h"

#include "annots/annot.h"
#include "forms/field.h"

namespace corvex {
namespace {

FieldType TypeOf(const WebControl& control) {
  if (control.type == "checkbox") return FieldType::kCheckBox;
  if (control.type == "radio") return FieldType::kRadio;
  // Covers both select-one and select-multiple. Types without a counterpart, such as email or
  // number, become text fields.
  return control.type.starts_with("select") ? FieldType::kChoice : FieldType::kText;
}

// In HTML only radio buttons share a value when they share a name, and a dot is a letter like any other.
std::string FreeName(Document& document, const WebControl& control) {
  std::string stem = control.name.empty() ? "field" : control.name;
  // A dot in a PDF field name separates parent from child.
  std::ranges::replace(stem, '.', '_');
  for (int number = 1;; ++number) {
    const std::string name = number == 1 ? stem : Concat(stem, '_', number);
    const std::vector<Field> taken = Field::All(document, name);
    // Two text controls named a.b become a_b and a_b_2. A second radio button joins the first
    // one's field.
    if (taken.empty() || (TypeOf(control) == FieldType::kRadio && taken[0].type() == FieldType::kRadio))
      return name;
  }
}

}  // namespace

void AddControl(const Page& page, const Rect& rect, const WebControl& control) {
  const Field field = Field::Create(page.document(), FreeName(page.document(), control), TypeOf(control));
  const Obj widget = field.AddWidget(rect);
  widget.Put("MK", Dict{{"BC", Array{0.5, 0.5, 0.5}}});
  AppendAnnot(page, Annot(widget));

  if (control.type == "textarea") field.SetFlag(FieldFlag::kMultiline, true);
  if (control.type == "password") field.SetFlag(FieldFlag::kPassword, true);
  if (control.type == "select-one") field.SetFlag(FieldFlag::kCombo, true);
  if (field.type() == FieldType::kChoice) {
    std::vector<FieldOption> options;
    for (const std::string& option : control.options) options.push_back({option, option});
    field.SetOptions(options);
  }
  if (field.HasStates()) {
    if (control.checked) field.TurnOn(widget);
  } else if (!control.value.empty() && control.type != "password") {
    field.SetText(control.value);
  }
  field.RefreshAppearance();
}

}  // namespace corvex
