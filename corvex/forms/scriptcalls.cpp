/*
 * Answers the calls of a script, with JSON for both arguments and results. ServeScriptCall first
 * deals with calls about the whole document, then takes the first argument as a field name and
 * lets Field::All turn it into the fields at or below that name. GetProperty reads from the first
 * of these, and SetProperty writes to each. Arguments that do not fit raise exceptions, which are
 * left to the caller.
 */
#include "forms/scriptcalls.h"

#include <nlohmann/json.hpp>

#include "annots/annot.h"
#include "base/log.h"
#include "forms/field.h"
#include "pdf/pagetree.h"

namespace corvex {
namespace {

using Json = nlohmann::json;

// Scripts see these as plain numbers, from DisplayOf and in SetProperty, so the order must not
// change and the last one must stay the upper bound.
enum class Display { kVisible, kHidden, kNoPrint, kNoView };

std::optional<FieldFlag> FlagNamed(std::string_view property) {
  constexpr std::pair<std::string_view, FieldFlag> kFlags[] = {
      {"readonly", FieldFlag::kReadOnly},
      {"required", FieldFlag::kRequired},
      {"multiline", FieldFlag::kMultiline},
      {"password", FieldFlag::kPassword},
      {"comb", FieldFlag::kComb},
      {"editable", FieldFlag::kEdit},
      {"multipleSelection", FieldFlag::kMultiSelect}};
  for (const auto& [name, flag] : kFlags) {
    if (name == property) return flag;
  }
  return std::nullopt;
}

const char* TypeName(const Field& field) {
  // Indexed by FieldType, so both must keep the same order; the empty name is for kNone.
  constexpr const char* kNames[] = {"button", "checkbox", "radiobutton", "text", "listbox", "signature", ""};
  const bool is_combo = field.type() == FieldType::kChoice && field.Has(FieldFlag::kCombo);
  return is_combo ? "combobox" : kNames[static_cast<int>(field.type())];
}

Display DisplayOf(const Annot& widget) {
  // The order matters, because SetDisplay also sets the print flag on widgets that are hidden or
  // not viewed.
  if (widget.HasFlag(AnnotFlag::kHidden)) return Display::kHidden;
  if (widget.HasFlag(AnnotFlag::kNoView)) return Display::kNoView;
  return widget.HasFlag(AnnotFlag::kPrint) ? Display::kVisible : Display::kNoPrint;
}

void SetDisplay(const Annot& widget, Display display) {
  widget.SetFlag(AnnotFlag::kHidden, display == Display::kHidden);
  widget.SetFlag(AnnotFlag::kNoView, display == Display::kNoView);
  widget.SetFlag(AnnotFlag::kPrint, display != Display::kNoPrint);
}

Json ValueOf(const Field& field) {
  const std::vector<std::string> values = field.Values();
  if (values.size() > 1) return values;
  // A button without a value reads as "Off", other fields as the empty text.
  return values.empty() ? field.HasStates() ? kOffState : "" : values.front();
}

Json GetProperty(const Field& field, const std::string& property) {
  if (const auto flag = FlagNamed(property)) return field.Has(*flag);
  if (property == "value") return ValueOf(field);
  if (property == "defaultValue") return field.DefaultValueAsText();
  if (property == "type") return TypeName(field);
  if (property == "userName") return field.Attribute("TU").AsText();
  // No limit is -1 in the field but 0 for a script; SetProperty turns 0 back into -1.
  if (property == "charLimit") return std::max(field.MaxLength(), 0);
  Json list = Json::array();
  if (property == "items") {
    for (const FieldOption& option : field.Options())
      list.push_back(Json::array({option.value, option.label}));
    return list;
  }
  for (const Obj& widget : field.Widgets()) {
    // The display and the page are those of the first widget, so the loop ends there; otherwise
    // every widget adds its on-state to the list.
    if (property == "display") return DisplayOf(Annot(widget));
    if (property == "page") return Annot(widget).FindPage().value_or(Page()).Index() - 1;
    list.push_back(OnStateOf(widget));
  }
  return list;
}

void SetProperty(const Field& field, const std::string& property, const Json& value) {
  if (const auto flag = FlagNamed(property)) {
    // A number other than 0 counts as true, and anything that is neither a boolean nor a number as
    // false.
    field.SetFlag(*flag, value.is_boolean() ? value.get<bool>() : value.is_number() && value != 0);
  } else if (property == "value") {
    value.is_array() ? field.SetValues(value.get<std::vector<std::string>>())
                     : field.SetText(value.get<std::string>());
  } else if (property == "userName" || property == "defaultValue") {
    // Other values are written out as JSON, so the number 12 becomes "12". A button's default is
    // stored as a name, since it stands for a state.
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    if (property == "userName")
      field.obj().Put("TU", Text(text));
    else
      field.obj().Put("DV", field.HasStates() ? Value(Name(text)) : Text(text));
  } else if (property == "charLimit") {
    // The limit is capped while still a double, as converting one beyond the range of int is
    // undefined.
    field.SetMaxLength(value > 0 ? static_cast<int>(std::min<double>(value.get<double>(), INT32_MAX)) : -1);
  } else if (property == "display") {
    // The range is checked before any widget changes, so that the conversion to Display gives one
    // of its values.
    Require(value.is_number_integer() && value >= 0 && value <= Display::kNoView, "There is no such display");
    for (const Obj& widget : field.Widgets()) SetDisplay(Annot(widget), value.get<Display>());
  } else {
    Fail("The ", property, " of a field cannot be set");
  }
}

// The calculation scripts, in the form's order (ISO 32000-1, 12.7.2).
Json Calculations(Document& document) {
  Json calculations = Json::array();
  for (const Obj& item : FindAcroForm(document)["CO"].Items()) {
    if (!item.IsDict()) continue;
    const Field field(item);
    if (const Obj script = field.TriggerAction(FieldTrigger::kCalculate)["JS"])
      calculations.push_back({{"field", field.FullName()}, {"script", script.AsText()}});
  }
  return calculations;
}

Json Info(Document& document) {
  Json info = Json::object();
  for (const auto& [key, value] : document.Trailer()["Info"].Entries()) {
    std::string lower = key;
    // Each entry is stored under both spellings, "Title" and "title". The letter is unsigned
    // because tolower is undefined for negative values.
    std::ranges::transform(key, lower.begin(), [](unsigned char letter) { return std::tolower(letter); });
    info[key] = info[lower] = value.AsText();
  }
  return info;
}

}  // namespace

Json ServeScriptCall(Document& document, const std::string& name, const Json& arguments) {
  if (name == "pageCount") return PagesOf(document).Count();
  if (name == "info") return Info(document);
  if (name == "calculations") return Calculations(document);
  // The calls above need no argument; from here on, at() throws if the first is missing.
  const std::string text = arguments.at(0);
  if (name == "log") {
    Log(LogLevel::kWarning, text);
    return {};
  }
  // An empty name stands for all fields of the form.
  const std::vector<Field> fields = Field::All(document, text);
  if (name == "get") {
    Require(!fields.empty(), "There is no field named ", text);
    return GetProperty(fields.front(), arguments.at(1));
  }
  Json names = Json::array();
  // With no field of that name, a set or reset does nothing, unlike a get, which fails. Both
  // answer with an empty list.
  for (const Field& field : fields) {
    if (name == "fieldNames") names.push_back(field.FullName());
    if (name == "set") SetProperty(field, arguments.at(1), arguments.at(2));
    if (name == "reset") field.Reset();
  }
  return names;
}

}  // namespace corvex
