/*
 * Turns XML text into a tree of plain values through libxml2, and such a tree back into text.
 * Parsing lets libxml2 build its own document, copies that recursively into nodes which own their
 * strings, and frees it on return, so nothing in the tree points into libxml2's memory. Writing
 * walks the tree without libxml2 and escapes text and attribute values on the way. Lookups also
 * match a name without its prefix, while setting an attribute goes by the full name alone.
 */
#include "base/xml.h"

#include <libxml/parser.h>

#include <climits>
#include <memory>

#include "base/error.h"

namespace corvex {
namespace {

// The root is at depth 0, so 257 nested elements pass and one more is an error. XML_PARSE_HUGE
// loosens libxml2's own limit, so this one keeps the recursion here and in later walks of a parsed
// tree from using up the stack.
constexpr int kMaxDepth = 256;

// libxml2 gives null for an absent string, from which a std::string must not be built.
std::string ToString(const xmlChar* text) {
  return text ? reinterpret_cast<const char*>(text) : "";
}

std::string Qualified(const xmlNs* space, const xmlChar* name) {
  return space && space->prefix ? ToString(space->prefix) + ':' + ToString(name) : ToString(name);
}

// Without a colon, find gives npos, and npos + 1 wraps to 0, so the whole name comes back; "w:p"
// gives "p".
std::string_view WithoutPrefix(std::string_view name) {
  return name.substr(name.find(':') + 1);
}

bool IsCharacterData(const xmlNode* node) {
  return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
}

XmlNode Convert(const xmlNode* source, int depth) {
  Require(depth <= kMaxDepth, "The XML is nested too deeply");
  XmlNode element{Qualified(source->ns, source->name), source->ns ? ToString(source->ns->href) : ""};
  // libxml2 keeps namespace declarations apart from the attributes. Were they not copied, a
  // written tree would use prefixes that it never declares.
  for (const xmlNs* space = source->nsDef; space; space = space->next) {
    element.attributes.push_back(
        {space->prefix ? "xmlns:" + ToString(space->prefix) : "xmlns", ToString(space->href)});
  }
  for (const xmlAttr* attribute = source->properties; attribute; attribute = attribute->next) {
    std::string value;
    // libxml2 stores an attribute's value as a list of child nodes, so its text is joined from
    // them.
    for (const xmlNode* part = attribute->children; part; part = part->next) {
      if (IsCharacterData(part)) value += ToString(part->content);
    }
    element.attributes.push_back({Qualified(attribute->ns, attribute->name), std::move(value),
                                  attribute->ns ? ToString(attribute->ns->href) : ""});
  }
  // Comments and processing instructions match neither test and are dropped. AddText joins the
  // runs around them, so "a", a comment and "b" become the one text "ab".
  for (const xmlNode* child = source->children; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) element.children.push_back(Convert(child, depth + 1));
    if (IsCharacterData(child)) element.AddText(ToString(child->content));
  }
  return element;
}

// A parser turns raw line breaks and tabs in an attribute into spaces.
std::string EscapeAttribute(std::string_view value) {
  // Runs on the output of EscapeXml, whose references contain no line break or tab, so nothing is
  // escaped twice.
  std::string escaped;
  for (char character : EscapeXml(value)) {
    escaped += character == '\n' ? "&#10;" : character == '\t' ? "&#9;" : std::string(1, character);
  }
  return escaped;
}

// Names are written as they stand and only values are escaped, so a name has to be valid XML
// already. An element without children becomes a single empty tag.
void Write(const XmlNode& node, std::string& out) {
  if (node.IsText()) return void(out += EscapeXml(node.text));
  out += '<' + node.name;
  for (const auto& attribute : node.attributes)
    out += Concat(' ', attribute.name, "=\"", EscapeAttribute(attribute.value), '"');
  if (node.children.empty()) return void(out += "/>");
  out += '>';
  for (const XmlNode& child : node.children) Write(child, out);
  out += Concat("</", node.name, '>');
}

}  // namespace

XmlNode XmlNode::Parse(std::string_view xml) {
  // A local static is initialized once even if several threads arrive together, which libxml2
  // needs before they parse in parallel.
  [[maybe_unused]] static const bool initialized = (xmlInitParser(), true);
  // xmlCtxtReadMemory takes the length as an int; a larger size would be cut by the cast below.
  Require(xml.size() <= INT_MAX, "The XML is too large");
  // Long texts need XML_PARSE_HUGE, which also lifts the limits on entities; so those are not accepted.
  constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE;

  const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(xmlNewParserCtxt(),
                                                                            xmlFreeParserCtxt);
  if (!parser) throw std::bad_alloc();
  // Runs at each entity declaration. Stopping the parser sets errNo to XML_ERR_USER_STOP, by which
  // the check below knows the cause.
  parser->sax->entityDecl = [](void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
    xmlStopParser(static_cast<xmlParserCtxt*>(context));
  };
  // Keeps libxml2 from reporting errors elsewhere; the last one stays in lastError, which gives
  // the message below.
  parser->sax->serror = [](void*, xmlError*) {};
  const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
      xmlCtxtReadMemory(parser.get(), xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, kOptions),
      xmlFreeDoc);
  // Comes before the look at the root, so that a stopped parse is reported as this and not as
  // malformed text.
  Require(parser->errNo != XML_ERR_USER_STOP, "XML that declares entities is not accepted");
  const xmlNode* root = document ? xmlDocGetRootElement(document.get()) : nullptr;
  if (root) return Convert(root, 0);
  // The message belongs to the parser, which lives until the function is left. Only its first line
  // is used, as libxml2 ends messages with a line break.
  const std::string_view reason = parser->lastError.message ? parser->lastError.message : "it is empty";
  Fail("The XML is malformed: ", reason.substr(0, reason.find('\n')));
}

std::string_view XmlNode::LocalName() const {
  return WithoutPrefix(name);
}

// Looks at direct children only and gives the first match, or null. The pointer goes into
// `children`, so adding a child to this node can invalidate it.
const XmlNode* XmlNode::Find(std::string_view local_name) const {
  for (const XmlNode& child : children) {
    if (child.LocalName() == local_name) return &child;
  }
  return nullptr;
}

std::vector<const XmlNode*> XmlNode::Elements(std::string_view local_name) const {
  std::vector<const XmlNode*> found;
  for (const XmlNode& child : children) {
    if (!child.IsText() && (local_name.empty() || child.LocalName() == local_name)) found.push_back(&child);
  }
  return found;
}

// Both "id" and "r:id" find an attribute named r:id, and the first match in order wins. A
// declaration such as xmlns:r is found by its full name only, so that asking for "r" does not give
// a namespace.
std::optional<std::string> XmlNode::Get(std::string_view attribute) const {
  for (const Attribute& candidate : attributes) {
    const bool by_local_name =
        !candidate.name.starts_with("xmlns:") && WithoutPrefix(candidate.name) == attribute;
    if (by_local_name || candidate.name == attribute) return candidate.value;
  }
  return std::nullopt;
}

std::string XmlNode::InnerText() const {
  std::string all = text;
  for (const XmlNode& child : children) all += child.InnerText();
  return all;
}

XmlNode& XmlNode::Add(std::string child_name) {
  return children.emplace_back(XmlNode{std::move(child_name)});
}

// Compares full names, unlike Get: setting "id" beside an r:id adds a second attribute. A value
// that is replaced keeps its place in the order.
XmlNode& XmlNode::Set(std::string attribute, std::string value) {
  for (Attribute& existing : attributes) {
    if (existing.name != attribute) continue;
    existing.value = std::move(value);
    return *this;
  }
  attributes.push_back({std::move(attribute), std::move(value)});
  return *this;
}

// Extends the last child if that is text and otherwise appends a new text node, which can
// invalidate a reference that Add gave.
XmlNode& XmlNode::AddText(std::string_view more) {
  if (children.empty() || !children.back().IsText()) children.emplace_back();
  children.back().text += more;
  return *this;
}

std::string XmlNode::Serialize() const {
  std::string out;
  Write(*this, out);
  return out;
}

std::string XmlNode::SerializeDocument() const {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + Serialize();
}

// Works on decoded characters, so that U+FFFE and U+FFFF can be recognized. A carriage return
// becomes a reference because a parser would turn a raw one into a line feed.
std::string EscapeXml(std::string_view text) {
  std::string escaped;
  for (char32_t character : DecodeUtf8(text)) {
    switch (character) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\r': escaped += "&#13;"; break;
      case 0xFFFE:
      case 0xFFFF: break;
      default:
        if (character >= ' ' || character == '\n' || character == '\t') AppendUtf8(escaped, character);
    }
  }
  return escaped;
}

}  // namespace corvex
