/*
 * Reads client options from one JSON tree, whether they came as text or as PDF objects. Each
 * Options below the root points at a value inside the tree and shares ownership of the whole, so
 * it may outlive the one it was taken from. The typed readers return the fallback for an absent or
 * null value, and otherwise check the type through Expect, whose error names the key. Lookup,
 * lists and ToValue are built on Items and Entries.
 */
#include "sdf/options.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "sdf/serve.h"

namespace corvex {
namespace {

using Json = nlohmann::json;

constexpr int kMaxDepth = 100;
// Indirect objects that share their parts could otherwise unfold without end.
constexpr size_t kMaxValues = 1'000'000;

bool EqualInAnyCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

Json ToJson(const Obj& obj, int depth, size_t& count) {
  // The root has depth 0. `count` runs through the whole walk and grows at each visit, so a shared
  // object counts as often as it is met, and a cycle ends at the depth limit.
  Require(depth <= kMaxDepth && ++count <= kMaxValues, "The options are too large or nested too deeply");
  if (obj.IsBool()) return obj.AsBool();
  if (obj.IsNumber()) return obj.AsNumber();
  if (obj.IsName() || obj.IsString()) return obj.AsText();
  Json json = obj.IsArray() ? Json::array() : obj.HasKeys() ? Json::object() : Json();
  for (const Obj& item : obj.Items()) json.push_back(ToJson(item, depth + 1, count));
  for (const auto& [key, value] : obj.Entries()) json[key] = ToJson(value, depth + 1, count);
  return json;
}

}  // namespace

Options::Options(std::shared_ptr<const Json> value, std::string key)
    : m_value(std::move(value)), m_key(std::move(key)) {}

Options Options::Parse(std::string_view json) {
  // The parser would reject a blank text, which here means no options.
  if (json.find_first_not_of(" \t\r\n") == json.npos) return {};
  Options options = ParseValue(json);
  // The text "null" passes too, and reads as no options.
  Require(!options || options.m_value->is_object(), "The options must be a JSON object");
  return options;
}

Options Options::ParseValue(std::string_view json) {
  // Returning true keeps the value. The limit also bounds the recursion of ToValue over the
  // finished tree.
  const auto limit_depth = [](int depth, Json::parse_event_t, Json&) {
    Require(depth <= kMaxDepth, "The JSON text is nested too deeply");
    return true;
  };
  try {
    return {std::make_shared<Json>(Json::parse(json, limit_depth)), {}};
  } catch (const Json::exception& error) {
    // The library's messages begin with a bracketed identifier. What follows it starts with a
    // space, so the text before needs none; without a bracket npos + 1 is 0, and the whole message
    // stays.
    const std::string_view message = error.what();
    Fail("The text is not valid JSON:", message.substr(message.find(']') + 1));
  }
}

Options Options::FromObj(const Obj& obj) {
  if (obj.IsString()) return Parse(obj.AsText());
  Require(!obj || obj.HasKeys(), "The options must be a dictionary");
  size_t count = 0;
  return {std::make_shared<Json>(ToJson(obj, 0, count)), {}};
}

Options Options::Within(const Json& value, std::string_view key) const {
  // The pointer aliases: it refers to `value` but keeps the whole tree alive. `value` must
  // therefore lie within the tree that m_value owns.
  return {{m_value, &value}, std::string(key)};
}

void Options::Expect(bool matches, std::string_view kind) const {
  Require(matches, "The option \"", m_key, "\" must be ", kind);
}

Options Options::operator[](std::string_view key) const {
  // Entries come in the order of their keys, and the first match wins, even over an exact one: for
  // {"dpi": 1, "DPI": 2} the key "dpi" finds 2. A value that is neither null nor an object is an
  // error.
  for (auto& [name, value] : Entries()) {
    if (EqualInAnyCase(name, key)) return std::move(value);
  }
  return {};
}

Options::operator bool() const {
  return m_value && !m_value->is_null();
}

bool Options::IsText() const {
  return m_value && m_value->is_string();
}

bool Options::IsNumber() const {
  return m_value && m_value->is_number();
}

bool Options::IsList() const {
  return m_value && m_value->is_array();
}

bool Options::IsDictionary() const {
  return m_value && m_value->is_object();
}

bool Options::Bool(bool fallback) const {
  if (!*this) return fallback;
  // Checked before Number so that the error speaks of true or false. Any number but 0 is true.
  Expect(m_value->is_boolean() || IsNumber(), "true or false");
  return Number() != 0;
}

double Options::Number(double fallback) const {
  if (!*this) return fallback;
  if (m_value->is_boolean()) return m_value->get<bool>();
  Expect(IsNumber(), "a number");
  return m_value->get<double>();
}

int Options::Int(int fallback) const {
  const double number = Number(fallback);
  // The range is checked before the cast, which is undefined for a double outside it. A fraction
  // is cut towards zero: 2.9 gives 2 and -2.9 gives -2.
  Expect(number >= INT_MIN && number <= INT_MAX, "a 32-bit integer");
  return static_cast<int>(number);
}

std::string Options::Text(std::string_view fallback) const {
  if (!*this) return std::string(fallback);
  Expect(IsText(), "a text");
  return m_value->get<std::string>();
}

int Options::Choice(std::initializer_list<std::string_view> names, int fallback) const {
  if (!*this) return fallback;
  std::string all;
  for (int index = 0; std::string_view name : names) {
    // `index` grows only after a mismatch, in the next line. With the names "a", "b" and "c", both
    // "B" and 1 give 1, while 1.5 or the text "1" matches none and fails with "a, b, c".
    if (IsText() ? EqualInAnyCase(name, Text()) : IsNumber() && Number() == index) return index;
    all += Concat(index++ ? ", " : "", name);
  }
  Fail("The option \"", m_key, "\" must be one of ", all);
}

std::vector<Options> Options::Items() const {
  if (!IsList()) return *this ? std::vector{*this} : std::vector<Options>();
  std::vector<Options> items;
  // Items carry the key of their list, so an error in one names the list.
  for (const Json& item : *m_value) items.push_back(Within(item, m_key));
  return items;
}

std::vector<double> Options::Numbers() const {
  std::vector<double> numbers;
  // A null keeps its place as 0: [1, null, 3] gives 1, 0, 3.
  for (const Options& item : Items()) numbers.push_back(item.Number());
  return numbers;
}

std::vector<std::string> Options::Texts() const {
  std::vector<std::string> texts;
  for (const Options& item : Items()) texts.push_back(item.Text());
  return texts;
}

std::vector<std::pair<std::string, Options>> Options::Entries() const {
  if (!*this) return {};
  Expect(m_value->is_object(), "an object");
  std::vector<std::pair<std::string, Options>> entries;
  for (const auto& entry : m_value->items())
    entries.emplace_back(entry.key(), Within(entry.value(), entry.key()));
  return entries;
}

std::string Options::Serialize() const {
  return m_value ? m_value->dump() : "null";
}

Value Options::ToValue() const {
  if (!*this) return nullptr;
  if (m_value->is_boolean()) return Bool();
  if (IsNumber()) return Number();
  if (IsText()) return corvex::Text(Text());
  if (IsList()) {
    Array array;
    for (const Options& item : Items()) array.items.push_back(item.ToValue());
    return array;
  }
  // Only an object is left here; Entries would reject anything else.
  Dict dict;
  for (const auto& [key, value] : Entries()) dict.entries.emplace_back(key, value.ToValue());
  return dict;
}

Options Marshal<Options>::From(VLM_Obj dict) {
  return dict ? Options::FromObj(Marshal<Obj>::From(dict)) : Options();
}

}  // namespace corvex
