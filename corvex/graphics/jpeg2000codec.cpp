/*
 * Compresses a bitmap into a JP2 file in memory with OpenJPEG. ImageOf spreads the interleaved
 * samples over the library's planes, StreamInto directs its output into a SeekableBytes, and
 * CompressJpeg2000 sets the parameters and runs the encoder's steps in the order that the library
 * demands.
 */
#include <openjpeg.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "base/error.h"
#include "base/owning.h"
#include "graphics/imagecodecs.h"

namespace corvex {
namespace {

using Picture = Owning<opj_image_t, opj_image_destroy>;
using Stream = Owning<opj_stream_t, opj_stream_destroy>;

// Expects eight-bit channels without padding between rows. With three channels, sample 7 goes to
// plane 1 at pixel 2.
Picture ImageOf(const Bitmap& bitmap) {
  const int count = bitmap.channels();
  const OPJ_UINT32 width = bitmap.width, height = bitmap.height;
  std::vector<opj_image_cmptparm_t> planes(count, {.dx = 1, .dy = 1, .w = width, .h = height, .prec = 8});
  const OPJ_COLOR_SPACE space = count == 1 ? OPJ_CLRSPC_GRAY : count == 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_CMYK;
  Picture image(opj_image_create(count, planes.data(), space));
  if (!image) throw std::bad_alloc();
  image->x1 = width;
  image->y1 = height;
  for (size_t i = 0; i < bitmap.samples.size(); ++i)
    image->comps[i % count].data[i / count] = bitmap.Row(0)[i];
  return image;
}

// The stream keeps only a pointer to the file, which must outlive it.
Stream StreamInto(SeekableBytes& file) {
  Stream stream(opj_stream_default_create(false));
  if (!stream) throw std::bad_alloc();
  opj_stream_set_user_data(stream.get(), &file, nullptr);
  opj_stream_set_write_function(stream.get(), [](void* data, OPJ_SIZE_T count, void* target) {
    static_cast<SeekableBytes*>(target)->Write(data, count);
    return count;
  });
  opj_stream_set_skip_function(stream.get(), [](OPJ_OFF_T count, void* target) {
    static_cast<SeekableBytes*>(target)->position += count;
    return count;
  });
  // The JP2 writer goes back to fill in lengths that it learns late.
  opj_stream_set_seek_function(stream.get(), [](OPJ_OFF_T position, void* target) -> OPJ_BOOL {
    static_cast<SeekableBytes*>(target)->position = position;
    return true;
  });
  return stream;
}

}  // namespace

// At quality 75 the target is 25 + 15 = 40 dB; from 100 on the coding stays reversible. A 5 by 300
// image gets bit_width(5) = 3 resolutions, and 6 are reached at a shorter side of 32.
Bytes CompressJpeg2000(const Bitmap& bitmap, int quality) {
  opj_cparameters_t parameters;
  opj_set_default_encoder_parameters(&parameters);
  parameters.tcp_numlayers = 1;
  parameters.tcp_mct = bitmap.channels() == 3;
  // Each resolution halves the one before.
  parameters.numresolution =
      std::min<int>(6, std::bit_width<unsigned>(std::min(bitmap.width, bitmap.height)));
  if (quality < 100) {
    parameters.irreversible = parameters.cp_fixed_quality = true;
    // The signal-to-noise ratio in decibels that JPEG has at this quality, roughly.
    parameters.tcp_distoratio[0] = 25 + quality / 5.0;
  } else {
    parameters.cp_disto_alloc = true;
  }

  SeekableBytes file;
  const Picture image = ImageOf(bitmap);
  const Owning<opj_codec_t, opj_destroy_codec> codec(opj_create_compress(OPJ_CODEC_JP2));
  const Stream stream = StreamInto(file);
  Require(opj_setup_encoder(codec.get(), &parameters, image.get()) &&
              opj_start_compress(codec.get(), image.get(), stream.get()) &&
              opj_encode(codec.get(), stream.get()) && opj_end_compress(codec.get(), stream.get()),
          "The image cannot be stored as JPEG 2000");
  return std::move(file.bytes);
}

}  // namespace corvex
