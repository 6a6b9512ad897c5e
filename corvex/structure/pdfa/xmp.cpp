/*
 * Turns an XMP packet into a tree of nodes and back, and converts its dates. Reading brings UTF-16
 * and UTF-32 to UTF-8, notes what the header says, parses the XML and finds rdf:RDF. ReadFields,
 * ReadProperty and ReadValue then call one another down the elements, so that attributes, nested
 * descriptions and parseType all end as the same kind of children. A failed requirement on that
 * way makes Read return nothing. Serialize writes a single spelling from the tree, so qualifiers
 * and the source's encoding do not survive a round trip.
 */
#include "structure/pdfa/xmp.h"

#include <cstdio>
#include <map>
#include <set>

#include "base/error.h"
#include "base/xml.h"

namespace corvex::pdfa {
namespace {

using Form = XmpNode::Form;

constexpr std::string_view kRdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
// Indexed by the value of Form, so the order must follow that enum; the two empty names stand for
// kSimple and kStructure.
constexpr const char* kArrayNames[] = {"", "", "Bag", "Seq", "Alt"};

// A packet begins with an ASCII character or a byte order mark, so its first bytes tell its encoding.
std::optional<std::string> FromWideEncoding(ByteView data) {
  if (data.size() < 4) return std::nullopt;
  const bool is_big = data[0] == 0 || data.starts_with("\xFE\xFF");
  if (!is_big && data[1] != 0 && !data.starts_with("\xFF\xFE")) return std::nullopt;
  // The first character has two zero bytes beside it only in UTF-32: 00 00 00 3C is big-endian
  // with width 4, 00 3C 00 3F has width 2. Little-endian data shows them at offset 2, as in FF FE
  // 00 00.
  const size_t width = data.substr(is_big ? 0 : 2, 2) == ByteView("\0\0", 2) ? 4 : 2;
  std::u32string text;
  for (; data.size() >= width; data.remove_prefix(width)) {
    char32_t unit = 0;
    for (size_t i = 0; i < width; ++i)
      unit = unit << 8 | static_cast<uint8_t>(data[is_big ? i : width - 1 - i]);
    if (unit >> 10 == 0x37 && !text.empty() && text.back() >> 10 == 0x36) {
      // Joins a surrogate pair: D83D DE00 gives (D83D - D7C0) << 10 = 1F400, plus 200, so U+1F600.
      // A surrogate without its partner stays as it is.
      text.back() = ((text.back() - 0xD7C0) << 10) + (unit & 0x3FF);
    } else {
      text += unit;
    }
  }
  return EncodeUtf8(text);
}

bool IsRdf(const XmlNode& element, std::string_view name) {
  return element.uri == kRdf && element.LocalName() == name;
}

const XmlNode* FindRdf(const XmlNode& element) {
  if (IsRdf(element, "RDF")) return &element;
  for (const XmlNode* child : element.Elements()) {
    if (const XmlNode* found = FindRdf(*child)) return found;
  }
  return nullptr;
}

XmpNode Named(const std::string& qualified, const std::string& uri) {
  Require(!uri.empty(), "An XMP property has no namespace");
  const size_t colon = qualified.find(':');
  // Without a colon, npos + 1 wraps to 0, so the whole text becomes the name.
  return {uri, colon == qualified.npos ? "" : qualified.substr(0, colon), qualified.substr(colon + 1)};
}

XmpNode ReadProperty(const XmlNode& element);

void ReadAttributeFields(const XmlNode& element, XmpNode& structure) {
  for (const XmlNode::Attribute& attribute : element.attributes) {
    if (attribute.uri.empty() || attribute.name.starts_with("xml:")) continue;
    XmpNode field = Named(attribute.name, attribute.uri);
    field.text = attribute.value;
    // RDF's own attributes, such as rdf:about and rdf:parseType, are syntax and no fields. Only
    // rdf:value carries data, which ReadProperty looks for.
    if (field.uri != kRdf || field.name == "value") structure.children.push_back(std::move(field));
  }
}

void ReadFields(const XmlNode& element, XmpNode& structure) {
  ReadAttributeFields(element, structure);
  for (const XmlNode* child : element.Elements()) structure.children.push_back(ReadProperty(*child));
}

void RequireDistinctFields(const XmpNode& structure) {
  // Prefixes don't count here: two prefixes for one namespace still make the same name.
  std::set<std::pair<std::string_view, std::string_view>> names;
  for (const XmpNode& field : structure.children)
    Require(names.emplace(field.uri, field.name).second, "An XMP property is given twice");
}

void ReadValue(const XmlNode& element, XmpNode& node) {
  const std::vector<const XmlNode*> inner = element.Elements();
  // Must come before the tests on the children, since such an element may have none or several,
  // each of them a field.
  if (element.Get("parseType") == "Resource") {
    node.form = Form::kStructure;
    return ReadFields(element, node);
  }
  if (inner.empty()) {
    node.text = element.Get("resource").value_or(element.InnerText());
    // An element without content may hold its fields as attributes and is then a structure. With
    // neither text nor fields it stays a simple, empty value.
    if (node.text.empty()) ReadAttributeFields(element, node);
    if (!node.children.empty()) node.form = Form::kStructure;
    return;
  }
  Require(inner.size() == 1, "An XMP property has several values");
  for (const Form form : {Form::kBag, Form::kSeq, Form::kAlt}) {
    if (!IsRdf(*inner[0], kArrayNames[static_cast<int>(form)])) continue;
    node.form = form;
    for (const XmlNode* item : inner[0]->Elements()) {
      Require(IsRdf(*item, "li"), "An XMP array holds what is no item");
      node.children.push_back(ReadProperty(*item));
    }
    return;
  }
  // A lone element that is no array, commonly rdf:Description, only wraps the fields; its own name
  // is dropped.
  node.form = Form::kStructure;
  ReadFields(*inner[0], node);
}

XmpNode ReadProperty(const XmlNode& element) {
  XmpNode node = Named(element.name, element.uri);
  node.language = element.Get("lang").value_or("");
  ReadValue(element, node);
  // Arrays have to leave here, because their items are all named rdf:li and would fail as
  // duplicates.
  if (node.form != Form::kStructure) return node;
  RequireDistinctFields(node);
  // The other fields beside rdf:value are only its qualifiers.
  if (const XmpNode* found = node.Find({"rdf", kRdf}, "value")) {
    // A copy, since found points into node.children, which the next line overwrites. With
    // rdf:value "A1" beside a Scheme field, the node becomes the simple text "A1" but keeps its
    // own language.
    XmpNode value = *found;
    std::tie(node.form, node.text, node.children) = std::tie(value.form, value.text, value.children);
  }
  return node;
}

// Each element declares its prefix unless an outer one has, since packets may use one for two namespaces.
void WriteProperty(const XmpNode& node, bool is_item, XmlNode& parent,
                   std::map<std::string, std::string> declared) {
  const std::string prefix = node.prefix.empty() ? "ns" : node.prefix;
  XmlNode& element = parent.Add(is_item ? "rdf:li" : Concat(prefix, ':', node.name));
  // Declares the prefix only where it is new or last meant another namespace. The map is passed by
  // value, so a declaration holds for the inner elements but not for siblings.
  if (!is_item && std::exchange(declared[prefix], node.uri) != node.uri)
    element.Set("xmlns:" + prefix, node.uri);
  if (!node.language.empty()) element.Set("xml:lang", node.language);
  if (node.form == Form::kSimple) return void(element.AddText(node.text));
  const bool is_array = node.form != Form::kStructure;
  // An array needs an element of its own around the items, while a structure's fields go straight
  // into the property's element.
  XmlNode& container = is_array ? element.Add(Concat("rdf:", kArrayNames[static_cast<int>(node.form)]))
                                : element.Set("rdf:parseType", "Resource");
  for (const XmpNode& child : node.children) WriteProperty(child, is_array, container, declared);
}

}  // namespace

XmpNode XmpNode::Simple(XmpNamespace space, std::string_view name, std::string text) {
  return {std::string(space.uri), std::string(space.prefix), std::string(name), Form::kSimple,
          std::move(text)};
}

XmpNode XmpNode::Compound(XmpNamespace space, std::string_view name, Form form,
                          std::vector<XmpNode> children) {
  XmpNode node = Simple(space, name, "");
  node.form = form;
  node.children = std::move(children);
  return node;
}

const XmpNode* XmpNode::Find(XmpNamespace space, std::string_view field) const {
  for (const XmpNode& child : children) {
    if (child.name == field && child.uri == space.uri) return &child;
  }
  return nullptr;
}

std::string XmpNode::TextOf(XmpNamespace space, std::string_view field) const {
  const XmpNode* found = Find(space, field);
  return found ? found->text : "";
}

const std::vector<XmpNode>& XmpNode::ItemsOf(XmpNamespace space, std::string_view field) const {
  // Static, so that the returned reference outlives the call.
  static const std::vector<XmpNode> kNone;
  const XmpNode* found = Find(space, field);
  return found ? found->children : kNone;
}

void XmpNode::Set(XmpNode field) {
  // The new field goes to the end, so replacing one changes the order and invalidates pointers
  // that Find gave.
  std::erase_if(children, [&](const XmpNode& old) { return old.uri == field.uri && old.name == field.name; });
  children.push_back(std::move(field));
}

std::optional<XmpPacket> XmpPacket::Read(const Obj& stream) try {
  XmpPacket packet;
  Bytes data = stream.StreamData();
  if (std::optional<std::string> narrow = FromWideEncoding(data)) {
    data = *std::move(narrow);
    packet.is_utf8 = false;
  }
  if (const size_t begin = data.find("<?xpacket"); begin != data.npos) {
    // Without a closing "?>" the header runs to the end of the data, as the count is then huge.
    const ByteView header = ByteView(data).substr(begin, data.find("?>", begin) - begin);
    packet.has_deprecated_header =
        header.find("bytes") != header.npos || header.find("encoding") != header.npos;
  }
  // Drops what follows the last tag, such as padding. Without any '>' the sum wraps to 0 and
  // nothing is left to parse.
  data.erase(data.rfind('>') + 1);
  const XmlNode xml = XmlNode::Parse(data);
  const XmlNode* rdf = FindRdf(xml);
  Require(rdf, "The XMP packet has no RDF");
  for (const XmlNode* description : rdf->Elements()) {
    Require(IsRdf(*description, "Description"), "The XMP packet holds what is no description");
    ReadFields(*description, packet.root);
  }
  // Checked only after all descriptions are merged, since the same property may stand in two of
  // them.
  RequireDistinctFields(packet.root);
  return packet;
} catch (const Error&) {
  return std::nullopt;
}

Bytes XmpPacket::Serialize() const {
  // Grouping by prefix and namespace gives a prefix with two meanings two descriptions. They come
  // out sorted, with the properties of each in their old order.
  std::map<std::pair<std::string, std::string>, std::vector<const XmpNode*>> schemas;
  for (const XmpNode& property : root.children) schemas[{property.prefix, property.uri}].push_back(&property);
  XmlNode meta{"x:xmpmeta"};
  XmlNode& rdf = meta.Set("xmlns:x", "adobe:ns:meta/").Add("rdf:RDF").Set("xmlns:rdf", std::string(kRdf));
  for (const auto& [space, properties] : schemas) {
    XmlNode& description = rdf.AddText("\n").Add("rdf:Description").Set("rdf:about", "");
    // Properties without a prefix are written with "ns", which WriteProperty declares on each.
    if (!space.first.empty()) description.Set("xmlns:" + space.first, space.second);
    for (const XmpNode* property : properties)
      WriteProperty(*property, false, description.AddText("\n"), {space});
  }
  return Concat("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n", meta.Serialize(),
                "\n<?xpacket end=\"w\"?>");
}

Date ParseXmpDate(std::string_view text) {
  // Takes a separator and two digits.
  const auto take = [&](std::string_view before, int& field) {
    // The min keeps substr from throwing on a text shorter than the separator. On failure neither
    // text nor field changes, so the next attempt starts at the same place.
    const std::string_view digits = text.substr(std::min(before.size(), text.size()), 2);
    if (!text.starts_with(before) || digits.size() < 2 ||
        digits.find_first_not_of("0123456789") != digits.npos)
      return false;
    field = (digits[0] - '0') * 10 + digits[1] - '0';
    text.remove_prefix(before.size() + 2);
    return true;
  };
  Date date{.month = 1, .day = 1};
  int century = 0;
  if (!take("", century) || !take("", date.year)) return {};
  date.year += 100 * century;
  // The date may end after the year, month or day: "2004-05" leaves the day at 1. An hour, though,
  // needs its minutes.
  if (take("-", date.month) && take("-", date.day) && take("T", date.hour)) {
    if (!take(":", date.minute)) return {};
    if (take(":", date.second) && text.starts_with('.'))
      text.remove_prefix(std::min(text.find_first_not_of("0123456789", 1), text.size()));
    // Takes any character at first; one that is no zone stays in text, and the last line then
    // refuses the date.
    date.zone = text.empty() ? 0 : text[0];
    if (text == "Z") text = {};
    if ((take("+", date.zone_hours) || take("-", date.zone_hours)) && !take(":", date.zone_minutes))
      return {};
  }
  return text.empty() && date.IsValid() ? date : Date();
}

std::string FormatXmpDate(const Date& date) {
  char text[96];
  const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", date.year,
                                   date.month, date.day, date.hour, date.minute, date.second, date.zone,
                                   date.zone_hours, date.zone_minutes);
  // The full text has 25 characters, ending in the zone and "00:00". "Z" drops the last 5; no zone
  // drops 6, including the null character that %c wrote and snprintf counted.
  return std::string(text, length - (date.zone == 'Z' ? 5 : date.zone ? 0 : 6));
}

}  // namespace corvex::pdfa
