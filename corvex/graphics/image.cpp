// Reading image XObjects.
#include "graphics/image.h"

#include <cmath>
#include <functional>

#include "base/mufields.h"
#include "base/mupdf.h"
#include "graphics/imagecodecs.h"
#include "graphics/samplereader.h"
#include "sdf/document.h"
#include "sdf/entry.h"

namespace corvex {
namespace {

using Format = Bitmap::Format;
using Table = std::array<uint8_t, 256>;

constexpr EnumEntry<RenderingIntent, 4> kIntent{
    "Intent",
    {"AbsoluteColorimetric", "RelativeColorimetric", "Saturation", "Perceptual"},
    RenderingIntent::kRelativeColorimetric};

// Values outside 0 to 1 are clamped and NaN becomes 0; 0.5 gives 128.
uint8_t ToByte(double fraction) {
  return std::lround(std::fmin(std::fmax(fraction, 0), 1) * 255);
}

// Samples as bytes, and what each byte stands for (8.9.5.2). Of 16 bits the upper half is used.
class Unpacker {
 public:
  // Keeps a reference to the layout, which must outlive it. A stencil has no colour space and is
  // read as gray.
  Unpacker(const SampleLayout& layout, const Obj& decode)
      : m_layout(layout),
        m_space(layout.space.value_or(ColorSpace::Gray())),
        m_decode(decode.AsNumbers()),
        m_row(layout.width * m_space.components()) {}

  const ColorSpace& space() const { return m_space; }
  // The largest value that an unpacked byte can have: 1 for 1 bit, 15 for 4 bits, 255 for both 8
  // and 16.
  int highest() const { return (1 << std::min(m_layout.bits, 8)) - 1; }

  // Gives one byte for each sample of one packed row. The buffer belongs to the unpacker and is
  // overwritten by the next call; until then the caller may change it in place, as
  // DecodeComponents does.
  std::vector<uint8_t>& Row(ByteView packed) {
    const int bits = m_layout.bits;
    if (bits == 8) {
      std::ranges::copy(packed, m_row.begin());
    } else {
      // Samples of 16 bits have their high byte first, so the even bytes are the upper halves.
      for (size_t i = 0; i < m_row.size(); ++i)
        m_row[i] = bits == 16 ? packed[2 * i] : SampleAt(packed, i, bits);
    }
    return m_row;
  }

  // Maps a sample linearly onto /Decode, or onto the space's own range if the array does not cover
  // every component. With /Decode [1 0] and 1 bit, sample 0 gives 1 and sample 1 gives 0.
  double ValueOf(size_t component, int sample) const {
    auto [low, high] = m_space.RangeOf(component);
    // An index must come out as itself, so its default range ends at the highest sample rather
    // than at 1.
    if (m_space.type() == ColorSpace::Type::kIndexed) high = highest();
    if (m_decode.size() >= 2 * m_space.components()) {
      low = m_decode[2 * component];
      high = m_decode[2 * component + 1];
    }
    return low + sample * (high - low) / highest();
  }

 private:
  const SampleLayout& m_layout;
  ColorSpace m_space;
  std::vector<double> m_decode;
  std::vector<uint8_t> m_row;
};

// The packed rows of an image, each handed to `each` once and in order, with what is missing as zeros.
using EachPacked = std::function<void(int, ByteView)>;
using RowSource = std::function<void(const EachPacked&)>;

// The closure owns the samples and a copy of the layout, so it can outlive both arguments. The
// samples must fill every row, since each is cut out at y times the row size.
RowSource RowsOf(const SampleLayout& layout, Bytes samples) {
  return [layout, samples = std::move(samples)](const EachPacked& each) {
    const size_t size = layout.RowBytes();
    for (int y = 0; y < layout.height; ++y) each(y, ByteView(samples).substr(y * size, size));
  };
}

// Where the decoded colours of each row go: on as they are, or beside the opacity, so that the colours of an
// image are never held whole unless its caller collects them.
class RowOutput {
 public:
  // With opacity, the format handed on gains an alpha channel: gray formats become gray with
  // alpha, the rest RGBA. The comparison relies on the gray formats coming first in the
  // enumeration. The opacity and the callback are borrowed and must outlive this object.
  RowOutput(int width, int height, Format colors, const Bitmap* opacity, const Image::EachRow& each)
      : m_height(height),
        m_format(!opacity                       ? colors
                 : colors <= Format::kGrayAlpha ? Format::kGrayAlpha
                                                : Format::kRgba),
        m_opacity(opacity),
        m_each(each),
        m_row(width, 1, colors) {}

  // There is one buffer for all rows, so a row must be written and passed to Done before the next
  // is begun.
  uint8_t* Row(int) { return m_row.Row(0); }
  // Row y has been written.
  void Done(int y) {
    // The callback receives the shared buffer itself and has to copy what it wants to keep.
    if (!m_opacity) return m_each(m_row, y, m_height);
    Bitmap row = m_row.Converted(m_format);
    const int step = row.channels();
    // Alpha is the last channel of each pixel. The opacity must be one byte a pixel and as wide as
    // the row, because its bytes are walked in step with the pixels up to the start of its next
    // row.
    uint8_t* out = row.Row(0) + step - 1;
    for (const uint8_t* alpha = m_opacity->Row(y); alpha != m_opacity->Row(y + 1); ++alpha, out += step)
      *out = *alpha;
    m_each(row, y, m_height);
  }

 private:
  int m_height;
  Format m_format;
  const Bitmap* m_opacity;
  const Image::EachRow& m_each;
  Bitmap m_row;
};

// With one component there are few enough colours to convert each once.
void DecodeThroughPalette(const SampleLayout& layout, const RowSource& rows, Unpacker& unpacker,
                          const Bitmap* opacity, const Image::EachRow& each) {
  // At most 256 entries, since samples of 16 bits have been cut to bytes.
  std::vector<std::array<uint8_t, 3>> palette(unpacker.highest() + 1);
  for (int sample = 0; auto& entry : palette) {
    std::ranges::transform(unpacker.space().ToRgb({{unpacker.ValueOf(0, sample++)}}).components,
                           entry.begin(), ToByte);
  }
  const bool is_gray =
      std::ranges::all_of(palette, [](auto rgb) { return rgb[0] == rgb[1] && rgb[1] == rgb[2]; });
  // Rows can stay packed if the two colours are exactly black and white. An indexed 1-bit image
  // with two other grays is written as a byte for each pixel.
  const bool is_bilevel = is_gray && layout.bits == 1 && std::abs(palette[0][0] - palette[1][0]) == 255;
  RowOutput output(layout.width, layout.height,
                   is_bilevel ? Format::kBilevel
                   : is_gray  ? Format::kGray
                              : Format::kRgb,
                   opacity, each);
  rows([&](int y, ByteView packed) {
    uint8_t* out = output.Row(y);
    if (is_bilevel) {
      // In the bilevel output a 0 bit is black. If sample 0 stands for white, the bits are
      // inverted a whole byte at a time.
      for (const char byte : packed) *out++ = palette[0][0] != 0 ? ~byte : byte;
    } else {
      for (const uint8_t sample : unpacker.Row(packed))
        out = std::copy_n(palette[sample].begin(), is_gray ? 1 : 3, out);
    }
    output.Done(y);
  });
}

void DecodeComponents(const SampleLayout& layout, const RowSource& rows, Unpacker& unpacker,
                      const Bitmap* opacity, const Image::EachRow& each) {
  const ColorSpace& space = unpacker.space();
  const size_t count = space.components();
  std::vector<Table> tables(count);
  for (size_t i = 0; i < count; ++i) {
    const auto [low, high] = space.RangeOf(i);
    for (int sample = 0; sample <= unpacker.highest(); ++sample) {
      // The bytes say how far a value lies within its component's range, not the value itself: 0
      // in a range of -100 to 100 becomes 128. /Decode is thus applied once for each possible
      // sample, not once for each pixel.
      tables[i][sample] = ToByte((unpacker.ValueOf(i, sample) - low) / (high - low));
    }
  }
  // DeviceCMYK rows keep their four components, so that an export can preserve them. Other spaces
  // of several components are converted to RGB, a row at a time.
  const bool is_cmyk = space.type() == ColorSpace::Type::kDeviceCmyk;
  RowOutput output(layout.width, layout.height, is_cmyk ? Format::kCmyk : Format::kRgb, opacity, each);
  rows([&](int y, ByteView packed) {
    std::vector<uint8_t>& row = unpacker.Row(packed);
    for (size_t first = 0; first < row.size(); first += count) {
      // Replaced in place, in the unpacker's own buffer, which the next row fills anew.
      for (size_t i = 0; i < count; ++i) row[first + i] = tables[i][row[first + i]];
    }
    if (is_cmyk) {
      std::ranges::copy(row, output.Row(y));
    } else {
      space.ToRgb(row.data(), layout.width, output.Row(y));
    }
    output.Done(y);
  });
}

void DecodeRows(const SampleLayout& layout, const RowSource& rows, const Obj& decode, const Bitmap* opacity,
                const Image::EachRow& each) {
  Unpacker unpacker(layout, decode);
  unpacker.space().components() == 1 ? DecodeThroughPalette(layout, rows, unpacker, opacity, each)
                                     : DecodeComponents(layout, rows, unpacker, opacity, each);
}

// The rows together, converted to `format` if one is given row by row. The bitmap is made with the first row,
// so that an image without data is refused before anything is allocated for it.
Bitmap Collected(const auto& produce, std::optional<Format> format = std::nullopt) {
  std::optional<Bitmap> whole;
  produce([&](const Bitmap& row, int y, int height) {
    // The first row settles the width, the height and, unless the caller asked for one, the
    // format.
    if (!whole) whole.emplace(row.width, height, format.value_or(row.format));
    if (row.format == whole->format) {
      std::copy_n(row.Row(0), row.stride(), whole->Row(y));
    } else {
      const Bitmap converted = row.Converted(whole->format);
      std::copy_n(converted.Row(0), converted.stride(), whole->Row(y));
    }
  });
  // Throws if no row was produced.
  return std::move(whole).value();
}

// 8.9.6.4.
Bitmap ColorKeyOpacity(const SampleLayout& layout, const Bytes& samples, const std::vector<double>& ranges) {
  // The layout must have a colour space, and the ranges a low and a high for each component;
  // Opacity checks both before it calls.
  const size_t count = layout.space->components(), row_bytes = layout.RowBytes();
  Bitmap opacity(layout.width, layout.height, Format::kGray);
  for (int y = 0; y < layout.height; ++y) {
    const ByteView row = ByteView(samples).substr(y * row_bytes, row_bytes);
    for (size_t i = 0; i < layout.width * count; ++i) {
      // The ranges are compared with raw samples at full depth, before /Decode. A pixel stays at 0
      // only while all its components are within their ranges: with the range 10 to 20 in gray, 15
      // leaves it transparent and 21 makes it opaque. For RGB, i = 4 is the second component of
      // pixel 1, compared with ranges[2] and ranges[3].
      const uint32_t sample = SampleAt(row, i, layout.bits);
      if (sample < ranges[i % count * 2] || sample > ranges[i % count * 2 + 1])
        opacity.Row(y)[i / count] = 255;
    }
  }
  return opacity;
}

// Takes the matte colour out of colours that were blended with it beforehand (11.6.5.3).
Bitmap Unblended(Bitmap bitmap, const ColorSpace& space, const std::vector<double>& matte) {
  // Black, unless the matte has one number for each component of the space.
  std::vector<double> rgb(3);
  if (matte.size() == space.components())
    std::ranges::copy_n(space.ToRgb({matte}).components.begin(), 3, rgb.begin());
  const size_t colors = bitmap.channels() - 1;
  uint8_t* const end = bitmap.Row(bitmap.height);
  for (uint8_t* pixel = bitmap.Row(0); pixel != end; pixel += colors + 1) {
    // Solves the blend c' = m + a(c - m) for c, with the pixel and alpha as bytes. With a black
    // matte, pixel 64 and alpha 128 give 64 / 128 = 0.5, so 128. Where alpha is 0 the colour
    // cannot be recovered and the pixel is left alone.
    for (size_t i = 0; i < colors && pixel[colors] > 0; ++i)
      pixel[i] = ToByte(rgb[i] + (pixel[i] - 255 * rgb[i]) / pixel[colors]);
  }
  return bitmap;
}

Bitmap StencilOpacity(const Image& stencil) {
  // A stencil paints where its decoded value is 0, so black has to become full opacity. Going
  // through Colors makes the stencil's own /Decode count.
  Bitmap opacity = stencil.Colors().Converted(Format::kGray);
  opacity.Invert();
  return opacity;
}

// A filter of its own rows holds one of them at least however few bytes the image asks for: CCITT's and a
// predictor's /Columns need not be the image's /Width (7.4.4.4, 7.4.6). A row wider than the samples the
// image needs, beyond a margin for the usual fax width, is refused before the filter allocates it.
void RequireFilterRows(const Obj& stream, size_t total_bytes) {
  constexpr uint64_t kMargin = 1 << 16;
  const Obj filters = stream["Filter"], all_parms = stream["DecodeParms"];
  const size_t count = filters.IsArray() ? filters.size() : 1;
  for (size_t i = 0; i < count; ++i) {
    const std::string name = (filters.IsArray() ? filters.At(i) : filters).AsName();
    const Obj parms = all_parms.IsArray() ? all_parms.At(i) : all_parms;
    int64_t columns = 0, bits = 1;
    if (name == "CCITTFaxDecode" || name == "CCF") {
      // 1728 is the filter's default when /Columns is absent, which makes rows of 216 bytes.
      columns = parms["Columns"].AsInt(1728);
    } else if ((name == "FlateDecode" || name == "Fl" || name == "LZWDecode" || name == "LZW") &&
               parms["Predictor"].AsInt(1) > 1) {
      // Predictor 1 means none. Such a stream has no rows of its own, so columns stays 0 and the
      // check is skipped.
      columns = parms["Columns"].AsInt(1);
      bits = int64_t{parms["Colors"].AsInt(1)} * parms["BitsPerComponent"].AsInt(8);
    }
    if (columns <= 0 || bits <= 0) continue;
    const uint64_t row_bytes = (uint64_t(columns) * uint64_t(bits) + 7) / 8;
    // For a gray image of 100 by 100 bytes, a predictor row of 1,000,000 columns with 4 components
    // of 8 bits would take 4,000,000 bytes; the limit is the margin of 65,536, so it is refused.
    Require(row_bytes <= std::max<uint64_t>(total_bytes, kMargin), "The image's ", name, " rows of ", columns,
            " columns are too large for its ", total_bytes, " bytes of samples");
  }
}

}  // namespace

// Checks the layout as well as measuring it, so code that sizes a buffer by it gets an error for
// an impossible image instead of a wrong size.
size_t SampleLayout::RowBytes() const {
  Require(width > 0 && height > 0, "An image cannot be ", width, " by ", height, " pixels");
  // Without a colour space the layout is a stencil's, which has 1 bit for each pixel.
  Require(bits == 1 || (space && (bits == 2 || bits == 4 || bits == 8 || bits == 16)),
          "An image cannot have ", bits, " bits per component");
  Require(!space || space->type() != ColorSpace::Type::kPattern,
          "An image cannot be in a pattern colour space");
  // Each row begins on a byte: 10 pixels of RGB at 1 bit take 30 bits, so 4 bytes. The width is
  // widened first, so that the product is not computed as an int.
  const size_t bytes = (size_t(width) * bits * (space ? space->components() : 1) + 7) / 8;
  // Dividing the limit by the height keeps all rows together within INT32_MAX without a product
  // that could overflow.
  Require(bytes <= size_t{INT32_MAX} / height, "An image of ", width, " by ", height, " pixels is too large");
  return bytes;
}

bool Image::IsValid() const {
  const Obj subtype = obj()["Subtype"];
  // Thumbnails and some masks leave it out.
  return obj().IsStream() && (subtype ? subtype.IsName("Image") : obj()["Width"] && obj()["Height"]);
}

int Image::width() const {
  Require(IsValid(), "The object is not an image");
  return obj()["Width"].AsInt();
}

int Image::height() const {
  Require(IsValid(), "The object is not an image");
  return obj()["Height"].AsInt();
}

bool Image::IsStencil() const {
  return obj()["ImageMask"].AsBool();
}

RenderingIntent Image::intent() const {
  return kIntent.Get(obj());
}

std::string Image::Codec() const {
  const Obj filters = obj()["Filter"];
  // Filters are undone in the order of the array, so the last one yields the samples. For
  // [ASCII85Decode DCTDecode] this is DCTDecode.
  return (filters.IsArray() && filters.size() > 0 ? filters.At(filters.size() - 1) : filters).AsName();
}

void Image::RequireDecodable(const SampleLayout& layout) const {
  // Qualified, because the member of the same name hides the free function.
  corvex::RequireDecodable(layout.width, layout.height);
  RequireFilterRows(obj(), layout.TotalBytes());
  if (Codec() != "DCTDecode") return;
  // The decoder makes what the JPEG's own header says, whatever the image's size, and holds a progressive
  // one whole, two bytes a sample, before its first row: 530 bytes that claimed 20000 by 20000 pixels took
  // 1.2 GB. A header that the decoder cannot read fails there as before.
  JpegHeader header;
  try {
    header = ReadJpegHeader(EncodedData());
  } catch (const Error&) {
    return;
  }
  // A JPEG may have 16 times the image's pixels, or 4,194,304 if that is more. For an image of 100
  // by 100 the second limit holds, and 20000 by 20000 is refused. The constants are 64 bits wide,
  // so the products are too.
  constexpr int64_t kSlack = 16, kFewPixels = 1 << 22;
  const int64_t pixels = int64_t{header.width} * header.height;
  Require(pixels <= std::max(kSlack * layout.width * layout.height, kFewPixels), "The image's JPEG data of ",
          header.width, " by ", header.height, " pixels is far larger than its ", layout.width, " by ",
          layout.height);
}

Bytes Image::EncodedData() const {
  // MuPDF undoes the filters that come before the image codec and leaves the codec's own data,
  // such as a whole JPEG file.
  const MuPtr<fz_compressed_buffer, fz_drop_compressed_buffer> stored(
      Mu(pdf_load_compressed_stream, document().raw(), obj().number(), 0));
  return Bytes(MuDataOf(stored.get()));
}

SampleLayout Image::Layout() const {
  if (IsStencil()) return {width(), height(), 1, std::nullopt};
  const std::string codec = Codec();
  const Obj space = obj()["ColorSpace"];
  // Only a JPEG 2000 image knows its colours; reading anything else so would come back here for ever.
  if (codec == "JPXDecode" && !space && IsValid()) return Read().first;
  int bits = obj()["BitsPerComponent"].AsInt(8);
  // These codecs deliver samples of a fixed depth, so /BitsPerComponent is overruled.
  if (codec == "JPXDecode" || codec == "DCTDecode") bits = 8;
  if (codec == "CCITTFaxDecode" || codec == "JBIG2Decode") bits = 1;
  return {width(), height(), bits, space ? ColorSpace(space) : ColorSpace::Gray()};
}

std::pair<SampleLayout, Bytes> Image::Read() const {
  // This branch must not call Layout, which calls Read for a JPEG 2000 image without a colour
  // space.
  if (Codec() == "JPXDecode" && IsValid()) {
    // Its own header counts, and MuPDF's filters pass it through.
    Bitmap bitmap = DecodeImageFile(obj().StreamData()).Colors();
    if (IsStencil())
      return {{bitmap.width, bitmap.height, 1, std::nullopt}, bitmap.Converted(Format::kBilevel).samples};
    ColorSpace space = obj()["ColorSpace"] ? ColorSpace(obj()["ColorSpace"]) : ColorSpace::Pattern();
    // The decoded channels decide: a space with another number of components gives way to the
    // device space for that number, so that the layout fits the samples.
    if (std::cmp_not_equal(space.components(), bitmap.channels()))
      space = ColorSpace::Device(bitmap.channels());
    return {{bitmap.width, bitmap.height, 8, space}, std::move(bitmap.samples)};
  }
  const SampleLayout layout = Layout();
  RequireDecodable(layout);
  const size_t size = layout.TotalBytes();
  // Asks for no more than the image needs, however much the stream would yield.
  Bytes samples = obj().StreamPrefix(size);
  // Has to precede the resize, which pads short data with zeros and would hide that there was
  // none.
  Require(!samples.empty(), "The image has no data that can be read");
  samples.resize(size);
  return {layout, std::move(samples)};
}

Bytes Image::Samples() const {
  return Read().second;
}

Bitmap Image::Colors() const {
  return Collected([&](const EachRow& each) { DecodeColors(nullptr, each); });
}

void Image::DecodeColors(const Bitmap* opacity, const EachRow& each_row) const {
  SampleLayout layout;
  RowSource rows;
  if (Codec() == "JPXDecode" && IsValid()) {
    auto [read, samples] = Read();
    layout = read;
    rows = RowsOf(layout, std::move(samples));
  } else {
    // Row by row as the filters give them, so that the samples are never held whole beside the colours.
    layout = Layout();
    RequireDecodable(layout);
    const size_t size = layout.RowBytes();
    // Captures the layout by reference, so the source can be run only within this call.
    rows = [&, size](const EachPacked& each) {
      Bytes row;
      row.reserve(size);
      int y = 0;
      obj().ReadStream(layout.TotalBytes(), [&](ByteView piece) {
        // Pieces arrive in whatever sizes the filters give. With rows of 10 bytes, pieces of 4 and
        // 13 complete one row and leave 7 bytes for the next.
        while (!piece.empty()) {
          const size_t count = std::min(piece.size(), size - row.size());
          row += piece.substr(0, count);
          piece.remove_prefix(count);
          if (row.size() == size) {
            each(y++, row);
            row.clear();
          }
        }
      });
      Require(y > 0 || !row.empty(), "The image has no data that can be read");
      // Data that ends early is padded.
      for (; y < layout.height; ++y) {
        // The first time round this fills up a row that was begun; after it, assign clears the
        // bytes so that they are not repeated in the rows below.
        row.resize(size);
        each(y, row);
        row.assign(size, '\0');
      }
    };
  }
  // RowOutput pairs opacity and colours pixel by pixel, so a mask of another size is scaled to the
  // image first.
  if (opacity && (opacity->width != layout.width || opacity->height != layout.height)) {
    const Bitmap fitted = opacity->Converted(Format::kGray).Resized(layout.width, layout.height);
    return DecodeRows(layout, rows, obj()["Decode"], &fitted, each_row);
  }
  DecodeRows(layout, rows, obj()["Decode"], opacity, each_row);
}

// The first source that applies wins: the stencil itself, a soft mask, the alpha in JPEG 2000
// data, a mask image, then a colour key. The result need not be in kGray, which DecodeEachRow sees
// to.
std::optional<Bitmap> Image::Opacity() const {
  if (IsStencil()) return StencilOpacity(*this);
  if (const Image soft(obj()["SMask"]); soft.IsValid()) return soft.Colors().Converted(Format::kGray);
  if (Codec() == "JPXDecode" && obj()["SMaskInData"].AsInt())
    return DecodeImageFile(obj().StreamData()).Alpha();
  const Obj mask = obj()["Mask"];
  if (Image(mask).IsValid()) return StencilOpacity(Image(mask));
  if (!mask.IsArray()) return std::nullopt;
  // A colour key needs the raw samples, so they are read whole here, apart from the pass that
  // decodes the colours. Stencils returned above, so the layout has a colour space.
  const auto [layout, samples] = Read();
  // A key without a range for each component is ignored, and the image counts as opaque.
  if (mask.AsNumbers().size() < 2 * layout.space->components()) return std::nullopt;
  return ColorKeyOpacity(layout, samples, mask.AsNumbers());
}

Bitmap Image::Decode() const {
  return Collected([&](const EachRow& each) { DecodeEachRow(true, each); });
}

// The mask is held whole while the colours pass through a row at a time. Each row given to the
// callback is valid only during that call.
void Image::DecodeEachRow(bool with_opacity, const EachRow& each) const {
  // The image is gated before its mask is decoded for it.
  if (with_opacity && !(Codec() == "JPXDecode" && IsValid())) RequireDecodable(Layout());
  std::optional<Bitmap> opacity = with_opacity ? Opacity() : std::nullopt;
  if (!opacity) return DecodeColors(nullptr, each);
  // RowOutput reads the opacity as one byte for each pixel.
  if (opacity->format != Format::kGray) opacity = std::move(*opacity).Converted(Format::kGray);
  const Obj soft = obj()["SMask"], matte = (soft ? soft : obj())["Matte"];
  // Colours were blended beforehand if the soft mask has a /Matte, or, without a soft mask, if
  // /SMaskInData is 2.
  const bool is_blended = !IsStencil() && (soft ? matte.IsArray() : obj()["SMaskInData"].AsInt() == 2);
  if (!is_blended) return DecodeColors(&*opacity, each);
  // A stencil, which has no space, is never blended, so the space is there.
  const ColorSpace space = *Layout().space;
  const std::vector<double> matte_color = matte.AsNumbers();
  DecodeColors(&*opacity, [&](const Bitmap& row, int y, int height) {
    each(Unblended(row, space, matte_color), y, height);
  });
}

Bitmap Image::ToRgb() const {
  return Collected([&](const EachRow& each) { DecodeEachRow(false, each); }, Format::kRgb);
}

Bitmap Image::ToRgba(bool premultiply) const {
  Bitmap bitmap = Collected([&](const EachRow& each) { DecodeEachRow(true, each); }, Format::kRgba);
  // Comes last, on the finished bitmap, after any matte has been taken out.
  if (premultiply) bitmap.Premultiply();
  return bitmap;
}

ImageFileType Image::Export(const ByteSink& sink) const {
  const std::optional<ColorSpace> space = Layout().space;
  // Tells whether the encoded data alone shows the image as it should look: no mask, no /Decode,
  // and a gray or RGB kind of space. The comparison with kIndexed relies on the order of the
  // types. A stencil has no space and so does not qualify.
  const bool is_plain = space && space->type() != ColorSpace::Type::kLab &&
                        space->type() < ColorSpace::Type::kIndexed && space->components() < 4 &&
                        !obj()["Decode"] && !obj()["SMask"] && !obj()["Mask"];
  if (is_plain && Codec() == "DCTDecode") {
    sink(EncodedData());
    return ImageFileType::kJpeg;
  }
  // Either is written as the rows come.
  std::optional<PngWriter> png;
  std::optional<TiffWriter> tiff;
  // A stencil is written as its own bits; asking for opacity would make it its own mask.
  DecodeEachRow(!IsStencil(), [&](const Bitmap& row, int y, int height) {
    // The format is known once the first row arrives. CMYK goes to TIFF, as PNG has no such
    // colours. A CMYK image with opacity has already been given another format by RowOutput and
    // takes the PNG branch.
    if (y == 0 && row.format == Format::kCmyk) {
      tiff.emplace();
      tiff->BeginPage(row.width, height, row.format);
    } else if (y == 0) {
      png.emplace(row.width, height, row.format, 0, 0, sink);
    }
    tiff ? tiff->AddRow(row.Row(0)) : png->AddRow(row.Row(0));
  });
  if (tiff) {
    tiff->EndPage();
    // A TIFF reaches the sink in one piece at the end, whereas the PNG writer was given the sink
    // itself.
    sink(tiff->Finish());
    return ImageFileType::kTiff;
  }
  // The writer exists by now: an image without data has thrown, and one with data gives at least
  // one row.
  png->Finish();
  return ImageFileType::kPng;
}

void Image::ExportAsTiff(const ByteSink& sink) const {
  TiffWriter tiff;
  DecodeEachRow(!IsStencil(), [&](const Bitmap& row, int y, int height) {
    // The page is begun by the first row, which brings the format that the decoder chose.
    if (y == 0) tiff.BeginPage(row.width, height, row.format);
    tiff.AddRow(row.Row(0));
  });
  tiff.EndPage();
  sink(tiff.Finish());
}

void Image::ExportAsPng(const ByteSink& sink) const {
  std::optional<PngWriter> png;
  DecodeEachRow(!IsStencil(), [&](const Bitmap& row, int, int height) {
    // Made with the first row, so an image that is refused before it sends nothing to the sink.
    if (!png) png.emplace(row.width, height, row.format, 0, 0, sink);
    png->AddRow(row.Row(0));
  });
  png->Finish();
}

}  // namespace corvex
