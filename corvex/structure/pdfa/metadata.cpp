/*
 * Reads the level that XMP claims, compares XMP with the document information, and writes packets
 * that conform. Both writers sift the properties through the schemas of the part. WriteMetadata
 * goes on to bring the information into line and sets the claim last, after dropping the old one
 * at the start.
 */
#include "structure/pdfa/metadata.h"

#include "structure/pdfa/xmpschemas.h"

namespace corvex::pdfa {
namespace {

using Form = XmpNode::Form;

// ISO 19005-1, table 1.
struct Analogy {
  // An entry of the document information, with the XMP property that must match it. `form` is the
  // array the value sits in, and `is_date` has instants compared instead of text.
  const char* key;
  XmpNamespace space;
  const char* property;
  Form form = Form::kSimple;
  bool is_date = false;
};

constexpr Analogy kAnalogies[] = {
    {"Title", kDublinCore, "title", Form::kAlt},
    {"Author", kDublinCore, "creator", Form::kSeq},
    {"Subject", kDublinCore, "description", Form::kAlt},
    {"Keywords", kXmpPdf, "Keywords"},
    {"Creator", kXmpBasic, "CreatorTool"},
    {"Producer", kXmpPdf, "Producer"},
    {"CreationDate", kXmpBasic, "CreateDate", Form::kSimple, true},
    {"ModDate", kXmpBasic, "ModifyDate", Form::kSimple, true},
};

bool Agrees(const XmpPacket& packet, const Analogy& analogy, const Obj& entry) {
  const XmpNode* node = packet.root.Find(analogy.space, analogy.property);
  if (!node || !entry.IsString()) return false;
  if (analogy.is_date) {
    // Compared as points in time, so 12:00 at +02:00 agrees with 10:00 UTC. Two unreadable dates
    // never agree.
    const Date own = Date::Parse(entry.AsText()), other = ParseXmpDate(node->text);
    return own.IsValid() && other.IsValid() && own.ToUnixTime() == other.ToUnixTime();
  }
  if (node->children.empty()) return node->text == entry.AsText();
  // One Author string cannot match a list of several creators, so CopyEntry will replace the list
  // with a single item.
  if (analogy.form == Form::kSeq && node->children.size() > 1) return false;
  const auto usual = std::ranges::find(node->children, "x-default", &XmpNode::language);
  // Without an x-default item the first one counts. There is one, as the case without children has
  // returned above.
  return (usual == node->children.end() ? node->children[0] : *usual).text == entry.AsText();
}

// The entry loses what XML cannot hold, so that the two stay equal.
void CopyEntry(const Obj& info, const Analogy& analogy, XmpPacket& packet) {
  std::string text = info[analogy.key].AsText();
  // The byte is taken as unsigned because, where char is signed, bytes from 0x80 up would be
  // negative and be erased with the control characters.
  std::erase_if(text, [](unsigned char byte) { return byte < ' ' && byte != '\n' && byte != '\t'; });
  const Date date = Date::Parse(text);
  // An entry with nothing usable left is removed, which also satisfies AgreesWithInfo, as that
  // skips missing entries.
  if (analogy.is_date ? !date.IsValid() : text.empty()) return info.Erase(analogy.key);
  info.Put(analogy.key, Text(analogy.is_date ? date.ToPdf() : text));
  XmpNode node =
      XmpNode::Simple(analogy.space, analogy.property, analogy.is_date ? FormatXmpDate(date) : text);
  if (analogy.form == Form::kAlt) node.language = "x-default";
  packet.root.Set(analogy.form == Form::kSimple
                      ? node
                      : XmpNode::Compound(analogy.space, analogy.property, analogy.form, {node}));
}

// Properties that no schema knows get one where they can; the others go, as do those of the wrong type.
void KeepWhatConforms(XmpPacket& packet, int part) {
  XmpSchemas schemas(part);
  if (!schemas.Extend(packet)) {
    // A failed Extend may have taken in part of the descriptions, so the schemas start afresh and
    // the extension property goes.
    schemas = XmpSchemas(part);
    std::erase_if(packet.root.children, [](const XmpNode& each) { return each.uri == kExtension.uri; });
  }
  const std::vector<XmpNode> properties = std::move(packet.root.children);
  packet.root.children.clear();
  for (const XmpNode& each : properties) {
    if (schemas.Defines(each) && schemas.HasRightType(each)) packet.root.children.push_back(each);
  }
  // A second pass, so that DescribeProperty gets a packet that already holds all that the first
  // one kept. A defined property of the wrong type gets through neither.
  for (const XmpNode& each : properties) {
    if (!schemas.Defines(each) && DescribeProperty(packet, each)) packet.root.children.push_back(each);
  }
}

}  // namespace

Level DeclaredLevel(Document& document) {
  const std::optional<XmpPacket> packet = XmpPacket::Read(document.Catalog()["Metadata"]);
  return packet ? DeclaredLevel(*packet) : Level::kNone;
}

Level DeclaredLevel(const XmpPacket& packet) {
  // The slash joins both values into one key such as 2/U. The loop starts at 1 to leave out kNone,
  // and a claim that matches no level gives kNone.
  const std::string claim = Concat(packet.root.TextOf(kIdentification, "part"), '/',
                                   packet.root.TextOf(kIdentification, "conformance"));
  for (int code = 1; code <= static_cast<int>(Level::kLast); ++code) {
    const auto level = static_cast<Level>(code);
    if (claim == Concat(PartOf(level), '/', LetterOf(level))) return level;
  }
  return Level::kNone;
}

bool AgreesWithInfo(const XmpPacket& packet, const Obj& info) {
  return std::ranges::all_of(kAnalogies, [&](const Analogy& each) {
    return !info[each.key] || Agrees(packet, each, info[each.key]);
  });
}

void WriteMetadata(Document& document, int part, Level claimed) {
  XmpPacket packet = XmpPacket::Read(document.Catalog()["Metadata"]).value_or(XmpPacket());
  // The old claim goes first, so that none is left when `claimed` is kNone.
  std::erase_if(packet.root.children, [](const XmpNode& each) { return each.uri == kIdentification.uri; });
  KeepWhatConforms(packet, part);
  const Obj info = document.Trailer()["Info"];
  for (const Analogy& each : kAnalogies) {
    if (info[each.key] && !Agrees(packet, each, info[each.key])) CopyEntry(info, each, packet);
  }
  if (claimed != Level::kNone) {
    packet.root.Set(XmpNode::Simple(kIdentification, "part", Concat(PartOf(claimed))));
    packet.root.Set(XmpNode::Simple(kIdentification, "conformance", Concat(LetterOf(claimed))));
  }
  // Left uncompressed, since part 1 allows the catalog's metadata no filter (rule 602).
  document.Catalog().Put(
      "Metadata",
      document.NewStream(packet.Serialize(), {{"Type", Name("Metadata")}, {"Subtype", Name("XML")}},
                         Obj::Compression::kNone));
}

// The packet is a copy, so sifting it leaves the caller's as it was. Neither claim nor document
// information is touched here.
void MendMetadata(const Obj& stream, XmpPacket packet, int part) {
  KeepWhatConforms(packet, part);
  stream.SetStreamData(packet.Serialize(), Obj::Compression::kNone);
}

}  // namespace corvex::pdfa
