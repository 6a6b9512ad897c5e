// Options that a client gives as a JSON text or as a dictionary. As a parameter of a served function it takes
// a VLM_OptionsText, a VLM_UString, a `const char*` or a VLM_Obj; the empty text and null mean the defaults.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "base/marshal.h"
#include "sdf/obj.h"

namespace corvex {

// A set of options, or one value within it: `options["DPI"].Number(96)`.
// An absent or null value reads as the fallback. One of the wrong type is an error that names its key.
class Options {
 public:
  Options() = default;
  // An object or nothing.
  static Options Parse(std::string_view json);
  // Any JSON value.
  static Options ParseValue(std::string_view json);
  // A dictionary, a string that holds JSON, or nothing.
  static Options FromObj(const Obj& obj);

  // Keys match in any case.
  Options operator[](std::string_view key) const;
  // Whether there is a value.
  explicit operator bool() const;
  bool IsText() const;
  bool IsNumber() const;
  bool IsList() const;
  bool IsDictionary() const;

  // Booleans and numbers stand for each other.
  bool Bool(bool fallback = false) const;
  double Number(double fallback = 0) const;
  int Int(int fallback = 0) const;
  std::string Text(std::string_view fallback = {}) const;
  // The place of the value in `names`, given as one of them (in any case) or as that number.
  int Choice(std::initializer_list<std::string_view> names, int fallback = 0) const;
  // A single value reads as a list of one.
  std::vector<Options> Items() const;
  std::vector<double> Numbers() const;
  std::vector<std::string> Texts() const;
  std::vector<std::pair<std::string, Options>> Entries() const;

  std::string Serialize() const;
  // As PDF objects; texts become text strings.
  Value ToValue() const;

 private:
  Options(std::shared_ptr<const nlohmann::json> value, std::string key);
  Options Within(const nlohmann::json& value, std::string_view key) const;
  void Expect(bool matches, std::string_view kind) const;

  std::shared_ptr<const nlohmann::json> m_value;
  std::string m_key;
};

template <>
struct Marshal<Options> {
  static Options From(const char* json) { return Options::Parse(json ? json : ""); }
  static Options From(VLM_OptionsText json) { return From(json.text); }
  static Options From(VLM_UString json) { return json ? Options::Parse(json->text) : Options(); }
  static Options From(VLM_Obj dict);
};

}  // namespace corvex
