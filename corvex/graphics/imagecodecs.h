// The formats behind graphics/imagefile.h, and what image XObjects need of them.
#pragma once

#include "graphics/imagefile.h"

namespace corvex {

Bitmap DecodePng(ByteView file);
ImageFileInfo DescribePng(ByteView file);
// Each row after the byte that names its PNG filter: the data of /Predictor 15 too.
Bytes FilterPngRows(ByteView samples, size_t row_bytes);

struct JpegHeader : ImageFileInfo {
  int components = 0;
  // CMYK as Adobe's programs write it, with 255 for no ink.
  bool inverted = false;
  Bytes icc_profile;
};
JpegHeader ReadJpegHeader(ByteView file);
Bitmap DecodeJpeg(ByteView file);
// For a gray, RGB or CMYK bitmap, whose samples it stores as they are.
Bytes CompressJpeg(const Bitmap& bitmap, int quality);

// The same; a quality of 100 loses nothing.
Bytes CompressJpeg2000(const Bitmap& bitmap, int quality);

int CountTiffPages(ByteView file);
Bitmap DecodeTiff(ByteView file, int page);
ImageFileInfo DescribeTiff(ByteView file, int page);

// What the libraries that seek while they write get in place of a file.
struct SeekableBytes {
  void Write(const void* data, size_t count) {
    bytes.resize(std::max(bytes.size(), position + count));
    bytes.replace(position, count, static_cast<const char*>(data), count);
    position += count;
  }

  Bytes bytes;
  size_t position = 0;
};

}  // namespace corvex
