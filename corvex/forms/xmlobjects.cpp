/*
 * Turns PDF objects into XML elements and back, for the appearances that XFDF carries. Writing
 * goes depth first through one ObjectWriter per call, whose path of open containers and count of
 * spent bytes cover the whole tree. Reading recurses from ReadXmlObject into ReadEntries and
 * ReadStream and makes indirect objects in the document on the way, inner ones before the
 * container that holds them. An unknown element or a bad number fails a Require, by which time the
 * document may already have some of these objects.
 */
#include "forms/xmlobjects.h"

#include <charconv>
#include <cmath>

#include "base/base64.h"
#include "base/error.h"
#include "base/hex.h"
#include "sdf/document.h"

namespace corvex {
namespace {

// The path is tested before it grows, so 101 containers can nest and the 102nd stays NULL.
constexpr size_t kMaxDepth = 100;
// What is shared is written each time, so a small file can stand for a vast tree.
constexpr size_t kMaxBytes = size_t{256} << 20;
// A flat charge, so that a tree of empty elements meets the limit too, after 524288 of them.
constexpr size_t kBytesPerElement = 512;

class ObjectWriter {
 public:
  // The element starts as NULL and gets its real name only when its value can be written, so each
  // early return leaves a proper null behind. Array items come with an empty key and get no KEY.
  void Write(XmlNode& parent, std::string_view key, const Obj& value) {
    Spend(kBytesPerElement);
    XmlNode& element = parent.Add("NULL");
    if (!key.empty()) element.Set("KEY", std::string(key));
    const auto scalar = [&](const char* name, std::string text) {
      Spend(text.size());
      element.Set("VAL", std::move(text)).name = name;
    };
    switch (value.type()) {
      case Obj::Type::kNull: return;
      case Obj::Type::kBool: return scalar("BOOL", value.AsBool() ? "true" : "false");
      case Obj::Type::kName: return scalar("NAME", value.AsName());
      case Obj::Type::kNumber: {
        const double number = value.AsNumber();
        // Whole numbers become INT and others FIXED: 3.0 gives INT and 2.5 gives FIXED.
        return number == std::trunc(number) ? scalar("INT", Concat(value.AsInt64()))
                                            : scalar("FIXED", Concat(number));
      }
      case Obj::Type::kString:
        element.Set("ENCODING", "HEX");
        return scalar("STRING", EncodeHex(value.AsBytes()));
      default: return WriteContainer(element, value);
    }
  }

 private:
  void WriteContainer(XmlNode& element, const Obj& value) {
    // The path holds only the containers now open. One that is met twice side by side is therefore
    // written twice, while one inside itself stays NULL.
    if (m_path.size() > kMaxDepth || std::ranges::count(m_path, value.Identity())) return;
    m_path.push_back(value.Identity());
    element.name = value.IsArray() ? "ARRAY" : value.IsStream() ? "STREAM" : "DICT";
    for (const Obj& item : value.Items()) Write(element, "", item);
    auto entries = value.Entries();
    std::ranges::sort(entries, {}, &std::pair<std::string, Obj>::first);
    for (const auto& [key, entry] : entries) {
      if (key == "Length" && value.IsStream()) continue;
      Write(element, key, entry);
      // In PDF an entry that is null equals no entry, so it is dropped. An array keeps its NULL,
      // or the later items would move to other indexes. The last child is the one that Write has
      // just appended.
      if (element.children.back().name == "NULL") element.children.pop_back();
    }
    if (value.IsStream()) {
      // Raw data match the filter entries written above, so the reader has to set them raw as
      // well. Hex takes two characters a byte, and the charge comes before that text is built.
      const Bytes data = value.RawStreamData();
      Spend(2 * data.size());
      element.Add("DATA").Set("MODE", "RAW").Set("ENCODING", "HEX").AddText(EncodeHex(data));
    }
    m_path.pop_back();
  }

  void Spend(size_t bytes) {
    m_spent += bytes;
    Require(m_spent <= kMaxBytes, "An annotation's objects are too large for XFDF");
  }

  std::vector<uintptr_t> m_path;
  size_t m_spent = 0;
};

// The standard spells some attributes in either case.
std::string LowerAttribute(const XmlNode& element, const char* upper) {
  return ToLower(element.Get(upper).value_or(element.Get(ToLower(upper)).value_or("")));
}

// A child without KEY is passed over, which keeps a stream's DATA element out of its dictionary.
Dict ReadEntries(Document& document, const XmlNode& element) {
  Dict dict;
  for (const XmlNode* child : element.Elements()) {
    if (const auto key = child->Get("KEY")) dict.entries.emplace_back(*key, ReadXmlObject(document, *child));
  }
  return dict;
}

Obj ReadStream(Document& document, const XmlNode& element) {
  const Obj stream = document.NewIndirect(ReadEntries(document, element));
  const XmlNode* data = element.Find("DATA");
  // A missing MODE counts as raw; a missing DATA gives an empty stream.
  if (data && LowerAttribute(*data, "MODE") != "filtered") {
    stream.SetRawStreamData(ReadXmlData(*data));
  } else {
    stream.SetStreamData(data ? ReadXmlData(*data) : "");
  }
  return stream;
}

}  // namespace

void WriteXmlObject(XmlNode& parent, std::string_view key, const Obj& value) {
  ObjectWriter().Write(parent, key, value);
}

Value ReadXmlObject(Document& document, const XmlNode& element) {
  const std::string_view name = element.LocalName();
  // Without VAL the text is empty, so INT and FIXED fail in ParseNumber while NAME and STRING come
  // out empty.
  const std::string value = element.Get("VAL").value_or("");
  if (name == "NULL") return nullptr;
  if (name == "BOOL") return ToLower(value) == "true";
  if (name == "INT" || name == "FIXED") return ParseNumber(value);
  if (name == "NAME") return Name(value);
  if (name == "STRING")
    return LowerAttribute(element, "ENCODING") == "hex" ? Value(String(DecodeHex(value)))
                                                        : Value(Text(value));
  if (name == "STREAM") return ReadStream(document, element);
  if (name == "ARRAY") {
    Array array;
    for (const XmlNode* child : element.Elements()) array.items.push_back(ReadXmlObject(document, *child));
    return array;
  }
  Require(name == "DICT", "The element ", name, " is no PDF object");
  Dict dict = ReadEntries(document, element);
  // Fonts, their descriptors, layers and the like have to be indirect; an annotation would pass for one of a
  // page.
  const auto has = [&](const char* key) {
    return std::ranges::count(dict.entries, key, &std::pair<std::string, Value>::first) > 0;
  };
  return has("Type") && !has("Rect") ? Value(document.NewIndirect(dict)) : Value(std::move(dict));
}

Bytes ReadXmlData(const XmlNode& data) {
  const std::string encoding = LowerAttribute(data, "ENCODING");
  if (encoding == "hex") return DecodeHex(data.InnerText());
  return encoding == "base64" ? DecodeBase64(data.InnerText()) : data.InnerText();
}

std::string EncodeAppearance(const Obj& appearances) {
  XmlNode holder;
  WriteXmlObject(holder, "AP", appearances);
  return EncodeBase64(holder.children.front().SerializeDocument());
}

Obj DecodeAppearance(Document& document, std::string_view text) {
  const XmlNode root = XmlNode::Parse(DecodeBase64(text));
  Require(root.LocalName() == "DICT", "An appearance is a DICT element");
  // ReadEntries is called directly, since ReadXmlObject would make the root indirect if it had a
  // Type.
  return document.NewDirect(ReadEntries(document, root));
}

std::vector<double> ParseNumbers(std::string_view text) {
  constexpr std::string_view kSeparators = ",; \t\r\n";
  std::vector<double> numbers;
  for (size_t at = 0; (at = text.find_first_not_of(kSeparators, at)) != text.npos;) {
    const std::string_view word = text.substr(at, text.find_first_of(kSeparators, at) - at);
    double number = 0;
    // from_chars takes no leading plus, so it is stepped over. The test as a float refuses what is
    // too large for one, such as 1e39, and also inf and nan, which from_chars accepts.
    const auto [end, error] = std::from_chars(word.begin() + word.starts_with('+'), word.end(), number);
    Require(error == std::errc() && end == word.end() && std::isfinite(static_cast<float>(number)), '"', word,
            "\" is not a number");
    numbers.push_back(number);
    at += word.size();
  }
  return numbers;
}

double ParseNumber(std::string_view text) {
  const std::vector<double> numbers = ParseNumbers(text);
  Require(numbers.size() == 1, '"', text, "\" is not a number");
  return numbers[0];
}

}  // namespace corvex
