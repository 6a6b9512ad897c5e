/*
 * Reads image files into bitmaps and hands bitmaps to the JPEG and TIFF writers. A read starts
 * with RecognizeImageFile, and RequireReadable turns unknown data and impossible page numbers into
 * errors before a codec sees them. PNG, JPEG and TIFF go to their own codecs, the remaining
 * formats to MuPDF. DecodeImageFile first calls DescribeImageFile, so that the size is checked
 * before pixels are decoded and the resolution can be copied to the result.
 */
#include "graphics/imagefile.h"

#include "base/mufields.h"
#include "base/mupdf.h"
#include "graphics/imagecodecs.h"

namespace corvex {
namespace {

using Format = Bitmap::Format;

Bitmap DecodeWithMuPdf(ByteView file) {
  const MuImage image(Mu(fz_new_image_from_buffer, CopyToBuffer(file).get()));
  MuPixmap pixmap(Mu(fz_get_pixmap_from_image, image.get(), nullptr, nullptr, nullptr, nullptr));
  // Gray, RGB and plain CMYK are kept. CMYK with alpha has n = 5 and 4 colours, fits no bitmap
  // format and becomes RGB with alpha.
  const int colors = MuShapeOf(pixmap.get()).n - MuShapeOf(pixmap.get()).alpha;
  if (colors != 1 && colors != 3 && (colors != 4 || MuShapeOf(pixmap.get()).alpha)) {
    pixmap.reset(Mu(fz_convert_pixmap, pixmap.get(), Mu(fz_device_rgb), nullptr, nullptr,
                    fz_default_color_params, true));
  }
  const MuPixmapShape shape = MuShapeOf(pixmap.get());
  // Indexed by channels less one. Four channels are ambiguous, RGB with alpha or CMYK, so the
  // alpha flag decides.
  const std::array formats{Format::kGray, Format::kGrayAlpha, Format::kRgb,
                           shape.alpha ? Format::kRgba : Format::kCmyk};
  Bitmap bitmap(shape.w, shape.h, formats.at(shape.n - 1));
  for (int y = 0; y < bitmap.height; ++y) {
    // Row by row, since the pixmap's stride may differ from the bitmap's.
    std::copy_n(shape.samples + y * shape.stride, bitmap.stride(), bitmap.Row(y));
  }
  bitmap.Unpremultiply();
  return bitmap;
}

ImageFileType RequireReadable(ByteView file, int page) {
  const ImageFileType type = RecognizeImageFile(file);
  Require(type != ImageFileType::kUnknown, "The data is not an image in a format that can be read");
  // Only the first page passes for single-page formats. The sum is widened so that the largest int
  // does not overflow.
  Require(page == 0 || (page > 0 && type == ImageFileType::kTiff), "The image file has no page ", page + 1LL);
  return type;
}

}  // namespace

ImageFileType RecognizeImageFile(ByteView file) {
  unsigned char start[8];
  // MuPDF looks at up to eight bytes, so shorter data is turned away first.
  if (file.size() < sizeof start) return ImageFileType::kUnknown;
  std::copy_n(file.begin(), sizeof start, start);
  // BigTIFF.
  if (file.starts_with(ByteView("II+\0", 4)) || file.starts_with(ByteView("MM\0+", 4)))
    return ImageFileType::kTiff;
  switch (Mu(fz_recognize_image_format, start)) {
    case FZ_IMAGE_PNG: return ImageFileType::kPng;
    case FZ_IMAGE_TIFF: return ImageFileType::kTiff;
    case FZ_IMAGE_JPEG: return ImageFileType::kJpeg;
    case FZ_IMAGE_JPX: return ImageFileType::kJpeg2000;
    case FZ_IMAGE_BMP:
    case FZ_IMAGE_GIF:
    case FZ_IMAGE_PNM: return ImageFileType::kOther;
    default: return ImageFileType::kUnknown;
  }
}

int CountImagePages(ByteView file) {
  return RequireReadable(file, 0) == ImageFileType::kTiff ? CountTiffPages(file) : 1;
}

Bitmap DecodeImageFile(ByteView file, int page) {
  const ImageFileInfo info = DescribeImageFile(file, page);
  RequireDecodable(info.width, info.height);
  const ImageFileType type = RecognizeImageFile(file);
  // Relies on the order of ImageFileType: PNG, TIFF and JPEG come first. kUnknown cannot get here,
  // as DescribeImageFile has thrown by then.
  if (type > ImageFileType::kJpeg) return DecodeWithMuPdf(file);
  Bitmap bitmap = type == ImageFileType::kPng    ? DecodePng(file)
                  : type == ImageFileType::kJpeg ? DecodeJpeg(file)
                                                 : DecodeTiff(file, page);
  bitmap.x_dpi = info.x_dpi;
  bitmap.y_dpi = info.y_dpi;
  return bitmap;
}

ImageFileInfo DescribeImageFile(ByteView file, int page) {
  const ImageFileType type = RequireReadable(file, page);
  if (type == ImageFileType::kPng) return DescribePng(file);
  if (type == ImageFileType::kJpeg) return ReadJpegHeader(file);
  if (type == ImageFileType::kTiff) return DescribeTiff(file, page);
  const MuImage image(Mu(fz_new_image_from_buffer, CopyToBuffer(file).get()));
  return {MuShapeOf(image.get()).w, MuShapeOf(image.get()).h};
}

Bytes EncodeJpeg(const Bitmap& bitmap, int quality) {
  if (bitmap.format == Format::kGray || bitmap.format == Format::kRgb) return CompressJpeg(bitmap, quality);
  // RGBA loses its alpha and becomes RGB; bilevel and gray with alpha become gray.
  if (bitmap.format != Format::kCmyk) {
    return CompressJpeg(bitmap.Converted(bitmap.format == Format::kRgba ? Format::kRgb : Format::kGray),
                        quality);
  }
  Bitmap inverted = bitmap;
  inverted.Invert();
  return CompressJpeg(inverted, quality);
}

Bytes EncodeTiff(const Bitmap& bitmap) {
  TiffWriter writer;
  writer.AddPage(bitmap);
  return writer.Finish();
}

}  // namespace corvex
