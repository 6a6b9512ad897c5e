// File structure and limits (ISO 19005-1 and -2, 6.1).
#include "sdf/walk.h"
#include "structure/pdfa/contentedit.h"
#include "structure/pdfa/contentscan.h"
#include "structure/pdfa/rule.h"

namespace corvex::pdfa {
namespace {

constexpr size_t kMaxArraySize = 8191, kMaxDictSize = 4095;
// Compared with the size of the cross-reference table less one, since entry 0 is the head of the
// free list and no object.
constexpr int kMaxObjects = 8388607;
constexpr const char* kBoxes[] = {"MediaBox", "CropBox", "BleedBox", "TrimBox", "ArtBox"};
constexpr const char* kDigestKeys[] = {"DigestLocation", "DigestMethod", "DigestValue"};

// Filters fit for inline images and JBIG2Decode pass in all parts. Of the rest, part 1 takes none,
// while later parts take JPXDecode, and Crypt if its parameters name Identity or nothing.
bool HasForbiddenFilter(const Subject& it) {
  return std::ranges::any_of(OneOrMany(it["Filter"]), [&](const Obj& filter) {
    const std::string name = filter.AsName();
    if (IsInlineFilter(name) || name == "JBIG2Decode") return false;
    if (it.survey.part() == 1 || name != "Crypt") return it.survey.part() == 1 || name != "JPXDecode";
    // With several filters the parameters form an array parallel to them, and Crypt has to be the
    // first filter, hence item 0.
    const Obj parameters = it["DecodeParms"].IsArray() ? it["DecodeParms"].At(0) : it["DecodeParms"];
    return parameters["Name"].AsName("Identity") != "Identity";
  });
}

// The writer takes crypt filters off, and JPEG 2000 is for the rules of images.
void Recompress(const Subject& it) {
  // The serialized entry covers a single name and an array alike. Streams with other filters are
  // left as they are.
  if (it["Filter"].Serialize().find("LZW") != Bytes::npos) it.obj.SetStreamData(it.obj.StreamData());
}

// Arrays give items and dictionaries entries, so both are collected. Assign writes through the
// handle into the document. Values that are not numbers must come out of WithinLimits unchanged,
// or they would be overwritten.
void LimitNumbers(const Obj& container, int part) {
  std::vector<Obj> values = container.Items();
  for (const auto& [key, value] : container.Entries()) values.push_back(value);
  for (Obj& value : values) {
    const double number = value.AsNumber();
    if (WithinLimits(number, part) != number) value.Assign(WithinLimits(number, part));
  }
}

// The fault may lie in the content, or in the objects; those in an object stream are not told apart.
void MendTokens(const Subject& it) {
  const int part = it.survey.part();
  if (it.context.Exists() || it["Subtype"].IsName("Form")) MendOperations({it.obj, it.context}, part);
  const bool is_packed = it["Type"].IsName("ObjStm");
  VisitContainers(is_packed ? it.document().Trailer() : it.obj, [&](const Obj& container) {
    // Returning false keeps the walk inside the faulty object, so what it refers to is not
    // changed. For an object stream the walk covers the whole document from the trailer.
    if (!is_packed && container.IsIndirect() && container != it.obj) return false;
    return LimitNumbers(container, part), true;
  });
}

// Boxes may be inherited from the page tree, and a missing one passes. The shorter side must reach
// 3 and the longer must not exceed 14400: 612 by 2 fails, 14400 by 14400 passes.
bool HasBoxBeyondLimits(const Subject& it) {
  return std::ranges::any_of(kBoxes, [&](const char* key) {
    const Obj array = it.obj.Inherited(key);
    const Rect box = array.AsRect();
    return array && (std::min(box.Width(), box.Height()) < 3 || std::max(box.Width(), box.Height()) > 14400);
  });
}

bool HasNameOutsideUtf8(const Subject& it) {
  // Bytes that are not UTF-8 do not survive decoding and encoding, so the name comes back
  // different.
  const auto is_bad = [](const Obj& name) { return EncodeUtf8(DecodeUtf8(name.AsName())) != name.AsName(); };
  const bool has_colorants = IsListed(it.obj.At(0).AsName(), "Separation DeviceN");
  if (has_colorants) return std::ranges::any_of(OneOrMany(it.obj.At(1)), is_bad);
  // S counts only beside P, which marks a structure element; actions and groups have an S too.
  return is_bad(it["BaseFont"]) || (it["P"] && is_bad(it["S"]));
}

void RenameInUtf8(const Subject& it) {
  for (Obj name : it.obj.IsArray() ? OneOrMany(it.obj.At(1)) : std::vector{it["BaseFont"], it["S"]}) {
    const std::string old = name.AsName();
    if (EncodeUtf8(DecodeUtf8(old)) == old) continue;
    // Read as Latin-1, different names stay different.
    std::string text;
    // The type matters: as a signed char, the byte E9 would be negative instead of U+00E9, which
    // is written as C3 A9.
    for (const unsigned char byte : old) AppendUtf8(text, byte);
    name.Assign(Name(text));
  }
}

// Compares the number of entries with how many of the two allowed ones are there: UR3 with one
// foreign entry gives 2 against 1. Without Perms it is 0 against 0, which is no fault.
bool HasOtherPermissions(const Subject& it) {
  return it["Perms"].size() > size_t{it["Perms"]["UR3"].Exists()} + it["Perms"]["DocMDP"].Exists();
}

// One of the three keys in one reference is enough. The mend then drops Perms as a whole, not the
// digest alone.
bool HasReferenceDigest(const Subject& it) {
  return std::ranges::any_of(it["Perms"]["DocMDP"]["Reference"].Items(), [](const Obj& reference) {
    return std::ranges::any_of(kDigestKeys, [&](const char* key) { return reference[key].Exists(); });
  });
}

}  // namespace

// Roles such as kBadHeader or kWrongLength stand for faults that the survey has already found, so
// their rules need no test.
Rules FileRules() {
  using enum Role;
  return {
      {101, kAllParts, kBadHeader,
       "The file does not begin with a header of its version (from %PDF-1.0 to %PDF-1.7 in parts 2 and 3)"},
      {102, kAllParts, kNoBinaryComment, "The header is not followed by a comment of four binary bytes"},
      {103, kAllParts, kTrailer, "The trailer has no file identifier",
       [](const Subject& it) { return it["ID"].At(0).AsBytes().empty(); }},
      {104, kAllParts, kTrailer, "The file is encrypted", Has("Encrypt")},
      {105, kAllParts, kDataAfterEnd, "The file does not end with %%EOF"},
      {106, kPart1, kDifferentIds, "The trailers of a linearized file have different identifiers"},
      {107, kAllParts, kBadXRef, "A cross-reference table is damaged or not laid out as required"},
      {108, kPart1, kXRefStream, "The file has a cross-reference stream"},
      {109, kAllParts, kBadObjectFrame,
       "The number or the keywords of an object are not set apart as required"},
      {110, kAllParts, kBadStreamFrame, "The keywords of a stream lack their line ends"},
      {111, kAllParts, kWrongLength, "The length of a stream is not that of its data"},
      {112, kAllParts, kBadHexString, "A hexadecimal string has an odd number of digits, or other characters",
       nullptr, MendTokens},
      {113, kAllParts, kStream, "A stream refers to an external file",
       [](const Subject& it) { return it["F"] || it["FFilter"] || it["FDecodeParms"]; },
       [](const Subject& it) {
         // The data in the stream itself takes effect once F is gone; the other two keys describe
         // the external file.
         for (const char* key : {"F", "FFilter", "FDecodeParms"}) it.obj.Erase(key);
       }},
      {114, kAllParts, kStream, "A stream has a filter that is not allowed", HasForbiddenFilter, Recompress},
      {115, kAllParts, kBadNumber, "A number is beyond the limits", nullptr, MendTokens},
      {116, kAllParts, kLongString, "A string is too long"},
      {117, kAllParts, kLongName, "A name is longer than 127 bytes"},
      {118, kPart1, kContainer, "An array has more than 8191 items, or a dictionary more than 4095 entries",
       [](const Subject& it) { return it.obj.size() > (it.obj.IsArray() ? kMaxArraySize : kMaxDictSize); }},
      {119, kAllParts, kTrailer, "The file has more than 8388607 objects",
       [](const Subject& it) { return it.document().XRefSize() - 1 > kMaxObjects; }},
      {120, kAllParts, kDeepNesting, "The graphics state is saved more than 28 levels deep"},
      {121, kLaterParts, kPage, "A page boundary is smaller than 3 or larger than 14400 units",
       HasBoxBeyondLimits},
      {122, kLaterParts, kContainer, "The name of a font, a colorant or a structure type is not UTF-8",
       HasNameOutsideUtf8, RenameInUtf8},
      {123, kLaterParts, kCatalog, "The permissions have other entries than UR3 and DocMDP",
       HasOtherPermissions, Erase("Perms")},
      {124, kLaterParts, kCatalog, "A reference of the certifying signature has a digest", HasReferenceDigest,
       Erase("Perms")},
      {125, kAllParts, kCatalog, "The document has no pages",
       [](const Subject& it) { return it.survey.All(kPage).empty(); }},
  };
}

}  // namespace corvex::pdfa
