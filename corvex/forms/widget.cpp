#include "forms/widget.h"

#include "annots/appearance.h"
#include "annots/flatten.h"
#include "annots/styledtext.h"
#include "forms/widgetappearance.h"
#include "graphics/image.h"
#include "sdf/import.h"

namespace corvex {
namespace {

std::string NewOnState(const Field& field) {
  std::vector<std::string> taken;
  for (const Obj& widget : field.Widgets()) taken.push_back(OnStateOf(widget));
  const bool is_radio = field.type() == FieldType::kRadio;
  if (!is_radio && !taken.empty() && !taken[0].empty()) return taken[0];
  for (const std::string& value : {field.ValueAsText(), field.DefaultValueAsText()}) {
    // A number may be meant for a later radio button.
    const bool is_index = is_radio && value.find_first_not_of("0123456789") == value.npos;
    if (!value.empty() && value != kOffState && !is_index && !std::ranges::count(taken, value)) return value;
  }
  size_t number = taken.size();
  while (std::ranges::count(taken, Concat(number))) ++number;
  return is_radio ? Concat(number) : "Yes";
}

void DetachWidget(const Annot& widget) {
  const Field field(widget.obj());
  const Obj kids = field.obj()["Kids"];
  if (const auto index = kids.IndexOf(widget.obj())) {
    // A button's export values go by the places of its widgets.
    if (field.HasStates() && field.obj()["Opt"].At(*index)) field.obj()["Opt"].EraseAt(*index);
    kids.EraseAt(*index);
  }
  if (kids.size() == 0) field.Remove();
}

[[maybe_unused]] const WidgetHooks& kHooks = TheWidgetHooks() = {DrawWidget, DetachWidget};

}  // namespace

Widget Widget::Create(const Field& field, const Rect& rect, std::string_view on_state) {
  Require(on_state != kOffState, "\"Off\" cannot be the state in which a button is on");
  const std::string state = !field.HasStates() ? ""
                            : on_state.empty() ? NewOnState(field)
                                               : std::string(on_state);
  const Widget widget(field.AddWidget(rect));
  if (!state.empty()) {
    widget.obj().Put(kOnStateKey, Name(state));
    widget.obj().Put("AS", Name(widget.field().ValueAsText() == state ? state : kOffState));
  }
  RefreshAppearance(widget);
  return widget;
}

Field Widget::FieldOfType(FieldType type) const {
  field().RequireType(type);
  return field();
}

DefaultAppearance Widget::TextStyle() const {
  const Obj own = obj().Inherited("DA");
  DefaultAppearance style = DefaultAppearance::Parse((own ? own : FindAcroForm(document())["DA"]).AsText());
  if (style.fill.components.empty()) style.fill = {{0}};
  return style;
}

Font Widget::font() const {
  return FindFont(*this, TextStyle().font_name);
}

void Widget::SetFont(const Font& given) const {
  Obj font = InDocument(document(), given.obj());
  if (!font.IsIndirect()) font = document().NewIndirect(font);
  const Obj fonts = EnsureAcroForm(document()).EnsureDict("DR").EnsureDict("Font");
  std::string name = Concat("F", font.number());
  while (fonts[name] && fonts[name] != font) name += '_';
  fonts.Put(name, font);
  SetTextStyle(TextStyle().With(&DefaultAppearance::font_name, std::move(name)));
}

void Widget::SetFontSize(double size) const {
  Require(size >= 0, "A font size cannot be negative");
  SetTextStyle(TextStyle().With(&DefaultAppearance::font_size, size));
}

void Widget::SetTextColor(const Color& color) const {
  SetTextStyle(TextStyle().With(&DefaultAppearance::fill, color));
}

void Widget::SetTextStyle(const DefaultAppearance& style) const {
  obj().Put("DA", String(style.ToString()));
  RefreshAppearance(*this);
}

bool Widget::IsOn() const {
  const std::string state = obj()["AS"].AsName(field().GetValue().AsText());
  return !state.empty() && state == OnStateOf(obj());
}

void Widget::ShowImage(const Image& image) const {
  field().RequireType(FieldType::kSignature);
  Require(image.IsValid(), "The object is not an image");
  DrawWidgetImage(*this, Image(InDocument(document(), image.obj())));
}

Field FieldForWidget(Document& document, std::string_view name, FieldType type) {
  std::string free_name(name);
  for (size_t number = FindAcroForm(document)["Fields"].size() + 1; name.empty(); ++number) {
    free_name = Concat(NameOf(type), number);
    if (!Field::Find(document, free_name)) break;
  }
  return Field::Create(document, free_name, type);
}

void FlattenField(const Field& field, const Page& page) {
  Require(&field.document() == &page.document(), "The field and the page belong to different documents");
  std::vector<Annot> here;
  bool is_elsewhere = false;
  for (const Obj& widget : field.Widgets()) {
    if (page.Annots().IndexOf(widget)) here.emplace_back(widget);
    is_elsewhere |= Annot(widget).FindPage().has_value();
  }
  if (!here.empty()) return FlattenAnnots(page, here);
  Require(!is_elsewhere, "The field \"", field.FullName(), "\" has no widget on that page");
  field.Remove();
}

void RefreshFieldAppearances(Document& document) {
  for (const Field& field : Field::All(document)) {
    const bool is_button = field.HasStates() || field.type() == FieldType::kPushButton;
    for (const Obj& widget : field.Widgets())
      is_button ? RefreshAppearanceIfStale(Annot(widget)) : RefreshAppearance(Annot(widget));
  }
  FindAcroForm(document).Erase("NeedAppearances");
}

RadioGroup::RadioGroup(const Field& field) : m_field(field) {
  field.RequireType(FieldType::kRadio);
}

Widget RadioGroup::Button(size_t index) const {
  const std::vector<Obj> buttons = field().Widgets();
  Require(index < buttons.size(), "Button index ", index, " is out of range");
  return Widget(buttons[index]);
}

void RadioGroup::PlaceButtons(const Page& page) const {
  for (const Obj& button : field().Widgets()) {
    if (!button["P"]["Annots"].IndexOf(button)) AppendAnnot(page, Annot(button));
  }
}

}  // namespace corvex
