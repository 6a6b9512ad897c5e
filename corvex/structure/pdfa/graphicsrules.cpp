// Content, graphics states, images, forms and transparency (ISO 19005-1, 6.2 and 6.4; ISO 19005-2, 6.2).
#include "content/resources.h"
#include "graphics/image.h"
#include "sdf/walk.h"
#include "structure/pdfa/contentedit.h"
#include "structure/pdfa/contentscan.h"
#include "structure/pdfa/rule.h"

namespace corvex::pdfa {
namespace {

// Rules 302 to 304 share this repair. It is given the object with its context and the part, but
// not which of the three rules was broken.
void MendContent(const Subject& it) {
  MendOperations({it.obj, it.context}, it.survey.part());
}

// The object first gets a copy of its resources and only then takes in what the context supplies.
// Working on the original would also change any other object that shares the dictionary.
void OwnResources(const Subject& it) {
  ResourceNamer(it.obj.Put("Resources", CopyOfResources(it.document(), it["Resources"]))).Include(it.context);
}

// Builds a test for one key, since graphics states keep the intent under RI and images under
// Intent. The lambda holds only the pointer, so `key` must outlive the rule, as a string literal
// does. A missing key passes.
Rule::Test HasUnknownIntent(const char* key) {
  return [key](const Subject& it) { return it[key] && !IsKnownIntent(it[key].AsName()); };
}

// BM may be one name or an array of names to choose from. A single unknown name in the array is
// enough to fail.
bool HasUnknownBlendMode(const Subject& it) {
  return std::ranges::any_of(OneOrMany(it["BM"]), [](const Obj& mode) {
    return !IsListed(
        mode.AsName(),
        "Normal Compatible Multiply Screen Overlay Darken Lighten ColorDodge ColorBurn HardLight "
        "SoftLight Difference Exclusion Hue Saturation Color Luminosity");
  });
}

// Only the halftone of a colorant that is not primary has a transfer function, and it must.
bool IsBadHalftone(const Obj& halftone, bool is_spot = false, bool is_component = false) {
  const int type = halftone["HalftoneType"].AsInt();
  // Type 5 is a collection of halftones by colorant, and one may not hold another. `is_component`
  // therefore ends the recursion after one step.
  if (halftone["HalftoneName"] || (type != 1 && (type != 5 || is_component))) return true;
  // Fails both ways: a transfer function where none belongs, and none where a spot colorant needs
  // one. The outermost halftone counts as not spot.
  if (halftone["TransferFunction"].Exists() != is_spot) return true;
  return type == 5 && std::ranges::any_of(halftone.Entries(), [](const auto& entry) {
           const auto& [name, component] = entry;
           // Default may stand for any colorant, so it passes with or without a transfer function:
           // its own state is passed on as the expected one. For other names the four process
           // colours must lack it, and a colorant such as Orange must have it.
           const bool is_spot = name == "Default" ? component["TransferFunction"].Exists()
                                                  : !IsListed(name, "Cyan Magenta Yellow Black");
           // Entries without keys, such as the number under HalftoneType, are not components and
           // are passed over.
           return component.HasKeys() && IsBadHalftone(component, is_spot, true);
         });
}

bool HasBadDepth(const Subject& it) {
  // A missing depth counts as 1, so an image that leaves it out, as JPEG 2000 images may, passes
  // here.
  const int bits = it["BitsPerComponent"].AsInt(1);
  if (it["ImageMask"].AsBool()) return bits != 1;
  // Sixteen bits are allowed from part 2 on. A depth such as 3 fails in every part.
  return bits != 1 && bits != 2 && bits != 4 && bits != 8 && (bits != 16 || it.survey.part() == 1);
}

bool IsJpeg2000(const Subject& it) {
  return std::ranges::any_of(OneOrMany(it["Filter"]),
                             [](const Obj& filter) { return filter.IsName("JPXDecode"); });
}

// With Flate, and at most eight bits.
void Reencode(const Subject& it) {
  // A mask has one bit per sample by definition, so dropping the wrong entry is enough:
  // HasBadDepth then reads the default of 1. The samples stay as they are.
  if (it["ImageMask"].AsBool()) return it.obj.Erase("BitsPerComponent");
  const Image image(it.obj);
  // Opacity held inside the JPEG 2000 data must be taken out now, as SetSamples replaces that
  // data. It comes back below as a separate soft mask.
  const std::optional<Bitmap> opacity = it["SMaskInData"].AsInt() ? image.Opacity() : std::nullopt;
  SampleLayout layout = image.Layout();
  Bytes samples = image.Samples();
  if (layout.bits == 16) {
    // Samples of 16 bits have the high byte first, so each pair keeps its first byte: 12 34 AB CD
    // becomes 12 AB. Reading at 2i never falls behind writing at i, so this works in place. Rows
    // need no new padding, since both depths fill whole bytes.
    for (size_t i = 0; 2 * i < samples.size(); ++i) samples[i] = samples[2 * i];
    samples.resize(samples.size() / 2);
    layout.bits = 8;
  }
  image.SetSamples(samples, layout, {.method = ImageEncoding::Method::kFlate});
  if (opacity) image.SetSoftMask(Image::FromBitmap(it.document(), *opacity));
}

// Takes up to four bytes, so 00 03 gives 3. With more, the leading ones would be shifted out.
uint32_t BigEndian(ByteView bytes) {
  uint32_t value = 0;
  for (const unsigned char byte : bytes) value = value << 8 | byte;
  return value;
}

// The contents of the boxes of one type (ISO 15444-1, I.4).
std::vector<ByteView> Boxes(ByteView data, std::string_view type) {
  // The views point into `data`, so the caller must keep the bytes alive as long as it uses the
  // result.
  std::vector<ByteView> found;
  while (data.size() >= 8) {
    const uint32_t stated = BigEndian(data.substr(0, 4));
    // The stated length includes the eight bytes of length and type. One below 8 cannot, and the
    // box then takes all that is left, as the last box may by stating 0. A length beyond the end
    // is cut to what is there.
    const ByteView box = data.substr(0, stated < 8 ? data.size() : stated);
    if (box.substr(4, 4) == type) found.push_back(box.substr(8));
    // At least eight bytes go in each turn, so the loop ends whatever lengths the data states.
    data.remove_prefix(box.size());
  }
  return found;
}

bool IsBadJpeg2000(const Subject& it) {
  constexpr uint32_t kCieJab = 19;
  // The raw data begins with the boxes only where JPXDecode is the sole filter.
  if (!IsJpeg2000(it) || OneOrMany(it["Filter"]).size() > 1) return false;
  const Bytes data = it.obj.RawStreamData();
  const std::vector<ByteView> headers = Boxes(data, "jp2h");
  const std::vector<ByteView> sizes = headers.empty() ? headers : Boxes(headers[0], "ihdr");
  // The channel count lies at bytes 8 and 9, after height and width, and the depth at byte 10, so
  // eleven bytes are the least that can be read. A missing jp2h box leads here too, by way of an
  // empty list.
  if (sizes.empty() || sizes[0].size() < 11) return true;
  // The top bit of the depth byte marks signed samples, and the rest is the depth less one: 0x87
  // means 8 bits. 0xFF, for channels of differing depth, gives 128 and fails the limit of 38.
  const uint32_t channels = BigEndian(sizes[0].substr(8, 2)), depth = (sizes[0][10] & 0x7F) + 1;
  if ((channels != 1 && channels != 3 && channels != 4) || depth > 38) return true;
  // A colour space in the image dictionary takes the place of the one in the data, so the colr
  // boxes no longer matter.
  if (it["ColorSpace"]) return false;
  std::vector<ByteView> colors = Boxes(headers[0], "colr");
  // Among several colour specifications, exactly one must have the value 1 in its approximation
  // field, the third byte. A single specification is taken whatever that byte is.
  if (colors.size() > 1) std::erase_if(colors, [](ByteView box) { return box.size() < 3 || box[2] != 1; });
  if (colors.size() != 1 || colors[0].size() < 7) return true;
  const char method = colors[0][0];
  // After the three leading bytes, method 1 has a colour space number of four bytes, hence the
  // minimum of seven above.
  return method < 1 || method > 3 || (method == 1 && BigEndian(colors[0].substr(3, 4)) == kCieJab);
}

// Only a PostScript printer would show it.
void EmptyPostScript(const Subject& it) {
  // The object stays, as a form that paints nothing, so content that invokes it by name still
  // finds it.
  it.obj.SetStreamData({});
  it.obj.Put("Subtype", Name("Form"));
  it.obj.Put("BBox", Rect());
}

// Lets tests that look at a bare object stand in the table, which wants tests of a subject.
Rule::Test Whose(bool (*test)(const Obj&)) {
  return [test](const Subject& it) { return test(it.obj); };
}

}  // namespace

// Each row gives number, levels, role and message, then the test and the repair where there are
// any. Rows 301 to 305 and 334 have no test, so the role alone picks out what they concern. Rows
// 340 to 345 only report, while 346 can simply drop the page's Group entry.
Rules GraphicsRules() {
  using enum Role;
  return {
      {301, kAllParts, kUnreadableContent, "Content cannot be read"},
      {302, kAllParts, kUnknownOperator, "Content has an operator that PDF does not define", nullptr,
       MendContent},
      {303, kAllParts, kUnknownIntent, "Content names an unknown rendering intent", nullptr, MendContent},
      {304, kAllParts, kBadInlineImage, "An inline image is interpolated or has a filter that is not allowed",
       nullptr, MendContent},
      {305, kLaterParts, kInheritedResource, "Content uses a resource that its own resources lack", nullptr,
       OwnResources},

      Forbid(310, kAllParts, kExtGState, "TR", "A graphics state has a transfer function"),
      {311, kAllParts, kExtGState, "A graphics state has a TR2 other than Default",
       [](const Subject& it) { return it["TR2"] && !it["TR2"].IsName("Default"); }, Erase("TR2")},
      {312, kAllParts, kExtGState, "A graphics state names an unknown rendering intent",
       HasUnknownIntent("RI"), Erase("RI")},
      Forbid(313, kLaterParts, kExtGState, "HTP", "A graphics state has a halftone phase"),
      {314, kLaterParts, kExtGState,
       "A halftone has a name, a type other than 1 or 5, or the wrong transfer functions",
       [](const Subject& it) { return it["HT"].HasKeys() && IsBadHalftone(it["HT"]); }, Erase("HT")},
      {315, kLaterParts, kExtGState, "A graphics state has an unknown blend mode", HasUnknownBlendMode,
       Erase("BM")},

      Forbid(320, kAllParts, kImage, "Alternates", "An image has alternates"),
      Forbid(321, kAllParts, kImage, "OPI", "An image has an OPI dictionary"),
      {322, kAllParts, kImage, "An image is interpolated",
       [](const Subject& it) { return it["Interpolate"].AsBool(); }, Erase("Interpolate")},
      {323, kAllParts, kImage, "An image names an unknown rendering intent", HasUnknownIntent("Intent"),
       Erase("Intent")},
      {324, kAllParts, kImage, "An image has a number of bits that is not allowed", HasBadDepth, Reencode},
      {325, kPart1, kStream, "An image is compressed with JPEG 2000", IsJpeg2000, Reencode},
      {326, kLaterParts, kImage,
       "The channels or the colour specification of a JPEG 2000 image are not allowed", IsBadJpeg2000,
       Reencode},

      Forbid(330, kAllParts, kFormXObject, "OPI", "A form XObject has an OPI dictionary"),
      Forbid(331, kAllParts, kFormXObject, "PS", "A form XObject holds PostScript"),
      {332, kAllParts, kFormXObject, "A form XObject has the subtype PS",
       [](const Subject& it) { return it["Subtype2"].IsName("PS"); }, Erase("Subtype2")},
      Forbid(333, kAllParts, kFormXObject, "Ref", "A form XObject refers to another document"),
      {334, kAllParts, kPostScript, "Content uses a PostScript XObject", nullptr, EmptyPostScript},

      {340, kPart1, kExtGState, "A graphics state has a soft mask", Whose(HasSoftMask)},
      {341, kPart1, kExtGState, "A graphics state has a blend mode", Whose(HasBlendMode)},
      {342, kPart1, kExtGState, "A graphics state has an opacity other than 1", Whose(HasOpacity)},
      {343, kPart1, kImage, "An image has a soft mask", Has("SMask")},
      {344, kPart1, kFormXObject, "A form XObject is a transparency group", Whose(IsTransparencyGroup)},
      {345, kPart1, kAnnotation, "An annotation has an opacity other than 1", Whose(HasOpacity)},
      {346, kPart1, kPage, "A page is a transparency group", Whose(IsTransparencyGroup), Erase("Group")},
  };
}

}  // namespace corvex::pdfa
