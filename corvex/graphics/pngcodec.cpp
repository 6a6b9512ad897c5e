/*
 * Reads PNG files through libpng's simplified interface and writes them chunk by chunk with its
 * own code. PngWriter sends the header from its constructor, passes each filtered row to a
 * Deflater whose pieces become IDAT chunks, and closes the file in Finish. Both EncodePng
 * functions run through it. Size and resolution are read straight from the chunks, without
 * decoding pixels.
 */
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "base/error.h"
#include "base/flate.h"
#include "base/owning.h"
#include "graphics/imagecodecs.h"
#include "graphics/samplereader.h"

namespace corvex {
namespace {

using Format = Bitmap::Format;

constexpr ByteView kSignature = "\x89PNG\r\n\x1A\n";
constexpr double kInchesPerMeter = 1 / 0.0254;
constexpr char kUpFilter = 2;

// Empty if there is none.
ByteView FindChunk(ByteView file, ByteView type) {
  // A chunk is its length, its type, its data and a checksum.
  for (size_t at = kSignature.size(); at + 12 <= file.size();
       at += size_t{12} + SampleAt(file.substr(at), 0, 32)) {
    // The first chunk starts at 8. IHDR has 13 bytes of data, so the next one starts at 8 + 12 +
    // 13 = 33.
    if (file.substr(at + 4, 4) == type) return file.substr(at + 8, SampleAt(file.substr(at), 0, 32));
  }
  return {};
}

Bytes BigEndian(uint32_t number) {
  return {char(number >> 24), char(number >> 16), char(number >> 8), char(number)};
}

void AppendChunk(Bytes& file, ByteView type, ByteView data) {
  file += BigEndian(data.size());
  // The checksum covers the type and the data but not the length, so it starts after the latter.
  const size_t start = file.size();
  file.append(type).append(data);
  file += BigEndian(crc32_z(0, reinterpret_cast<const Bytef*>(file.data() + start), file.size() - start));
}

size_t StrideOf(int width, Format format) {
  Bitmap shape;
  shape.width = width;
  shape.format = format;
  return shape.stride();
}

}  // namespace

ImageFileInfo DescribePng(ByteView file) {
  const ByteView header = FindChunk(file, "IHDR"), density = FindChunk(file, "pHYs");
  ImageFileInfo info{static_cast<int>(SampleAt(header, 0, 32)), static_cast<int>(SampleAt(header, 1, 32))};
  // The casts turn sizes from 2^31 up negative, so they are refused here too.
  Require(info.width > 0 && info.height > 0, "The PNG file is damaged");
  // Two densities of four bytes and a unit, where 1 means the meter. Other units give only the
  // shape of a pixel.
  if (density.size() == 9 && density[8] == 1) {
    // Whole pixels per meter do not give the round figure that was meant.
    const auto dpi = [&](int index) {
      // 300 dpi is stored as 11811 per meter, which gives 299.9994 and is rounded to 300.0.
      return std::round(SampleAt(density, index, 32) / kInchesPerMeter * 10) / 10;
    };
    info.x_dpi = dpi(0);
    info.y_dpi = dpi(1);
  }
  return info;
}

Bitmap DecodePng(ByteView file) {
  png_image image{.version = PNG_IMAGE_VERSION};
  const Owning<png_image, png_image_free> release(&image);
  const auto check = [&](bool succeeded) { Require(succeeded, "The PNG file is damaged: ", image.message); };
  check(png_image_begin_read_from_memory(&image, file.data(), file.size()));
  // Without this, libpng takes 16-bit samples that carry no gamma to be linear, and their tones
  // would shift.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  // Dropping the other flags asks for 8-bit samples without a colour map, in 1 to 4 channels,
  // which index the table below.
  image.format &= PNG_FORMAT_FLAG_COLOR | PNG_FORMAT_FLAG_ALPHA;
  const std::array formats{Format::kGray, Format::kGrayAlpha, Format::kRgb, Format::kRgba};
  Bitmap bitmap(image.width, image.height, formats[PNG_IMAGE_PIXEL_CHANNELS(image.format) - 1]);
  check(png_image_finish_read(&image, nullptr, bitmap.samples.data(), 0, nullptr));
  // libpng has widened the samples to 8 bits by now, so the original depth comes from byte 8 of
  // IHDR.
  const bool is_bilevel = bitmap.format == Format::kGray && SampleAt(FindChunk(file, "IHDR"), 8, 8) == 1;
  return is_bilevel ? std::move(bitmap).Converted(Format::kBilevel) : std::move(bitmap);
}

// Stores each byte less the one above it, modulo 256: 5 under 250 becomes 11. The fill value
// already puts the filter's number ahead of each row, and the first row is compared with zeros.
// `row_bytes` must not be 0.
Bytes FilterPngRows(ByteView samples, size_t row_bytes) {
  const size_t rows = samples.size() / row_bytes;
  Bytes filtered(rows * (row_bytes + 1), kUpFilter);
  const Bytes blank(row_bytes, '\0');
  for (size_t y = 0; y < rows; ++y) {
    const char* row = samples.data() + y * row_bytes;
    std::transform(row, row + row_bytes, y ? row - row_bytes : blank.data(),
                   &filtered[y * (row_bytes + 1) + 1], std::minus{});
  }
  return filtered;
}

PngWriter::PngWriter(int width, int height, Format format, double x_dpi, double y_dpi, const ByteSink& sink,
                     int level)
    : m_sink(sink),
      m_format(format),
      m_width(width),
      m_rowBytes(format == Format::kCmyk ? size_t{3} * width : StrideOf(width, format)),
      m_filtered(m_rowBytes + 1, kUpFilter),
      m_above(m_rowBytes, '\0') {
  // PNG has no CMYK, and each row is converted as it is written.
  const char depth = format == Format::kBilevel ? 1 : 8;
  // Counts on Format listing the colour formats from kRgb on.
  const bool has_color = format >= Format::kRgb,
             has_alpha = format == Format::kGrayAlpha || format == Format::kRgba;
  const char color_type = (has_color ? PNG_COLOR_MASK_COLOR : 0) | (has_alpha ? PNG_COLOR_MASK_ALPHA : 0);
  Bytes head(kSignature);
  AppendChunk(head, "IHDR", BigEndian(width) + BigEndian(height) + Bytes{depth, color_type, 0, 0, 0});
  if (x_dpi > 0 && y_dpi > 0) {
    const auto per_meter = [](double dpi) { return BigEndian(std::lround(dpi * kInchesPerMeter)); };
    AppendChunk(head, "pHYs", per_meter(x_dpi) + per_meter(y_dpi) + '\1');
  }
  m_sink(head);
  // Into chunks of the deflater's pieces, so that neither the filtered rows nor the compressed data are ever
  // held whole.
  m_deflater = std::make_unique<Deflater>(level, [this](ByteView piece) {
    Bytes chunk;
    AppendChunk(chunk, "IDAT", piece);
    m_sink(chunk);
  });
}

// Defined here because the header only declares Deflater, and unique_ptr needs the full type to
// delete it.
PngWriter::~PngWriter() = default;

void PngWriter::AddRow(const uint8_t* samples) {
  Bitmap converted;
  const char* row = reinterpret_cast<const char*>(samples);
  if (m_format == Format::kCmyk) {
    Bitmap cmyk(m_width, 1, Format::kCmyk);
    std::copy_n(samples, cmyk.stride(), cmyk.Row(0));
    converted = std::move(cmyk).Converted(Format::kRgb);
    row = converted.samples.data();
  }
  // Byte 0 keeps the filter's number. m_above may be replaced only after the subtraction has used
  // it.
  std::transform(row, row + m_rowBytes, m_above.data(), &m_filtered[1], std::minus{});
  m_above.assign(row, m_rowBytes);
  m_deflater->Write(m_filtered);
}

void PngWriter::Finish() {
  // Flushes the last IDAT pieces, which must precede IEND. The destructor does not do this, so a
  // writer dropped early leaves an incomplete file.
  m_deflater->Finish();
  Bytes tail;
  AppendChunk(tail, "IEND", {});
  m_sink(tail);
}

void EncodePng(const Bitmap& bitmap, const ByteSink& sink, int level) {
  PngWriter writer(bitmap.width, bitmap.height, bitmap.format, bitmap.x_dpi, bitmap.y_dpi, sink, level);
  for (int y = 0; y < bitmap.height; ++y) writer.AddRow(bitmap.Row(y));
  writer.Finish();
}

Bytes EncodePng(const Bitmap& bitmap, int level) {
  Bytes file;
  EncodePng(
      bitmap, [&](ByteView piece) { file += piece; }, level);
  return file;
}

}  // namespace corvex
