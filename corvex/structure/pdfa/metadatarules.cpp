// Metadata (ISO 19005-1, 6.7; ISO 19005-2, 6.6). The converter writes the catalog's anew in any case.
#include "structure/pdfa/metadata.h"
#include "structure/pdfa/rule.h"
#include "structure/pdfa/xmpschemas.h"

namespace corvex::pdfa {
namespace {

// Adapts a test of packets to both kinds of subject: a metadata stream is looked up itself, a
// catalog through its Metadata entry. Without a packet the test passes, so that unreadable XMP is
// reported by rule 603 and not by these rules as well.
Rule::Test IfPacket(bool (*test)(const XmpPacket&, const Survey&)) {
  return [test](const Subject& it) {
    const XmpPacket* packet = it.survey.PacketOf(it.obj.IsStream() ? it.obj : it["Metadata"]);
    return packet && test(*packet, it.survey);
  };
}

// From part 2 on, what the catalog's metadata describes holds for all.
XmpSchemas SharedSchemas(const Survey& survey) {
  // In part 1 each packet starts from the predefined schemas and has to describe its own
  // extensions.
  XmpSchemas schemas(survey.part());
  if (survey.part() > 1 && survey.MainPacket()) schemas.Extend(*survey.MainPacket());
  return schemas;
}

// The member function is a template argument, so rules 607 and 608 share one walk over the
// properties and differ only in the question asked.
template <bool (XmpSchemas::*kIsRight)(const XmpNode&) const>
bool HasWrongProperty(const XmpPacket& packet, const Survey& survey) {
  XmpSchemas schemas = SharedSchemas(survey);
  // The result is not looked at here, because a faulty description is the matter of rule 606.
  schemas.Extend(packet);
  return !std::ranges::all_of(packet.root.children,
                              [&](const XmpNode& each) { return (schemas.*kIsRight)(each); });
}

void Rewrite(const Subject& it) {
  if (const XmpPacket* packet = it.survey.PacketOf(it.obj)) MendMetadata(it.obj, *packet, it.survey.part());
}

// A file of a stricter level meets the laxer ones of its part.
bool ClaimsOtherLevel(const XmpPacket& packet, const Survey& survey) {
  const Level claimed = DeclaredLevel(packet);
  constexpr std::string_view kByStrictness = "BUA";
  // A later place in the string is stricter. For level 2U a claim of 2A passes, with 2 against 1,
  // and one of 2B fails, with 0 against 1. A packet without a claim has part 0 and already fails
  // on the part, before letters are compared.
  return PartOf(claimed) != survey.part() ||
         kByStrictness.find(LetterOf(claimed)) < kByStrictness.find(LetterOf(survey.level()));
}

bool HasOtherPrefix(const XmpPacket& packet, const Survey&) {
  return std::ranges::any_of(packet.root.children, [](const XmpNode& each) {
    // The namespace identifies the property, so the prefix is compared only once the URI matches.
    return each.uri == kIdentification.uri && each.prefix != kIdentification.prefix;
  });
}

}  // namespace

// The rows for the catalog have no repair, since its metadata is written anew anyway. For other
// metadata, 603 has to unlink the stream, as there is no packet to rewrite, while 604 to 608 all
// go through Rewrite.
Rules MetadataRules() {
  using enum Role;
  return {
      {601, kAllParts, kCatalog, "The document has no XMP metadata",
       [](const Subject& it) { return !it["Metadata"].IsStream(); }},
      {602, kPart1, kCatalog, "The document's metadata has a filter",
       [](const Subject& it) { return it["Metadata"]["Filter"].Exists(); }},
      {603, kAllParts, kMetadata, "Metadata is not well-formed XMP",
       [](const Subject& it) { return !it.survey.PacketOf(it.obj); }, Unlink},
      {604, kAllParts, kMetadata, "The header of an XMP packet has the attribute bytes or encoding",
       IfPacket([](const XmpPacket& packet, const Survey&) { return packet.has_deprecated_header; }),
       Rewrite},
      {605, kLaterParts, kMetadata, "An XMP packet is not in UTF-8",
       IfPacket([](const XmpPacket& packet, const Survey&) { return !packet.is_utf8; }), Rewrite},
      {606, kAllParts, kMetadata, "An XMP extension schema is not described as required",
       IfPacket([](const XmpPacket& packet, const Survey& survey) {
         // Extend works on a fresh set of schemas each time, so descriptions in one packet do not
         // leak into the test of the next.
         return !SharedSchemas(survey).Extend(packet);
       }),
       Rewrite},
      {607, kAllParts, kMetadata,
       "An XMP property is neither predefined nor described by an extension schema",
       IfPacket(HasWrongProperty<&XmpSchemas::Defines>), Rewrite},
      {608, kAllParts, kMetadata, "An XMP property has a value of the wrong type",
       IfPacket(HasWrongProperty<&XmpSchemas::HasRightType>), Rewrite},
      {609, kAllParts, kCatalog, "The metadata does not claim this part and level of PDF/A",
       IfPacket(ClaimsOtherLevel)},
      {610, kAllParts, kCatalog, "The claim of conformance has another prefix than pdfaid",
       IfPacket(HasOtherPrefix)},
      {611, kPart1, kCatalog, "The document information differs from the XMP metadata",
       IfPacket([](const XmpPacket& packet, const Survey& survey) {
         return !AgreesWithInfo(packet, survey.document().Trailer()["Info"]);
       })},
  };
}

}  // namespace corvex::pdfa
