/*
 * Writes recognized text as JSON or XML and reads it back. Both formats hold pages with a number,
 * a rotation and words, and share NumbersOf for writing and WordOf for reading, so that the names
 * of a word's numbers stay the same. Quarter turns become degrees on the way out, and TurnsOf
 * checks them and turns them back on the way in.
 */
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/xml.h"
#include "convert/ocr.h"

namespace corvex {
namespace {

// The numbers of a word, under the names that both formats give them.
std::vector<std::pair<const char*, double>> NumbersOf(const OcrWord& word) {
  // To hundredths of a point: 12.3456 becomes 12.35.
  const auto rounded = [](double value) { return std::round(value * 100) / 100; };
  return {{"x1", rounded(word.box.x1)}, {"y1", rounded(word.box.y1)}, {"x2", rounded(word.box.x2)},
          {"y2", rounded(word.box.y2)}, {"line", word.line},          {"confidence", word.confidence}};
}

// `number` looks up a value by name in whichever format is being read. The box is normalized, so
// its corners may come in either order.
OcrWord WordOf(std::string text, const std::function<double(const char*)>& number) {
  return {std::move(text), Rect{number("x1"), number("y1"), number("x2"), number("y2")}.Normalized()};
}

// 270 gives 3, while 360, -90 and 45 are refused.
int TurnsOf(int degrees) {
  Require(degrees >= 0 && degrees < 360 && degrees % 90 == 0, "A page's rotation must be 0, 90, 180 or 270");
  return degrees / 90;
}

// A missing attribute is read as empty text, which holds no number and so fails like a malformed
// one.
template <class Number>
Number NumberOf(const XmlNode& element, const char* attribute) {
  const std::string text = element.Get(attribute).value_or("");
  Number number = 0;
  const bool is_number = std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc();
  // std::from_chars also takes "inf" and "nan" for a double, hence the second test.
  Require(is_number && std::isfinite(number), "A <", element.name, "> needs a number as its ", attribute);
  return number;
}

}  // namespace

std::string OcrToJson(const OcrResult& result) {
  using Json = nlohmann::json;
  Json pages = Json::array();
  for (const OcrPage& page : result) {
    Json words = Json::array();
    for (const OcrWord& word : page.words) {
      // Appends an object with one key, which the loop then fills through back().
      words.push_back({{"text", word.text}});
      for (const auto& [name, number] : NumbersOf(word)) words.back()[name] = number;
    }
    pages.push_back({{"page", page.number}, {"rotation", 90 * page.turns}, {"words", std::move(words)}});
  }
  // Text that is not valid UTF-8 gets replacement characters; by default dump would throw.
  return Json{{"pages", pages}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string OcrToXml(const OcrResult& result) {
  XmlNode root{"ocr"};
  for (const OcrPage& page : result) {
    XmlNode& page_element =
        root.Add("page").Set("number", Concat(page.number)).Set("rotation", Concat(90 * page.turns));
    for (const OcrWord& word : page.words) {
      XmlNode& element = page_element.Add("word").AddText(word.text);
      for (const auto& [name, number] : NumbersOf(word)) element.Set(name, FormatNumber(number));
    }
  }
  // The references into the tree are used only while their own element is being filled; the root
  // is written once complete.
  return root.SerializeDocument();
}

OcrResult OcrFromJson(std::string_view json) {
  const Options pages = Options::Parse(json)["pages"];
  Require(pages.IsList(), "The recognized text needs a list of \"pages\"");
  OcrResult result;
  for (const Options& page : pages.Items()) {
    // The page goes in first without words, and the loop adds them through back().
    result.push_back({page["page"].Int(), {}, TurnsOf(page["rotation"].Int())});
    for (const Options& word : page["words"].Items()) {
      result.back().words.push_back(
          WordOf(word["text"].Text(), [&](const char* name) { return word[name].Number(); }));
    }
  }
  return result;
}

OcrResult OcrFromXml(std::string_view xml) {
  const XmlNode root = XmlNode::Parse(xml);
  Require(root.name == "ocr", "The recognized text needs an <ocr> element as its root");
  OcrResult result;
  for (const XmlNode* page : root.Elements("page")) {
    // The rotation may be left out for 0. It has to be tested for here, because NumberOf refuses a
    // missing attribute.
    const int degrees = page->Get("rotation") ? NumberOf<int>(*page, "rotation") : 0;
    result.push_back({NumberOf<int>(*page, "number"), {}, TurnsOf(degrees)});
    for (const XmlNode* word : page->Elements("word")) {
      result.back().words.push_back(
          WordOf(word->InnerText(), [&](const char* name) { return NumberOf<double>(*word, name); }));
    }
  }
  return result;
}

}  // namespace corvex
