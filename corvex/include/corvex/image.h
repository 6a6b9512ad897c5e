// Images. Samples are rows from the top, each starting on a byte; docs/graphics.md lists hints and codes.
#pragma once

#include "corvex/filter.h"

VLM_BEGIN_DECLS

// From an image file: JPEG, PNG, TIFF (its first page), JPEG 2000, GIF, BMP or PNM.
VLM_Exception VLM_ImageCreateFromFile(VLM_PDFDoc doc, VLM_UString filename, VLM_Obj encoder_hints,
                                      VLM_Image* result);
VLM_Exception VLM_ImageCreateFromMemory2(VLM_PDFDoc doc, VLM_Bytes buf, VLM_Obj encoder_hints,
                                         VLM_Image* result);
VLM_Exception VLM_ImageCreateFromStream2(VLM_PDFDoc doc, VLM_Filter no_own_image_data, VLM_Obj encoder_hints,
                                         VLM_Image* result);
// From samples. The null colour space is DeviceRGB, and a mask paints where its samples are 0.
VLM_Exception VLM_ImageCreateFromMemory(VLM_PDFDoc doc, VLM_Bytes buf, int32_t width, int32_t height,
                                        int32_t bpc, VLM_ColorSpace color_space, VLM_Obj encoder_hints,
                                        VLM_Image* result);
VLM_Exception VLM_ImageCreateFromStream(VLM_PDFDoc doc, VLM_FilterReader image_data, int32_t width,
                                        int32_t height, int32_t bpc, VLM_ColorSpace color_space,
                                        VLM_Obj encoder_hints, VLM_Image* result);
VLM_Exception VLM_ImageCreateImageMask(VLM_PDFDoc doc, VLM_Bytes buf, int32_t width, int32_t height,
                                       VLM_Obj encoder_hints, VLM_Image* result);
VLM_Exception VLM_ImageCreateImageMaskFromStream(VLM_PDFDoc doc, VLM_FilterReader image_data, int32_t width,
                                                 int32_t height, VLM_Obj encoder_hints, VLM_Image* result);
VLM_Exception VLM_ImageCreateSoftMask(VLM_PDFDoc doc, VLM_Bytes buf, int32_t width, int32_t height,
                                      int32_t bpc, VLM_Obj encoder_hints, VLM_Image* result);
VLM_Exception VLM_ImageCreateSoftMaskFromStream(VLM_PDFDoc doc, VLM_FilterReader image_data, int32_t width,
                                                int32_t height, int32_t bpc, VLM_Obj encoder_hints,
                                                VLM_Image* result);
// From data that is stored as it is.
VLM_Exception VLM_ImageCreateDirectFromMemory(VLM_PDFDoc doc, VLM_Bytes buf, int32_t width, int32_t height,
                                              int32_t bpc, VLM_ColorSpace color_space, int32_t input_format,
                                              VLM_Image* result);
VLM_Exception VLM_ImageCreateDirectFromStream(VLM_PDFDoc doc, VLM_FilterReader image_data, int32_t width,
                                              int32_t height, int32_t bpc, VLM_ColorSpace color_space,
                                              int32_t input_format, VLM_Image* result);
VLM_Exception VLM_ImageCreateFromObj(VLM_Obj image_xobject, VLM_Image* result);
// A copy is a view of the same object.
VLM_Exception VLM_ImageCopy(VLM_Image c, VLM_Image* result);

VLM_Exception VLM_ImageGetSDFObj(VLM_Image img, VLM_Obj* result);
VLM_Exception VLM_ImageIsValid(VLM_Image img, VLM_Bool* result);
// The samples with their filters undone, and how many bytes they are.
VLM_Exception VLM_ImageGetImageData(VLM_Image img, VLM_Filter* result);
VLM_Exception VLM_ImageGetImageDataSize(VLM_Image img, int32_t* result);
// Null for an image mask.
VLM_Exception VLM_ImageGetImageColorSpace(VLM_Image img, VLM_ColorSpace* result);
VLM_Exception VLM_ImageGetImageWidth(VLM_Image img, int32_t* result);
VLM_Exception VLM_ImageGetImageHeight(VLM_Image img, int32_t* result);
VLM_Exception VLM_ImageGetDecodeArray(VLM_Image img, VLM_Obj* result);
VLM_Exception VLM_ImageGetBitsPerComponent(VLM_Image img, int32_t* result);
VLM_Exception VLM_ImageGetComponentNum(VLM_Image img, int32_t* result);
VLM_Exception VLM_ImageIsImageMask(VLM_Image img, VLM_Bool* result);
VLM_Exception VLM_ImageIsImageInterpolate(VLM_Image img, VLM_Bool* result);
VLM_Exception VLM_ImageGetImageRenderingIntent(VLM_Image img, int32_t* result);
VLM_Exception VLM_ImageGetMask(VLM_Image img, VLM_Obj* result);
VLM_Exception VLM_ImageSetMask(VLM_Image img, VLM_Image image_mask);
VLM_Exception VLM_ImageSetMaskWithObj(VLM_Image img, VLM_Obj mask);
VLM_Exception VLM_ImageGetSoftMask(VLM_Image img, VLM_Obj* result);
VLM_Exception VLM_ImageSetSoftMask(VLM_Image img, VLM_Image soft_mask);

// These two choose the format, and answer 0 for PNG, 1 for TIFF and 2 for JPEG.
VLM_Exception VLM_ImageExport(VLM_Image img, VLM_UString filename, int32_t* result);
VLM_Exception VLM_ImageExportFromStream(VLM_Image img, VLM_FilterWriter writer, int32_t* result);
VLM_Exception VLM_ImageExportAsTiff(VLM_Image img, VLM_UString filename);
VLM_Exception VLM_ImageExportAsTiffFromStream(VLM_Image img, VLM_FilterWriter writer);
VLM_Exception VLM_ImageExportAsPng(VLM_Image img, VLM_UString filename);
VLM_Exception VLM_ImageExportAsPngFromStream(VLM_Image img, VLM_FilterWriter writer);

// Input filters over the pixels, with three or four bytes for each.
VLM_Exception VLM_FilterCreateImage2RGB(VLM_Image img, VLM_Filter* result);
VLM_Exception VLM_FilterCreateImage2RGBFromObj(VLM_Obj obj, VLM_Filter* result);
VLM_Exception VLM_FilterCreateImage2RGBA(VLM_Image img, VLM_Bool premultiply, VLM_Filter* result);
VLM_Exception VLM_FilterCreateImage2RGBAFromObj(VLM_Obj obj, VLM_Bool premultiply, VLM_Filter* result);

VLM_END_DECLS
