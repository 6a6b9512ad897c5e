/*
 * Lists the {{key}} placeholders of a zipped Office package, or puts values from JSON in their
 * place and has the result converted to a document. The constructor unpacks the parts once;
 * listing and filling each parse the XML anew, so one template can be filled many times. Both
 * reach the text through SubstituteInParagraph, which sees a paragraph as one string however its
 * runs split it. Filler looks the keys up and repeats a table row for each item of a list, keeping
 * the current item in m_items.
 */
#include "convert/import/officetemplate.h"

#include <charconv>
#include <functional>
#include <nlohmann/json.hpp>

#include "base/xml.h"
#include "convert/import/formats.h"

namespace corvex {
namespace {

// Gives the text that takes a placeholder's place.
using Substitution = std::function<std::string(const std::string& key)>;

bool HoldsText(const ZipEntry& part) {
  const bool is_content =
      part.name.starts_with("word/") || part.name.starts_with("ppt/") || part.name.starts_with("xl/");
  // Parts without a brace are spared the parsing, and FilledPackage passes their data on
  // unchanged.
  return is_content && part.name.ends_with(".xml") && part.data.find('{') != part.data.npos;
}

// Also a shared or inline string of a workbook.
bool IsParagraph(const XmlNode& node) {
  return node.LocalName() == "p" || node.LocalName() == "si" || node.LocalName() == "is";
}

// The text elements of a paragraph, without those of the text boxes within it.
void CollectTexts(XmlNode& node, std::vector<XmlNode*>& texts) {
  // A paragraph within this one is skipped because CollectKeys and Fill come to it by themselves.
  for (XmlNode& child : node.children) {
    if (child.LocalName() == "t") {
      texts.push_back(&child);
    } else if (!IsParagraph(child)) {
      CollectTexts(child, texts);
    }
  }
}

void SetText(XmlNode& element, std::string_view text) {
  element.children.clear();
  element.AddText(text);
  // Without this, blanks at the ends of a text may be dropped, as in "Dear " before a value.
  // DrawingML, with its a: prefix, has no such attribute.
  if (!element.name.starts_with("a:")) element.Set("xml:space", "preserve");
}

// An editor splits a placeholder into runs wherever it likes. The value goes into the run in which it starts.
void SubstituteInParagraph(XmlNode& paragraph, const Substitution& substitute) {
  std::vector<XmlNode*> elements;
  CollectTexts(paragraph, elements);
  std::string whole;
  std::vector<size_t> element_of;
  // element_of gives the element that each byte of the joined text came from: for "Hi {{na" and
  // "me}}!", seven zeros and then five ones.
  for (size_t index = 0; index < elements.size(); ++index) {
    whole += elements[index]->InnerText();
    element_of.resize(whole.size(), index);
  }

  std::vector<std::string> texts(elements.size());
  size_t at = 0;
  const auto copy_until = [&](size_t end) {
    for (; at < end; ++at) texts[element_of[at]] += whole[at];
  };
  // The search stays in the original text, so braces within a value are not substituted again. In
  // the example above the pairs stand at 3 and 9, the value goes into element 0, and element 1
  // keeps only "!".
  for (size_t close; (close = whole.find("}}", whole.find("{{", at))) != whole.npos; at = close + 2) {
    // The last opening pair before the close counts: in "{{a {{b}}" the key is b, and "{{a " stays
    // as text.
    copy_until(whole.rfind("{{", close));
    texts[element_of[at]] += substitute(std::string(Trimmed(whole.substr(at + 2, close - at - 2))));
  }
  // A substitution moves `at` past its close, so 0 means there was none and the elements stay
  // untouched.
  if (at == 0) return;
  copy_until(whole.size());
  for (size_t index = 0; index < elements.size(); ++index) SetText(*elements[index], texts[index]);
}

// Each placeholder is replaced with nothing on the way, so callers must pass a tree that they can
// throw away.
void CollectKeys(XmlNode& node, std::vector<std::string>& keys) {
  if (IsParagraph(node)) {
    SubstituteInParagraph(node, [&](const std::string& key) {
      if (std::ranges::count(keys, key) == 0) keys.push_back(key);
      return "";
    });
  }
  for (XmlNode& child : node.children) CollectKeys(child, keys);
}

// Word has elements for line breaks and tabs.
void ExpandControls(XmlNode& run) {
  const std::string prefix = run.name.substr(0, run.name.size() - run.LocalName().size());
  for (XmlNode& child : std::exchange(run.children, {})) {
    if (child.LocalName() != "t") {
      run.children.push_back(std::move(child));
      continue;
    }
    const std::string text = child.InnerText();
    // "a\tb" becomes a text, a tab and a text; without controls a single text element comes out.
    for (size_t start = 0, end = 0; end != text.npos; start = end + 1) {
      end = text.find_first_of("\n\t", start);
      SetText(run.Add(child.name), text.substr(start, end - start));
      if (end != text.npos) run.Add(prefix + (text[end] == '\n' ? "br" : "tab"));
    }
  }
}

class Filler {
 public:
  Filler(const Options& values, Warnings& warnings) : m_values(values), m_warnings(warnings) {}

  void Fill(XmlNode& node) {
    if (IsParagraph(node)) SubstituteInParagraph(node, [&](const std::string& key) { return TextOf(key); });
    // This follows the substitution, since values bring in line breaks and tabs. Runs of
    // presentations and workbooks have another namespace.
    if (node.LocalName() == "r" && node.uri.find("wordprocessingml") != node.uri.npos) ExpandControls(node);
    // The list of children is rebuilt, since one row may turn into several or none.
    for (XmlNode& child : std::exchange(node.children, {})) {
      if (const std::optional<Lookup> list = child.LocalName() == "tr" ? ListOfRow(child) : std::nullopt) {
        RepeatRow(child, *list, node);
      } else {
        Fill(node.children.emplace_back(std::move(child)));
      }
    }
  }

 private:
  // How far a key leads: to its value, or to a list that lies on the way.
  struct Lookup {
    std::string path;
    Options value;
  };

  static Options Member(const Options& value, std::string_view name) {
    if (!value.IsList()) return value.IsDictionary() ? value[name] : Options();
    // from_chars leaves this value when the name has no leading digit or is too large, and the
    // result is then empty, as for an index past the end.
    size_t index = SIZE_MAX;
    std::from_chars(name.data(), name.data() + name.size(), index);
    const std::vector<Options> items = index == SIZE_MAX ? std::vector<Options>() : value.Items();
    return index < items.size() ? items[index] : Options();
  }

  Lookup Find(const std::string& key) const {
    // A member whose own name has dots, such as "customer.name", goes before the walk, unless a
    // row is being filled for a list of that name: then its item is wanted.
    if (const Options whole = m_values[key]; whole && !m_items.contains(key)) return {key, whole};
    Lookup found{"", m_values};
    for (size_t start = 0, end = 0; end != key.npos; start = end + 1) {
      end = key.find('.', start);
      // With {"lines": [{"price": 5}]}, lines.price stops here with the path "lines" and the list,
      // which tells ListOfRow what to repeat. While RepeatRow fills a row, the item stands in for
      // the list and the walk reaches 5. A number, as in lines.0.price, picks an item directly.
      if (found.value.IsList() && !std::isdigit(static_cast<uint8_t>(key[start]))) break;
      found.path = key.substr(0, end);
      const auto item = m_items.find(found.path);
      found.value =
          item != m_items.end() ? item->second : Member(found.value, key.substr(start, end - start));
    }
    return found;
  }

  std::string TextOf(const std::string& key) {
    const auto [path, value] = Find(key);
    if (value && !value.IsList() && !value.IsDictionary())
      return value.IsText() ? value.Text() : value.Serialize();
    // A list ends up here too when its placeholder is outside a table row or in a row repeated for
    // another list.
    m_warnings.Add("The data has no text for {{", key, "}}");
    return "";
  }

  // The first list that a placeholder of the row itself, not of a table within it, leads to.
  std::optional<Lookup> ListOfRow(const XmlNode& row) const {
    std::vector<std::string> keys;
    for (const XmlNode* cell : row.Elements()) {
      // Each part is a copy, because CollectKeys empties it and the row is still to be filled.
      for (XmlNode part : cell->children) {
        if (part.LocalName() != "tbl") CollectKeys(part, keys);
      }
    }
    for (const std::string& key : keys) {
      // An item that is itself a list is not repeated under the same path: RepeatRow would
      // overwrite the outer row's item and then erase it.
      if (Lookup found = Find(key); found.value.IsList() && !m_items.contains(found.path)) return found;
    }
    return std::nullopt;
  }

  void RepeatRow(const XmlNode& row, const Lookup& list, XmlNode& table) {
    // An empty list removes the row. The path is freed at the end, so that a later row can repeat
    // the same list.
    for (const Options& item : list.value.Items()) {
      m_items[list.path] = item;
      Fill(table.children.emplace_back(row));
    }
    m_items.erase(list.path);
  }

  const Options& m_values;
  Warnings& m_warnings;
  // The item of each list whose row is being filled, by the list's path.
  std::map<std::string, Options> m_items;
};

}  // namespace

OfficeTemplate::OfficeTemplate(const InputFile& input, Options options) : m_options(std::move(options)) {
  // Office wraps a package that has a password in a compound file, which does not begin with PK.
  Require(input.office_filter.ends_with("2007 XML") && input.bytes.starts_with("PK"),
          "A template must be a .docx, .pptx or .xlsx file without a password");
  m_parts = ReadZip(input.bytes);
}

std::string OfficeTemplate::KeysJson() const {
  std::vector<std::string> keys;
  for (const ZipEntry& part : m_parts) {
    if (!HoldsText(part)) continue;
    XmlNode root = XmlNode::Parse(part.data);
    CollectKeys(root, keys);
  }
  return nlohmann::json{{"keys", keys}}.dump();
}

Bytes OfficeTemplate::FilledPackage(const Options& values) {
  std::vector<ZipEntry> parts = m_parts;
  for (ZipEntry& part : parts) {
    part.compressed = false;
    if (!HoldsText(part)) continue;
    XmlNode root = XmlNode::Parse(part.data);
    Filler(values, m_warnings).Fill(root);
    part.data = root.SerializeDocument();
  }
  return WriteZip(parts);
}

DocumentPtr OfficeTemplate::Fill(std::string_view json) {
  try {
    // This stands within the try, so that a refusal is recorded as a failure as well.
    Require(!m_cancelled, kCancelled);
    m_warnings = {};
    const DocumentPtr document = ConvertOffice(InputFile(FilledPackage(Options::Parse(json))), m_options);
    m_status = Status::kSuccess;
    m_error.clear();
    return document;
  } catch (const std::exception& error) {
    SetFailed(error.what());
    throw;
  }
}

void OfficeTemplate::Cancel() {
  m_cancelled = true;
  // A result already reached keeps its status. Fill looks at m_cancelled only at its start, so a
  // conversion under way runs on.
  if (m_status == Status::kIncomplete) SetFailed(kCancelled);
}

}  // namespace corvex
