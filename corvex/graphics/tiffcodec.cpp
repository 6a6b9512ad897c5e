/*
 * Reads and writes TIFF images through libtiff, with the file held in memory behind the library's
 * read, write and seek callbacks. Decoding opens one page, asks NativeFormat whether its rows can
 * be taken as they are, and otherwise lets the library convert the page to RGBA. Writing keeps one
 * file open per TiffWriter: BeginPage, AddRow for the rows from the top down, EndPage, the same
 * again for further pages, and Finish last, since it closes the file. The library's messages are
 * only logged; failures reach the caller through Require.
 */
#include <tiffio.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "base/error.h"
#include "base/log.h"
#include "base/owning.h"
#include "graphics/imagecodecs.h"

namespace corvex {
namespace {

using Format = Bitmap::Format;

// A TIFF file in memory: `input` if it is read, and otherwise `bytes`.
class MemoryTiff : private SeekableBytes {
 public:
  MemoryTiff() { Open("w"); }
  explicit MemoryTiff(ByteView input, int page = 0) : m_input(input) {
    Open("rm");
    // Opening has already loaded page 0. Pages count from 0 here but from 1 in the message, so a
    // missing page 2 is reported as page 3.
    Require(page == 0 || TIFFSetDirectory(m_tiff.get(), page), "The TIFF file has no page ", page + 1LL);
  }
  // The library keeps `this` as its handle, so the object must stay where it was made; with this
  // line it can be neither copied nor moved.
  MemoryTiff(const MemoryTiff&) = delete;

  operator TIFF*() const { return m_tiff.get(); }

  template <class T>
  T Get(uint32_t tag, T fallback = {}) const {
    // The library writes through the pointer without knowing T, so T must have the size of the
    // tag's own type, such as uint16_t for the bits per sample. A missing tag leaves the fallback
    // untouched.
    TIFFGetField(m_tiff.get(), tag, &fallback);
    return fallback;
  }

  Bytes Close() {
    // Closing still writes what the library has pending into `bytes`, so it has to come before the
    // move.
    m_tiff.reset();
    return std::move(bytes);
  }

  // Room that costs nothing until it is written, so that growing never holds the old and the new copy at
  // once; only before the first page, whose header is all that a new file holds.
  void ReserveAtStart(size_t size) {
    if (bytes.size() <= 16) bytes.reserve(size);
  }

 private:
  static MemoryTiff& Of(thandle_t handle) { return *static_cast<MemoryTiff*>(handle); }
  ByteView content() const { return m_input.empty() ? bytes : m_input; }

  static tmsize_t Read(thandle_t handle, void* data, tmsize_t wanted) {
    MemoryTiff& file = Of(handle);
    // Seek does not check its target, so the position may lie beyond the end; that reads as the
    // end of the file.
    if (file.position >= file.content().size()) return 0;
    const size_t count = file.content().copy(static_cast<char*>(data), wanted, file.position);
    file.position += count;
    return count;
  }

  static toff_t Seek(thandle_t handle, toff_t offset, int origin) {
    MemoryTiff& file = Of(handle);
    // A backward offset arrives as a huge unsigned number, and the sum wraps to the right place:
    // from position 10, an offset of -4 gives 6.
    return file.position = offset + (origin == SEEK_CUR   ? file.position
                                     : origin == SEEK_END ? file.content().size()
                                                          : 0);
  }

  // Serves errors and warnings alike. The nonzero result tells the library that the message is
  // dealt with, so that its global handler is not called as well.
  static int Report(TIFF*, void*, const char*, const char* format, va_list arguments) {
    char message[256];
    std::vsnprintf(message, sizeof message, format, arguments);
    Log(LogLevel::kWarning, message);
    return true;
  }

  void Open(const char* mode) {
    const Owning<TIFFOpenOptions, TIFFOpenOptionsFree> options(TIFFOpenOptionsAlloc());
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), Report, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), Report, nullptr);
    // At most 1 GiB in one piece, so that a nonsensical size in a damaged file fails instead of
    // being allocated.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), 1 << 30);
    const auto write = [](thandle_t handle, void* data, tmsize_t count) {
      Of(handle).Write(data, count);
      return count;
    };
    // Nothing to release: the bytes belong to this object, and Close() hands them out after the
    // library is done.
    const auto close = [](thandle_t) { return 0; };
    const auto size = [](thandle_t handle) -> toff_t { return Of(handle).content().size(); };
    m_tiff.reset(TIFFClientOpenExt("image", mode, this, Read, write, Seek, close, size, nullptr, nullptr,
                                   options.get()));
    Require(m_tiff, "The TIFF file is damaged");
  }

  // Only a view, so the caller's bytes must outlive this object.
  ByteView m_input;
  Owning<TIFF, TIFFClose> m_tiff;
};

// The format that the file's rows are already in, if there is one.
std::optional<Format> NativeFormat(const MemoryTiff& tiff) {
  // The fallbacks are TIFF's own defaults, as a one-bit file may leave both tags out.
  const int bits = tiff.Get<uint16_t>(TIFFTAG_BITSPERSAMPLE, 1),
            count = tiff.Get<uint16_t>(TIFFTAG_SAMPLESPERPIXEL, 1);
  const int meaning = tiff.Get<uint16_t>(TIFFTAG_PHOTOMETRIC);
  // In these layouts a scanline is not a whole row of pixels from the top, left to right, so
  // ReadRows could not use it.
  if (TIFFIsTiled(tiff) ||
      tiff.Get<uint16_t>(TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) != ORIENTATION_TOPLEFT ||
      (count > 1 && tiff.Get<uint16_t>(TIFFTAG_PLANARCONFIG) == PLANARCONFIG_SEPARATE)) {
    return std::nullopt;
  }
  if (meaning <= PHOTOMETRIC_MINISBLACK && count == 1 && bits == 1) return Format::kBilevel;
  if (bits != 8) return std::nullopt;
  uint16_t extra_count = 0, *extras = nullptr;
  TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extra_count, &extras);
  // Only alpha that the colours are not multiplied by can be copied as it is. Premultiplied files
  // take the RGBA way, which divides it out again.
  const bool has_alpha = extra_count == 1 && extras[0] == EXTRASAMPLE_UNASSALPHA;
  if (meaning <= PHOTOMETRIC_MINISBLACK && count == 1) return Format::kGray;
  if (meaning == PHOTOMETRIC_MINISBLACK && count == 2 && has_alpha) return Format::kGrayAlpha;
  if (meaning == PHOTOMETRIC_RGB && count == 3) return Format::kRgb;
  if (meaning == PHOTOMETRIC_RGB && count == 4 && has_alpha) return Format::kRgba;
  if (meaning == PHOTOMETRIC_SEPARATED && count == 4) return Format::kCmyk;
  return std::nullopt;
}

void ReadRows(const MemoryTiff& tiff, Bitmap& bitmap) {
  // The library fills a whole scanline without knowing how long the bitmap's row is, so the two
  // sizes must agree before the first read.
  Require(TIFFScanlineSize64(tiff) == bitmap.stride(), "The TIFF file is damaged");
  for (int y = 0; y < bitmap.height; ++y) {
    Require(TIFFReadScanline(tiff, bitmap.Row(y), y) >= 0, "The TIFF file is damaged");
  }
  if (tiff.Get<uint16_t>(TIFFTAG_PHOTOMETRIC) == PHOTOMETRIC_MINISWHITE) bitmap.Invert();
}

// Palettes, tiles, YCbCr and all the rest.
void ReadAsRgba(const MemoryTiff& tiff, Bitmap& bitmap) {
  std::vector<uint32_t> pixels(bitmap.samples.size() / 4);
  // The final `true` stops at the first error, so that a damaged page fails instead of coming out
  // partly blank.
  Require(
      TIFFReadRGBAImageOriented(tiff, bitmap.width, bitmap.height, pixels.data(), ORIENTATION_TOPLEFT, true),
      "The TIFF file is damaged, or of a kind that cannot be read");
  uint8_t* out = bitmap.Row(0);
  for (const uint32_t pixel : pixels) {
    for (const uint32_t value : {TIFFGetR(pixel), TIFFGetG(pixel), TIFFGetB(pixel), TIFFGetA(pixel)})
      *out++ = value;
  }
  // The library gives colours multiplied by alpha: red at half opacity comes as 128, 0, 0, 128 and
  // should end as 255, 0, 0, 128.
  bitmap.Unpremultiply();
}

// The tags must all be set before the page's first row is written, because the library fixes the
// layout then.
void DescribePage(TIFF* tiff, const Bitmap& bitmap) {
  const bool is_bilevel = bitmap.format == Format::kBilevel;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, bitmap.width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, bitmap.height);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, is_bilevel ? 1 : 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, bitmap.channels());
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // Fax readers take 0 to be white whatever the file says.
  constexpr int kMeanings[] = {PHOTOMETRIC_MINISWHITE, PHOTOMETRIC_MINISBLACK, PHOTOMETRIC_MINISBLACK,
                               PHOTOMETRIC_RGB,        PHOTOMETRIC_RGB,        PHOTOMETRIC_SEPARATED};
  // Indexed by the value of Format, so the table must follow the order of that enum and grow with
  // it. AddRow's inversion depends on the bilevel entry.
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, kMeanings[static_cast<int>(bitmap.format)]);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, is_bilevel ? COMPRESSION_CCITTFAX4 : COMPRESSION_LZW);
  // Stores each sample as the difference from its left neighbour, so 100, 101, 102 becomes 100, 1,
  // 1, which packs better. The tag belongs to the LZW codec and can be set only after the
  // compression.
  if (!is_bilevel) TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
  // A fax page is a single strip. Otherwise 200 rows make three strips of 64 and one of 8.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, is_bilevel ? bitmap.height : 64);
  const uint16_t alpha = EXTRASAMPLE_UNASSALPHA;
  if (bitmap.HasAlpha()) TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &alpha);
  // An unknown resolution is left out, and DescribeTiff then reports 0 for it.
  if (bitmap.x_dpi > 0 && bitmap.y_dpi > 0) {
    TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(tiff, TIFFTAG_XRESOLUTION, bitmap.x_dpi);
    TIFFSetField(tiff, TIFFTAG_YRESOLUTION, bitmap.y_dpi);
  }
}

}  // namespace

int CountTiffPages(ByteView file) {
  const MemoryTiff tiff(file);
  const int count = TIFFNumberOfDirectories(tiff);
  // Counting stops without a word at a page that is announced but missing.
  Require(count > 0 && TIFFSetDirectory(tiff, count - 1) && TIFFLastDirectory(tiff),
          "The TIFF file is damaged or cut short");
  return count;
}

ImageFileInfo DescribeTiff(ByteView file, int page) {
  const MemoryTiff tiff(file, page);
  const int unit = tiff.Get<uint16_t>(TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  // To dots per inch: 100 per centimetre become 254. Without a unit the numbers give only a ratio,
  // so the result is 0, for unknown.
  const double scale = unit == RESUNIT_INCH ? 1 : unit == RESUNIT_CENTIMETER ? 2.54 : 0;
  return {tiff.Get<int>(TIFFTAG_IMAGEWIDTH), tiff.Get<int>(TIFFTAG_IMAGELENGTH),
          tiff.Get<float>(TIFFTAG_XRESOLUTION) * scale, tiff.Get<float>(TIFFTAG_YRESOLUTION) * scale};
}

Bitmap DecodeTiff(ByteView file, int page) {
  const MemoryTiff tiff(file, page);
  const std::optional<Format> native = NativeFormat(tiff);
  Bitmap bitmap(tiff.Get<uint32_t>(TIFFTAG_IMAGEWIDTH), tiff.Get<uint32_t>(TIFFTAG_IMAGELENGTH),
                native.value_or(Format::kRgba));
  native ? ReadRows(tiff, bitmap) : ReadAsRgba(tiff, bitmap);
  return bitmap;
}

struct TiffWriter::File : MemoryTiff {};

TiffWriter::TiffWriter() : m_file(std::make_unique<File>()) {}
// Has to stay below the definition of File, since deleting m_file needs the complete type.
TiffWriter::~TiffWriter() = default;

void TiffWriter::AddPage(const Bitmap& bitmap) {
  BeginPage(bitmap.width, bitmap.height, bitmap.format, bitmap.x_dpi, bitmap.y_dpi);
  for (int y = 0; y < bitmap.height; ++y) AddRow(bitmap.Row(y));
  EndPage();
}

void TiffWriter::BeginPage(int width, int height, Bitmap::Format format, double x_dpi, double y_dpi) {
  // Carries only the page's description, without samples, so that a page can be written row by row
  // without being held whole.
  m_page = Bitmap();
  m_page.width = width;
  m_page.height = height;
  m_page.format = format;
  m_page.x_dpi = x_dpi;
  m_page.y_dpi = y_dpi;
  // The stride follows from the width and format, so those must be set first.
  m_row.assign(m_page.stride(), 0);
  m_y = 0;
  // LZW makes noise half as large again; the first page is the whole file of an exported image.
  m_file->ReserveAtStart(m_row.size() * height / 2 * 3 + (1 << 16));
  DescribePage(*m_file, m_page);
}

void TiffWriter::AddRow(const uint8_t* samples) {
  // The library works on a row in place.
  const uint8_t flip = m_page.format == Format::kBilevel ? 0xFF : 0;
  // Bilevel rows are inverted to match the white-is-zero tag of DescribePage: 0xF0 is written as
  // 0x0F. `samples` must hold a full stride of bytes and is left unchanged.
  std::transform(samples, samples + m_row.size(), m_row.begin(), [&](uint8_t byte) { return byte ^ flip; });
  Require(TIFFWriteScanline(*m_file, m_row.data(), m_y++) >= 0, "The TIFF file cannot be written");
}

// Writing the directory also starts an empty one, which is why BeginPage sets all the tags again.
void TiffWriter::EndPage() {
  Require(TIFFWriteDirectory(*m_file), "The TIFF file cannot be written");
}

Bytes TiffWriter::Finish() {
  return m_file->Close();
}

}  // namespace corvex
