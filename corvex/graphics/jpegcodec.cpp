// Installs the handlers of MuPDF's hooks (base/muhooks.h): jpeg_std_error.
#include <algorithm>
#include <cmath>
#include <cstdio>

// After <cstdio>, which it needs and does not include.
#include <jpeglib.h>

#include "base/error.h"
#include "base/log.h"
#include "base/muhooks.h"
#include "base/owning.h"
#include "graphics/imagecodecs.h"

namespace corvex {
namespace {

using Format = Bitmap::Format;

constexpr int kPerInch = 1, kPerCentimeter = 2;
// ICC profiles travel in APP2 markers, possibly split over several.
constexpr int kIccMarker = JPEG_APP0 + 2;
// Above this, halving the resolution of the colours would be the largest loss.
constexpr int kMaxSubsampledQuality = 89;

std::string MessageOf(j_common_ptr session) {
  char message[JMSG_LENGTH_MAX];
  session->err->format_message(session, message);
  return message;
}

// A compressor or decompressor. The library keeps all that it allocates in it, so its errors may be thrown.
template <class Struct>
struct Session : Struct {
  // The error handlers are in place before jpeg_create_compress or jpeg_create_decompress runs,
  // because those can already fail. The library requires that error_exit does not return, and Fail
  // leaves it by throwing.
  Session() : Struct{} {
    this->err = jpeg_std_error(&errors);
    errors.error_exit = [](j_common_ptr session) {
      Fail("The JPEG data cannot be processed: ", MessageOf(session));
    };
  }
  Session(const Session&) = delete;
  // Runs even if Reader's constructor throws, since this base is complete by then. A struct that
  // was zeroed but not yet created is left alone by jpeg_destroy.
  ~Session() { jpeg_destroy(reinterpret_cast<j_common_ptr>(static_cast<Struct*>(this))); }

  jpeg_error_mgr errors;
};

// Reads as far as the header. The library does not copy the file's bytes, so they must outlive the
// reader.
struct Reader : Session<jpeg_decompress_struct> {
  explicit Reader(ByteView file) {
    jpeg_create_decompress(this);
    jpeg_mem_src(this, reinterpret_cast<const unsigned char*>(file.data()), file.size());
    // Has to precede jpeg_read_header, which would otherwise skip the profile's markers.
    jpeg_save_markers(this, kIccMarker, 0xFFFF);
    jpeg_read_header(this, true);
    Require(num_components == 1 || num_components == 3 || num_components == 4, "The JPEG file has ",
            num_components, " components");
  }

  bool IsInverted() const { return num_components == 4 && saw_Adobe_marker; }
};

// Collects the compressed data in a growing string. The unused end of the buffer is cut off when
// the library finishes, so `bytes` has its true length only after jpeg_finish_compress.
struct Destination : jpeg_destination_mgr {
  Destination() : jpeg_destination_mgr{} {
    init_destination = [](j_compress_ptr session) { Grow(session); };
    empty_output_buffer = Grow;
    term_destination = [](j_compress_ptr session) {
      auto& self = *static_cast<Destination*>(session->dest);
      self.bytes.resize(self.bytes.size() - self.free_in_buffer);
    };
  }

  // The library asks for more only when the buffer is full, so all the old bytes count as used.
  // The size goes from 0 to 65536, then to 196608.
  static boolean Grow(j_compress_ptr session) {
    auto& self = *static_cast<Destination*>(session->dest);
    const size_t used = self.bytes.size();
    self.bytes.resize(2 * used + 0x10000);
    self.next_output_byte = reinterpret_cast<JOCTET*>(self.bytes.data() + used);
    self.free_in_buffer = self.bytes.size() - used;
    return true;
  }

  Bytes bytes;
};

// The library prints its warnings to the standard error stream, and MuPDF's use of it leaves that so.
jpeg_error_mgr* StandardErrors(jpeg_error_mgr* errors) {
  mu::jpeg_std_error.own(errors)->output_message = [](j_common_ptr session) noexcept {
    Log(LogLevel::kWarning, MessageOf(session));
  };
  return errors;
}

const MuInstall kStandardErrors(mu::jpeg_std_error, StandardErrors);

}  // namespace

JpegHeader ReadJpegHeader(ByteView file) {
  Reader reader(file);
  // Without a unit the densities give only the shape of a pixel, and the factor 0 turns them into
  // "unknown". 118 per centimeter become 299.72 dpi.
  const double unit = reader.density_unit == kPerInch ? 1 : reader.density_unit == kPerCentimeter ? 2.54 : 0;
  JpegHeader header{{static_cast<int>(reader.image_width), static_cast<int>(reader.image_height),
                     reader.X_density * unit, reader.Y_density * unit},
                    reader.num_components,
                    reader.IsInverted()};
  JOCTET* profile = nullptr;
  unsigned size = 0;
  if (jpeg_read_icc_profile(&reader, &profile, &size)) {
    // The library allocates the joined profile with malloc and leaves it to the caller to free.
    const Owning<JOCTET, std::free> owner(profile);
    header.icc_profile.assign(profile, profile + size);
  }
  return header;
}

Bitmap DecodeJpeg(ByteView file) {
  Reader reader(file);
  const int count = reader.num_components;
  Bitmap bitmap(reader.image_width, reader.image_height,
                count == 1   ? Format::kGray
                : count == 3 ? Format::kRgb
                             : Format::kCmyk);
  jpeg_start_decompress(&reader);
  for (int y = 0; y < bitmap.height; ++y) {
    JSAMPROW row = bitmap.Row(y);
    jpeg_read_scanlines(&reader, &row, 1);
  }
  // The library turns YCCK into CMYK but leaves the inversion in place, so it is undone here.
  if (reader.IsInverted()) bitmap.Invert();
  return bitmap;
}

// Stores CMYK samples as they come; EncodeJpeg has inverted them before. The destination is
// declared ahead of the writer, so it is still there when the writer is destroyed.
Bytes CompressJpeg(const Bitmap& bitmap, int quality) {
  Destination destination;
  Session<jpeg_compress_struct> writer;
  jpeg_create_compress(&writer);
  writer.dest = &destination;
  writer.image_width = bitmap.width;
  writer.image_height = bitmap.height;
  writer.input_components = bitmap.channels();
  writer.in_color_space = bitmap.channels() == 1   ? JCS_GRAYSCALE
                          : bitmap.channels() == 3 ? JCS_RGB
                                                   : JCS_CMYK;
  // Needs the colour space set above, and resets the quality, sampling and density, so those must
  // follow it.
  jpeg_set_defaults(&writer);
  jpeg_set_quality(&writer, std::clamp(quality, 1, 100), true);
  writer.optimize_coding = true;
  // The defaults sample the brightness twice as densely as the colours in both directions. From
  // quality 90 on, a factor of 1 gives all components the full resolution.
  if (quality > kMaxSubsampledQuality)
    writer.comp_info[0].h_samp_factor = writer.comp_info[0].v_samp_factor = 1;
  // The file holds whole numbers of 16 bits: 299.72 is stored as 300, and larger values stop at
  // 65535. Below 1 the density is left unset.
  if (bitmap.x_dpi >= 1 && bitmap.y_dpi >= 1) {
    writer.density_unit = kPerInch;
    writer.X_density = std::lround(std::min(bitmap.x_dpi, 65535.0));
    writer.Y_density = std::lround(std::min(bitmap.y_dpi, 65535.0));
  }
  jpeg_start_compress(&writer, true);
  for (int y = 0; y < bitmap.height; ++y) {
    JSAMPROW row = const_cast<uint8_t*>(bitmap.Row(y));
    jpeg_write_scanlines(&writer, &row, 1);
  }
  jpeg_finish_compress(&writer);
  return std::move(destination.bytes);
}

}  // namespace corvex
