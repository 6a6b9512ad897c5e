// Making image XObjects.
#include "base/flate.h"
#include "base/mupdf.h"
#include "graphics/image.h"
#include "graphics/imagecodecs.h"
#include "sdf/document.h"
#include "sdf/import.h"

namespace corvex {
namespace {

using Format = Bitmap::Format;
using Method = ImageEncoding::Method;

// Names match exactly, case included, and several can share a method. JBIG2 selects CCITT, the
// bilevel coding that Encode has, and PNG selects Flate, where Encode adds the PNG predictor if
// the samples suit it.
constexpr std::pair<std::string_view, Method> kHintNames[] = {
    {"Flate", Method::kFlate}, {"PNG", Method::kFlate},    {"RAW", Method::kNone},
    {"JPEG", Method::kJpeg},   {"JP2", Method::kJpeg2000}, {"JPX", Method::kJpeg2000},
    {"CCITT", Method::kCcitt}, {"JBIG2", Method::kCcitt}};

// Names it does not know change nothing, so FromHints can try every key, value and array item
// here. Since each call overwrites the setting, the last method named wins. Numbers are clamped:
// /Quality 250 becomes 100 and /Quality 0 becomes 1.
void ApplyHint(ImageEncoding& encoding, std::string_view name, const Obj& value) {
  if (name == "Quality") encoding.quality = std::clamp(value.AsInt(encoding.quality), 1, 100);
  if (name == "Level") encoding.level = std::clamp(value.AsInt(encoding.level), -1, 9);
  for (const auto& [known, method] : kHintNames) {
    if (name == known) encoding.method = method;
  }
}

// Stream data with the dictionary entries needed to decode it. Encode or FromEncoded fills it, and
// Store writes it out.
struct Encoded {
  Bytes data;
  // Null for raw samples, and then Store writes no /Filter. Otherwise a string literal, so nothing
  // owns it.
  const char* filter = nullptr;
  Dict parameters;
};

// A negative K means Group 4 and zero means one-dimensional Group 3. The coded data does not state
// its width, so /Columns has to match the layout.
Dict FaxParameters(const SampleLayout& layout, int k) {
  return {{"K", k}, {"Columns", layout.width}, {"Rows", layout.height}};
}

// A stencil has no colour space, but still has one value for each pixel.
size_t ComponentsOf(const SampleLayout& layout) {
  return layout.space ? layout.space->components() : 1;
}

// Whether nearby values are similar colours, which lossy methods and predictors rely on.
bool IsContinuous(const SampleLayout& layout) {
  return layout.bits == 8 && layout.space && layout.space->type() != ColorSpace::Type::kIndexed;
}

// Tries the method asked for and falls through to Flate where it cannot hold the samples, so a
// wish that does not fit is no error. Expects exactly TotalBytes() of samples, which
// RequireSamples sees to.
Encoded Encode(ByteView samples, const SampleLayout& layout, const ImageEncoding& encoding) {
  const size_t count = ComponentsOf(layout);
  const Method method = encoding.method;
  if (method == Method::kNone) return {Bytes(samples)};
  // Fax coding knows only black and white: one bit and one component. An 8-bit gray image sent
  // here goes on to Flate.
  if (method == Method::kCcitt && layout.bits * count == 1) {
    const MuBuffer coded = MuCompressFaxG4(samples, layout.width, layout.height);
    return {Bytes(ViewOf(coded.get())), "CCITTFaxDecode", FaxParameters(layout, -1)};
  }
  // Palette indexes, stencils and depths other than 8 bits get Flate without a predictor. A lossy
  // method would turn an index into a neighbouring one, which may be an entirely different colour.
  if (!IsContinuous(layout)) return {Deflate(samples, encoding.level), "FlateDecode"};
  // The bitmap formats used here have one, three or four channels, so two components, or five and
  // more, go to Flate with a predictor.
  if ((method == Method::kJpeg || method == Method::kJpeg2000) && count != 2 && count <= 4) {
    Bitmap bitmap(layout.width, layout.height,
                  count == 1   ? Format::kGray
                  : count == 3 ? Format::kRgb
                               : Format::kCmyk);
    // The format only conveys the number of channels. The codecs store the values as they are, and
    // their meaning comes from the /ColorSpace that Store writes.
    bitmap.samples = samples;
    if (method == Method::kJpeg) return {CompressJpeg(bitmap, encoding.quality), "DCTDecode"};
    return {CompressJpeg2000(bitmap, encoding.quality), "JPXDecode"};
  }
  // The reader needs these parameters to find the rows: 100 RGB pixels give 300 bytes and one
  // filter byte, 301 in all. /BitsPerComponent can be left out because its default is 8, the only
  // depth that gets this far.
  return {Deflate(FilterPngRows(samples, layout.RowBytes()), encoding.level),
          "FlateDecode",
          {{"Predictor", 15}, {"Colors", count}, {"Columns", layout.width}}};
}

// The layout has been checked, so that nothing is left half changed.
void Store(const Obj& image, const Encoded& encoded, const SampleLayout& layout) {
  // The data is already encoded. Compressing it again here would add a layer that /Filter, set
  // next, does not name.
  image.SetStreamData(encoded.data, Obj::Compression::kNone);
  if (encoded.filter) image.Put("Filter", Name(encoded.filter));
  if (!encoded.parameters.entries.empty()) image.Put("DecodeParms", encoded.parameters);
  image.Put("Width", layout.width);
  image.Put("Height", layout.height);
  image.Put("BitsPerComponent", layout.bits);
  // This entry tells of opacity inside JPEG 2000 data, and would be wrong for the new samples.
  image.Erase("SMaskInData");
  // A stencil must not have a colour space, and other images must not be marked as stencils, so
  // the entry of the other kind goes when SetSamples changes the kind.
  image.Erase(layout.space ? "ImageMask" : "ColorSpace");
  if (!layout.space) {
    image.Put("ImageMask", true);
  } else if (const Obj& space = layout.space->obj(); space && &space.document() != &image.document()) {
    // An object cannot be referred to from another document, so the colour space is copied into
    // the image's own.
    image.Put("ColorSpace", Importer(image.document()).Import(space));
  } else {
    image.Put("ColorSpace", layout.space->ToValue());
  }
}

Image NewImage(Document& document, const Encoded& encoded, const SampleLayout& layout) {
  const Obj stream = document.NewStream({}, {{"Type", Name("XObject")}, {"Subtype", Name("Image")}},
                                        Obj::Compression::kNone);
  Store(stream, encoded, layout);
  return Image(stream);
}

// Drops surplus bytes, so that the encoders see whole rows and nothing more. At one bit, 10 by 3
// pixels need 2 bytes a row and 6 in all; of 8 bytes given, the last 2 are ignored.
ByteView RequireSamples(ByteView samples, const SampleLayout& layout) {
  Require(samples.size() >= layout.TotalBytes(), "The image needs ", layout.TotalBytes(),
          " bytes of samples, but ", samples.size(), " were given");
  return samples.substr(0, layout.TotalBytes());
}

ColorSpace SpaceOf(Document& document, const JpegHeader& header) {
  try {
    if (!header.icc_profile.empty()) {
      const ColorSpace space = ColorSpace::FromProfile(document, header.icc_profile);
      // A profile for another number of components, such as an RGB one in a CMYK file, could not
      // describe these samples, so the device space is used.
      if (std::cmp_equal(space.components(), header.components)) return space;
    }
  } catch (const Error&) {
    // A damaged profile is no reason to refuse the picture.
  }
  return ColorSpace::Device(header.components);
}

Image WrapJpeg(Document& document, ByteView file) {
  const JpegHeader header = ReadJpegHeader(file);
  const Image image = Image::FromEncoded(
      document, file, {header.width, header.height, 8, SpaceOf(document, header)}, Image::InputFormat::kJpeg);
  // Reverses each of the four components: a stored 255 becomes 0, no ink, and a stored 0 becomes
  // 1, full ink. The JPEG data itself stays as it is.
  if (header.inverted) image.obj().Put("Decode", Array{1, 0, 1, 0, 1, 0, 1, 0});
  return image;
}

}  // namespace

ImageEncoding ImageEncoding::FromHints(const Obj& hints) {
  ImageEncoding encoding;
  for (const auto& [key, value] : hints.Entries()) {
    // A key can name a method by itself: {/JPEG true} selects it and {/JPEG false} is passed over.
    // Values that are not booleans count as true here, so that /Quality 60 gets through.
    if (value.AsBool(true)) ApplyHint(encoding, key, value);
    // The value may be the method's name too, whatever its key is.
    ApplyHint(encoding, value.AsName(), {});
  }
  const std::vector<Obj> items = hints.IsArray() ? hints.Items() : std::vector{hints};
  for (size_t i = 0; i < items.size(); ++i) {
    // Each item is tried as a name with the next one as its value. In [/JPEG /Quality 60], JPEG
    // sets the method, Quality takes the 60, and the 60 itself matches no name.
    ApplyHint(encoding, items[i].IsStream() ? "" : items[i].AsText(),
              i + 1 < items.size() ? items[i + 1] : Obj());
  }
  return encoding;
}

Image Image::FromFile(Document& document, ByteView file, const ImageEncoding& encoding, int page) {
  const ImageFileType type = RecognizeImageFile(file);
  const bool may_keep = encoding.method == Method::kAuto && page == 0;
  if (may_keep && type == ImageFileType::kJpeg) return WrapJpeg(document, file);
  const Bitmap bitmap = DecodeImageFile(file, page);
  // Decoding has given the size and channels for the layout. A file with alpha is not kept, but
  // goes to FromBitmap, which moves the alpha to a soft mask.
  if (may_keep && type == ImageFileType::kJpeg2000 && !bitmap.HasAlpha()) {
    return FromEncoded(document, file,
                       {bitmap.width, bitmap.height, 8, ColorSpace::Device(bitmap.channels())},
                       InputFormat::kJpeg2000);
  }
  return FromBitmap(document, bitmap, encoding);
}

Image Image::FromBitmap(Document& document, const Bitmap& bitmap, const ImageEncoding& encoding) {
  if (!bitmap.HasAlpha()) {
    const int bits = bitmap.format == Format::kBilevel ? 1 : 8;
    return FromSamples(document, bitmap.samples,
                       {bitmap.width, bitmap.height, bits, ColorSpace::Device(bitmap.channels())}, encoding);
  }
  // Goes one level deep, since Colors() has no alpha. The mask below gets the default encoding, so
  // opacity stays exact even if the colours are stored as JPEG.
  const Image image = FromBitmap(document, bitmap.Colors(), encoding);
  const Bitmap alpha = bitmap.Alpha();
  // A fully opaque alpha channel would change nothing, so no mask is made for it.
  if (alpha.samples.find_first_not_of('\xFF') != Bytes::npos) image.SetSoftMask(FromBitmap(document, alpha));
  return image;
}

Image Image::FromSamples(Document& document, ByteView samples, const SampleLayout& layout,
                         const ImageEncoding& encoding) {
  return NewImage(document, Encode(RequireSamples(samples, layout), layout, encoding), layout);
}

Image Image::FromEncoded(Document& document, ByteView data, const SampleLayout& layout, InputFormat format) {
  if (format == InputFormat::kNone) return FromSamples(document, data, layout, {Method::kNone});
  Require(layout.TotalBytes() > 0 && !data.empty(), "The image has no data");
  constexpr std::array kFilters{
      "", "DCTDecode", "JPXDecode", "FlateDecode", "CCITTFaxDecode", "CCITTFaxDecode", "ASCIIHexDecode"};
  // The table follows the order of InputFormat, and a new format needs its entry at the same
  // place. Both CCITT formats share a filter and differ only in K.
  Encoded encoded{Bytes(data), kFilters.at(static_cast<size_t>(format))};
  if (format == InputFormat::kJpeg) {
    const JpegHeader header = ReadJpegHeader(data);
    // JPEG data carries its own size and components, which must agree with the dictionary. Flate,
    // JPEG 2000 and hexadecimal data are not compared with the layout, which the caller must get
    // right.
    Require(header.width == layout.width && header.height == layout.height && layout.bits == 8 &&
                std::cmp_equal(header.components, ComponentsOf(layout)),
            "The JPEG data is ", header.width, " by ", header.height, " pixels of ", header.components,
            " bytes");
  }
  if (format == InputFormat::kCcittGroup3 || format == InputFormat::kCcittGroup4) {
    Require(layout.bits * ComponentsOf(layout) == 1, "CCITT data has one bit for each pixel");
    encoded.parameters = FaxParameters(layout, format == InputFormat::kCcittGroup4 ? -1 : 0);
  }
  return NewImage(document, encoded, layout);
}

void Image::SetSamples(ByteView samples, const SampleLayout& layout, const ImageEncoding& encoding) const {
  Require(IsValid(), "The object is not an image");
  // The checks and the encoding finish before Store begins, so if they throw, the image keeps its
  // old samples.
  Store(obj(), Encode(RequireSamples(samples, layout), layout, encoding), layout);
}

void Image::SetMask(const Obj& mask) const {
  Require(Layout().space, "An image mask cannot have a mask");
  if (mask.IsArray()) {
    // A lowest and a highest value for each component: 6 numbers for RGB, 2 for a palette image.
    const size_t count = 2 * ComponentsOf(Layout());
    Require(mask.AsNumbers().size() == count, "The image's colour key mask needs ", count, " numbers");
  } else {
    Require(Image(mask).IsValid() && Image(mask).IsStencil(),
            "A mask must be an image mask or an array of colour ranges");
  }
  obj().Put("Mask", InDocument(document(), mask));
  // It would take precedence (11.6.4.3).
  obj().Erase("SMask");
}

void Image::SetSoftMask(const Image& mask) const {
  Require(Layout().space, "An image mask cannot have a soft mask");
  const std::optional<ColorSpace> space = mask.Layout().space;
  // A palette image has one component too, but its samples are indexes and not levels of gray.
  Require(space && space->components() == 1 && space->type() != ColorSpace::Type::kIndexed,
          "A soft mask must be a gray image");
  // This also keeps an image from becoming its own mask, which would make the reference circular.
  Require(mask != *this && !mask.obj()["SMask"], "A soft mask cannot have a soft mask");
  obj().Put("SMask", InDocument(document(), mask.obj()));
}

}  // namespace corvex
