/*
 * Keeps two tables, one from a property's namespace and name to its type and one from a structured
 * type's name to its fields, and checks XMP values against them. The constructor fills both from
 * the predefined rows and Extend adds what the packet itself describes, so Extend has to run
 * before Defines and HasRightType can take those additions into account. Types are kept as
 * lower-case text such as "bag text", which Matches peels from the front while it goes down into
 * the value. DescribeProperty works the other way and writes a description of the shape that
 * Extend accepts.
 */
#include "structure/pdfa/xmpschemas.h"

#include "structure/pdfa/survey.h"
#include "structure/pdfa/xmppredefined.h"

namespace corvex::pdfa {
namespace {

using Form = XmpNode::Form;

// HasShape compares both halves, so the right URI under another prefix is turned down.
constexpr XmpNamespace kSchema{"pdfaSchema", "http://www.aiim.org/pdfa/ns/schema#"};
constexpr XmpNamespace kProperty{"pdfaProperty", "http://www.aiim.org/pdfa/ns/property#"};
constexpr XmpNamespace kType{"pdfaType", "http://www.aiim.org/pdfa/ns/type#"};
constexpr XmpNamespace kField{"pdfaField", "http://www.aiim.org/pdfa/ns/field#"};

constexpr std::string_view kSimpleTypes =
    "text propername agentname uri url xpath locale renditionclass mimetype boolean integer real rational "
    "date "
    "gpscoordinate";
// Each prefix ends in a space, so that a type whose name merely begins with these letters is not
// taken for an array.
constexpr std::pair<std::string_view, Form> kArrayTypes[] = {
    {"bag ", Form::kBag}, {"seq ", Form::kSeq}, {"alt ", Form::kAlt}};

// Takes what stands before the separator, and that too.
std::string_view TakePart(std::string_view& text, std::string_view separator) {
  // Without a separator the part is the whole text, and the min keeps remove_prefix in bounds and
  // leaves the text empty. Taking " " from "bag lang alt" returns "bag" and leaves "lang alt".
  const std::string_view part = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(part.size() + separator.size(), text.size()));
  return part;
}

// "Closed Choice of Integer" is "integer".
std::string PlainType(std::string_view written) {
  std::string type = ToLower(Trimmed(written));
  // The order matters: were "choice " erased before "choice of ", "choice of integer" would end as
  // "of integer".
  for (const std::string_view word : {"open ", "closed ", "choice of ", "choice "}) {
    if (const size_t at = type.find(word); at != type.npos) type.erase(at, word.size());
  }
  // An array that does not name its items holds texts: "Bag" becomes "bag text".
  if (type == "bag" || type == "seq" || type == "alt") return type + " text";
  return type == "choice" ? "text" : type;
}

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == text.npos;
}

std::string_view Unsigned(std::string_view text) {
  return text.substr(text.starts_with('+') || text.starts_with('-'));
}

bool IsReal(std::string_view text) {
  // The digits on both sides of the first point are joined and tested as one: "-1.50" gives "150".
  // So "5." and ".5" pass, "." fails because nothing is left, and "1.2.3" fails because a point
  // remains.
  text = Unsigned(text);
  const std::string_view whole = TakePart(text, ".");
  return IsDigits(Concat(whole, text));
}

bool IsOfSimpleType(std::string_view text, std::string_view type) {
  if (type == "boolean") return text == "True" || text == "False";
  if (type == "integer") return IsDigits(Unsigned(text));
  if (type == "real") return IsReal(text);
  if (type == "date") return ParseXmpDate(text).IsValid();
  // The left operand runs first and cuts the numerator off, so the right one sees the denominator.
  // "72" has no slash, leaves an empty denominator and fails.
  if (type == "rational") return IsDigits(Unsigned(TakePart(text, "/"))) && IsDigits(Unsigned(text));
  if (type == "mimetype") return IsMimeType(text);
  // Texts, URLs and the like take any value, and so does a described type that has no fields.
  if (type != "gpscoordinate") return true;
  if (text.empty() || !IsListed(text.substr(text.size() - 1), "N S E W")) return false;
  text.remove_suffix(1);
  // Degrees, minutes and optional seconds, once the hemisphere letter is gone: "51,30.5N" and
  // "51,30,15N" both pass.
  return IsDigits(TakePart(text, ",")) && IsReal(TakePart(text, ",")) && (text.empty() || IsReal(text));
}

// Whether a structure has the texts that it must, beside them only the lists that it may, and the right
// prefix.
bool HasShape(const XmpNode& node, XmpNamespace space, std::string_view texts, std::string_view lists = {}) {
  const auto is_text = [&](const XmpNode& field) { return IsListed(field.name, texts); };
  const auto is_right = [&](const XmpNode& field) {
    return field.uri == space.uri && field.prefix == space.prefix &&
           (is_text(field) ? field.form == Form::kSimple
                           : IsListed(field.name, lists) && field.form == Form::kSeq);
  };
  // Names in `texts` are separated by single spaces, so "schema namespaceURI prefix" has two
  // spaces and asks for three text fields. Lists may be absent, but a field in neither list fails
  // the whole structure.
  return node.form == Form::kStructure && std::ranges::all_of(node.children, is_right) &&
         std::ranges::count_if(node.children, is_text) == std::ranges::count(texts, ' ') + 1;
}

XmpNode& Ensure(XmpNode& owner, XmpNamespace space, std::string_view name, Form form) {
  if (!owner.Find(space, name)) owner.Set(XmpNode::Compound(space, name, form, {}));
  // The offset of what Find returns turns it into a reference that can be changed. It holds only
  // until the owner's children are next added to or removed.
  return owner.children[owner.Find(space, name) - owner.children.data()];
}

}  // namespace

XmpSchemas::XmpSchemas(int part) {
  for (const PredefinedFields& row : kPredefinedFields) {
    // Skips the rows of the other edition; rows that carry neither of these two editions serve
    // every part.
    if (row.edition == (part == 1 ? kXmp2005 : kXmp2004)) continue;
    Fields& fields = row.type.empty() ? m_properties : m_structures[std::string(row.type)];
    for (std::string_view rest = row.fields; !rest.empty();) {
      // A row reads "type: name name; type: name". From "date: a b; text: c" come three entries: a
      // and b as date, c as text.
      std::string_view names = TakePart(rest, "; ");
      const std::string_view type = TakePart(names, ": ");
      while (!names.empty()) fields[{std::string(row.uri), std::string(TakePart(names, " "))}] = type;
    }
  }
}

bool XmpSchemas::Extend(const XmpPacket& packet) {
  const XmpNode* schemas = packet.root.Find(kExtension, "schemas");
  if (!schemas) return true;
  bool is_right = schemas->form == Form::kBag && schemas->prefix == kExtension.prefix;
  // The &= does not short-circuit, so a faulty schema makes the result false but the schemas after
  // it are still added.
  for (const XmpNode& schema : schemas->children) is_right &= AddSchema(schema);
  return is_right;
}

bool XmpSchemas::AddSchema(const XmpNode& schema) {
  bool is_right = HasShape(schema, kSchema, "schema namespaceURI prefix", "property valueType");
  // An entry of unknown type is not stored, and it makes the result false.
  const auto add = [&](Fields& fields, const std::string& uri, const XmpNode& field, XmpNamespace space) {
    const std::string type = PlainType(field.TextOf(space, "valueType"));
    is_right &= IsType(type);
    if (IsType(type)) fields[{uri, field.TextOf(space, "name")}] = type;
  };
  // All type names are entered before any field is read, and try_emplace leaves the fields of a
  // name already known as they are. Types of a later schema are not known yet, since Extend goes
  // through the schemas in turn.
  const std::vector<XmpNode>& types = schema.ItemsOf(kSchema, "valueType");
  // A type may use one that is described after it. One without fields is a kind of text.
  for (const XmpNode& type : types) m_structures.try_emplace(PlainType(type.TextOf(kType, "type")));
  for (const XmpNode& type : types) {
    is_right &= HasShape(type, kType, "type namespaceURI prefix description", "field");
    for (const XmpNode& field : type.ItemsOf(kType, "field")) {
      is_right &= HasShape(field, kField, "name valueType description");
      add(m_structures[PlainType(type.TextOf(kType, "type"))], type.TextOf(kType, "namespaceURI"), field,
          kField);
    }
  }
  for (const XmpNode& property : schema.ItemsOf(kSchema, "property")) {
    is_right &= HasShape(property, kProperty, "name valueType category description") &&
                IsListed(property.TextOf(kProperty, "category"), "internal external");
    add(m_properties, schema.TextOf(kSchema, "namespaceURI"), property, kProperty);
  }
  return is_right;
}

bool XmpSchemas::IsType(std::string_view type) const {
  // The lambda sees `type` as it shrinks, so nested arrays are peeled too: "bag seq text" is
  // judged by "text".
  const auto is_array = [&](const auto& array) { return type.starts_with(array.first); };
  while (std::ranges::any_of(kArrayTypes, is_array)) TakePart(type, " ");
  return type == "lang alt" || IsListed(type, kSimpleTypes) || m_structures.contains(type);
}

bool XmpSchemas::Matches(const XmpNode& node, std::string_view type) const {
  // Besides being an alternative of texts, each item must name its language.
  if (type == "lang alt")
    return Matches(node, "alt text") &&
           std::ranges::none_of(node.children, &std::string::empty, &XmpNode::language);
  for (const auto& [prefix, form] : kArrayTypes) {
    if (!type.starts_with(prefix)) continue;
    const auto matches = [&, rest = type.substr(prefix.size())](const XmpNode& item) {
      return Matches(item, rest);
    };
    // Each recursion through an array or a structure goes one level down the value, so a type that
    // refers to itself still ends.
    return node.form == form && std::ranges::all_of(node.children, matches);
  }
  const auto structure = m_structures.find(type);
  if (structure == m_structures.end() || structure->second.empty())
    return node.form == Form::kSimple && IsOfSimpleType(node.text, type);
  // Each field present must be known and match its type, but a field that is absent is not missed.
  return node.form == Form::kStructure && std::ranges::all_of(node.children, [&](const XmpNode& field) {
           const auto found = structure->second.find({field.uri, field.name});
           return found != structure->second.end() && Matches(field, found->second);
         });
}

bool XmpSchemas::Defines(const XmpNode& property) const {
  // The container of the extension schemas counts as defined without being in the table.
  return m_properties.contains({property.uri, property.name}) ||
         (property.uri == kExtension.uri && property.name == "schemas");
}

bool XmpSchemas::HasRightType(const XmpNode& property) const {
  const auto found = m_properties.find({property.uri, property.name});
  return found == m_properties.end() || Matches(property, found->second);
}

bool DescribeProperty(XmpPacket& packet, const XmpNode& property) {
  const auto is_text = [](const XmpNode& item) { return item.form == Form::kSimple; };
  // Tested before anything is changed, so a refusal leaves the packet as it was.
  if (property.form == Form::kStructure || !std::ranges::all_of(property.children, is_text)) return false;
  std::vector<XmpNode>& schemas = Ensure(packet.root, kExtension, "schemas", Form::kBag).children;
  auto schema = std::ranges::find(schemas, property.uri,
                                  [](const XmpNode& each) { return each.TextOf(kSchema, "namespaceURI"); });
  if (schema == schemas.end()) {
    schema = schemas.insert(schema, XmpNode::Compound({}, "", Form::kStructure,
                                                      {XmpNode::Simple(kSchema, "schema", property.uri),
                                                       XmpNode::Simple(kSchema, "namespaceURI", property.uri),
                                                       XmpNode::Simple(kSchema, "prefix", property.prefix)}));
  }
  // The form's number is the index, so the order must follow the enumerators of Form. Structures
  // have already been refused.
  constexpr const char* kTypesByForm[] = {"Text", "", "Bag Text", "Seq Text", "Alt Text"};
  // These four texts are the ones AddSchema demands of a property. Earlier entries are not
  // searched, so a second call for the same property adds a second description.
  Ensure(*schema, kSchema, "property", Form::kSeq)
      .children.push_back(XmpNode::Compound(
          {}, "", Form::kStructure,
          {XmpNode::Simple(kProperty, "name", property.name),
           XmpNode::Simple(kProperty, "valueType", kTypesByForm[static_cast<int>(property.form)]),
           XmpNode::Simple(kProperty, "category", "external"),
           XmpNode::Simple(kProperty, "description", property.name)}));
  return true;
}

bool IsMimeType(std::string_view text) {
  const auto is_word = [](std::string_view word) {
    return !word.empty() && std::ranges::all_of(word, [](unsigned char c) {
      return std::isalnum(c) || c == '-' || c == '+' || c == '.' || c == '_';
    });
  };
  // Without a slash the second word is empty and fails; with two, as in "a/b/c", it is "b/c" and
  // fails on the slash.
  return is_word(TakePart(text, "/")) && is_word(text);
}

}  // namespace corvex::pdfa
