// The values of fields, and the states and options that go with them (ISO 32000-1, 12.7.4).
#include "annots/appearance.h"
#include "forms/field.h"

namespace corvex {
namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += Concat(&line == lines.data() ? "" : "\n", line);
  return text;
}

// A line break at the end adds no line: "a\n" gives only "a", and an empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; start < text.size(); start = end + 1) {
    end = std::min(text.find('\n', start), text.size());
    lines.emplace_back(text.substr(start, end - start));
  }
  return lines;
}

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> words) {
  return std::ranges::find(words, ToLower(text)) != words.end();
}

// Names in older files are often Latin-1, where the text that asks for them is UTF-8.
bool NamesState(std::string_view text, const std::string& state) {
  // Each byte is taken as a code point of its own: 0xE9 becomes U+00E9, which is two bytes in
  // UTF-8.
  std::string widened;
  for (const unsigned char byte : state) AppendUtf8(widened, byte);
  return !state.empty() && (text == state || text == widened || text == EncodeUtf8(DecodeUtf8(state)));
}

}  // namespace

// Null, dictionaries and nested arrays give no text, so the result can be shorter than the array.
std::vector<std::string> TextsOf(const Obj& value) {
  std::vector<std::string> texts;
  for (const Obj& item : value.IsArray() ? value.Items() : std::vector{value}) {
    if (item.IsString() || item.IsName() || item.IsStream()) texts.push_back(item.AsText());
    if (item.IsNumber()) texts.push_back(item.IsInteger() ? Concat(item.AsInt64()) : Concat(item.AsNumber()));
    if (item.IsBool()) texts.push_back(item.AsBool() ? "true" : "false");
  }
  return texts;
}

std::string OnStateOf(const Obj& widget) {
  for (const char* kind : {"N", "D"}) {
    const Obj states = widget["AP"][kind];
    if (!states.IsDict()) continue;
    for (const auto& [name, appearance] : states.Entries()) {
      if (name != kOffState) return name;
    }
  }
  // /AS names the on-state only while the button is on, so it is the last resort.
  const std::string current = widget[kOnStateKey].AsName(widget["AS"].AsName());
  return current == kOffState ? "" : current;
}

std::vector<std::string> Field::Values() const {
  return TextsOf(GetValue());
}

std::string Field::ValueAsText() const {
  return JoinLines(Values());
}

std::string Field::DefaultValueAsText() const {
  return JoinLines(TextsOf(GetDefaultValue()));
}

bool Field::IsChecked() const {
  Require(HasStates(), "The field is no check box or radio button");
  const auto is_on = [](const Obj& state) { return !state.AsText().empty() && state.AsText() != kOffState; };
  // A value decides alone, whatever the widgets show; their /AS counts only without one.
  if (const Obj value = GetValue()) return is_on(value);
  return std::ranges::any_of(Widgets(), [&](const Obj& widget) { return is_on(widget["AS"]); });
}

void Field::SetValue(const Obj& value) const {
  if (type() != FieldType::kSignature) {
    // TextsOf finds no text in a dictionary, so without this check one would clear the value.
    Require(!value.IsDict(), "A dictionary is no value for this field");
    return SetValues(TextsOf(value));
  }
  Require(!value || value.IsDict(), "The value of a signature field is a dictionary");
  Store(value ? value : Obj());
}

void Field::SetText(std::string_view text) const {
  // Other fields keep their line breaks, as the text is then a single value.
  const bool several = type() == FieldType::kChoice && Has(FieldFlag::kMultiSelect);
  SetValues(several ? SplitLines(text) : std::vector{std::string(text)});
}

void Field::SetValues(const std::vector<std::string>& values) const {
  const FieldType kind = type();
  Require(kind != FieldType::kSignature, "A signature field takes no text as its value");
  Require(values.size() <= 1 || kind == FieldType::kChoice, "The field takes only one value");
  if (HasStates()) {
    // No value becomes the empty text, for which StateFor gives the off state.
    const std::string text = values.empty() ? "" : values[0];
    const auto state = StateFor(text);
    Require(state, "The field \"", FullName(), "\" has no state \"", text, '"');
    return SetState(*state, {});
  }

  Array texts;
  std::vector<double> indices;
  const std::vector<FieldOption> options =
      kind == FieldType::kChoice ? Options() : std::vector<FieldOption>();
  for (const std::string& value : values) {
    // Export values are searched in all options before any label. With the options 1 (label 2) and
    // 2 (label 3), the text "2" selects the second. A text that matches neither is stored as it
    // is, without an index.
    auto option = std::ranges::find(options, value, &FieldOption::value);
    if (option == options.end()) option = std::ranges::find(options, value, &FieldOption::label);
    if (option != options.end()) indices.push_back(option - options.begin());
    texts.items.push_back(Text(option != options.end() ? option->value : value));
  }
  std::ranges::sort(indices);
  // The flag has to be set before the next line, which writes indices only for a field that has
  // it.
  if (values.size() > 1) SetFlag(FieldFlag::kMultiSelect, true);
  obj().Put("I", indices.empty() || !Has(FieldFlag::kMultiSelect) ? Value(Obj()) : Value(indices));
  // The rich text belongs to the old value and would contradict the new one.
  obj().Erase("RV");
  Store(values.empty() ? Value(Obj()) : values.size() == 1 ? texts.items[0] : Value(texts));
  // Having no value of its own, the field would show its parent's.
  if (values.empty() && GetValue()) Store(Text(""));
  RefreshAppearance();
}

void Field::SetChecked(bool checked) const {
  Require(HasStates(), "The field is no check box or radio button");
  if (!checked) return SetState(kOffState, {});
  // A group that is already on keeps its chosen button instead of switching to the first.
  if (IsChecked()) return;
  const std::vector<Obj> widgets = Widgets();
  TurnOn(widgets.empty() ? Obj() : widgets[0]);
}

void Field::TurnOn(const Obj& widget) const {
  const std::string state = OnStateOf(widget);
  SetState(state.empty() ? "Yes" : state, widget);
}

void Field::Reset() const {
  if (type() == FieldType::kPushButton || type() == FieldType::kSignature) return;
  std::vector<std::string> values = TextsOf(GetDefaultValue());
  // SetValues refuses several values for such a field, and a state that no widget has. Cutting the
  // list and dropping an unknown state turn both cases into a reset that succeeds.
  if (type() != FieldType::kChoice && values.size() > 1) values.resize(1);
  if (HasStates() && !values.empty() && !StateFor(values[0])) values.clear();
  SetValues(values);
}

std::optional<std::string> Field::StateFor(std::string_view text) const {
  // The order of the tests matters: real state names come before export values, and both before
  // words such as "false" or "1", so that a state with such a name can still be reached.
  if (text.empty() || text == kOffState) return kOffState;
  std::vector<std::string> states;
  for (const Obj& widget : Widgets()) states.push_back(OnStateOf(widget));
  for (const std::string& state : states) {
    if (NamesState(text, state)) return state;
  }
  // With /Opt the states are only numbers, and each widget's export value stands there.
  const std::vector<FieldOption> options = Options();
  // Option and widget go together by position: with the options "red" and "blue" and the states
  // "0" and "1", "blue" gives "1".
  for (size_t i = 0; i < std::min(options.size(), states.size()); ++i) {
    if (options[i].value == text && !states[i].empty()) return states[i];
  }
  if (IsOneOf(text, {"off", "false"})) return kOffState;
  // While no widget has a named state, the text itself becomes the name. This also returns for a
  // field without widgets, so states[0] exists below.
  if (std::ranges::all_of(states, &std::string::empty)) return std::string(text == "true" ? "Yes" : text);
  // In a group, a plain "yes" does not say which button is meant.
  if (type() == FieldType::kRadio) return std::nullopt;
  if (IsOneOf(text, {"no", "0"})) return kOffState;
  if (IsOneOf(text, {"yes", "on", "true", "1"}) && !states[0].empty()) return states[0];
  return std::nullopt;
}

void Field::Store(const Value& value) const {
  for (const Obj& widget : Widgets()) {
    // Attribute also looks in the first widget, where an old value would show through once the
    // field's own is cleared.
    if (widget != obj()) widget.Erase("V");
  }
  obj().Put("V", value);
}

// Radio buttons that share a state exclude each other unless they are in unison: `chosen`, or else the
// first, is the one.
void Field::SetState(const std::string& state, const Obj& chosen) const {
  Store(Name(state));
  const bool exclusive = type() == FieldType::kRadio && !Has(FieldFlag::kRadiosInUnison);
  bool taken = false;
  for (const Obj& widget : Widgets()) {
    const std::string own = OnStateOf(widget);
    // A widget without a state name yet takes on whichever is being set. For a radio group with
    // the states a, a and b, setting "a" turns on only the first, or both when in unison.
    const bool matches = own.empty() || own == state;
    const bool on = matches && (!exclusive || (chosen ? widget == chosen : !taken));
    taken |= on;
    widget.Put("AS", Name(on ? state : kOffState));
    // The qualifier is needed because the member function of the same name hides the free one.
    if (on && !widget["AP"]["N"][state]) corvex::RefreshAppearance(Annot(widget));
  }
}

std::vector<FieldOption> Field::Options() const {
  std::vector<FieldOption> options;
  for (const Obj& item : Attribute("Opt").Items()) {
    const std::vector<std::string> texts = TextsOf(item);
    // An option that is a single text is its own label. An unreadable one still takes a place,
    // since /I and StateFor go by position.
    options.push_back(texts.empty() ? FieldOption{} : FieldOption{texts.front(), texts.back()});
  }
  return options;
}

void Field::SetOptions(const std::vector<FieldOption>& options) const {
  const auto offers = [](const std::vector<FieldOption>& list, const std::string& value) {
    return std::ranges::find(list, value, &FieldOption::value) != list.end();
  };
  const std::vector<FieldOption> before = Options();
  std::vector<std::string> selected = Values();
  // Only a value that the old list offered and the new one lacks is dropped, so a text typed into
  // an editable combo box stays.
  std::erase_if(selected,
                [&](const std::string& value) { return offers(before, value) && !offers(options, value); });
  Array items;
  for (const auto& [value, label] : options)
    items.items.push_back(value == label ? Value(Text(value)) : Value(Array{Text(value), Text(label)}));
  obj().Put("Opt", items);
  // Setting the selection again, after /Opt is stored, computes /I for the new positions.
  SetValues(selected);
}

}  // namespace corvex
