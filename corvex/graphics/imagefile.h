// Reading and writing image files. None of this touches a document, so any thread may do it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "graphics/bitmap.h"

namespace corvex {

using ByteSink = std::function<void(ByteView)>;

enum class ImageFileType { kPng, kTiff, kJpeg, kJpeg2000, kOther, kUnknown };

// By the first bytes. kOther is a further format that can be read: GIF, BMP or PNM.
ImageFileType RecognizeImageFile(ByteView file);
// More than one only in a TIFF file.
int CountImagePages(ByteView file);
// `page` counts from 0.
Bitmap DecodeImageFile(ByteView file, int page = 0);

// What a file says of itself, without decoding its pixels where the format allows.
struct ImageFileInfo {
  int width = 0, height = 0;
  // 0 if unknown.
  double x_dpi = 0, y_dpi = 0;
};
ImageFileInfo DescribeImageFile(ByteView file, int page = 0);

// zlib's level for PNG files. Higher ones take twice as long on a rendered page and gain little.
constexpr int kPngLevel = 4;

// Each takes any bitmap, and converts one that its format cannot hold.
Bytes EncodePng(const Bitmap& bitmap, int level = kPngLevel);
// The same handed out a piece at a time, as it is made.
void EncodePng(const Bitmap& bitmap, const ByteSink& sink, int level = kPngLevel);

class Deflater;

// A PNG file written row by row as the rows come, so that the bitmap need never be held whole.
class PngWriter {
 public:
  PngWriter(int width, int height, Bitmap::Format format, double x_dpi, double y_dpi, const ByteSink& sink,
            int level = kPngLevel);
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;

  // The rows in order from the top, each of the stride of a bitmap of that format; all of them.
  void AddRow(const uint8_t* row);
  void Finish();

 private:
  ByteSink m_sink;
  Bitmap::Format m_format;
  int m_width;
  size_t m_rowBytes;
  Bytes m_filtered, m_above;
  std::unique_ptr<Deflater> m_deflater;
};
// `quality` is 1 to 100. CMYK is stored inverted, as readers expect of it.
Bytes EncodeJpeg(const Bitmap& bitmap, int quality = 85);
Bytes EncodeTiff(const Bitmap& bitmap);

// A TIFF file of several pages: bilevel ones in CCITT Group 4, the others in LZW.
class TiffWriter {
 public:
  TiffWriter();
  ~TiffWriter();

  void AddPage(const Bitmap& bitmap);
  // The same a row at a time: all of them, in order from the top, each of the stride of that format.
  void BeginPage(int width, int height, Bitmap::Format format, double x_dpi = 0, double y_dpi = 0);
  void AddRow(const uint8_t* row);
  void EndPage();
  Bytes Finish();

 private:
  struct File;
  std::unique_ptr<File> m_file;
  // The shape of the page, without its samples.
  Bitmap m_page;
  std::vector<uint8_t> m_row;
  int m_y = 0;
};

}  // namespace corvex
