#include "corvex/image.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterImageCommands(CommandTable& table) {
  table.Add<VLM_ImageCreateFromFile>("imageCreateFromFile", "doc", "filename", "encoder_hints");
  table.Add<VLM_ImageCreateFromMemory2>("imageCreateFromMemory2", "doc", "buf", "encoder_hints");
  table.Add<VLM_ImageCreateFromStream2>("imageCreateFromStream2", "doc", "no_own_image_data",
                                        "encoder_hints");
  table.Add<VLM_ImageCreateFromMemory>("imageCreateFromMemory", "doc", "buf", "width", "height", "bpc",
                                       "color_space", "encoder_hints");
  table.Add<VLM_ImageCreateFromStream>("imageCreateFromStream", "doc", "image_data", "width", "height", "bpc",
                                       "color_space", "encoder_hints");
  table.Add<VLM_ImageCreateImageMask>("imageCreateImageMask", "doc", "buf", "width", "height",
                                      "encoder_hints");
  table.Add<VLM_ImageCreateImageMaskFromStream>("imageCreateImageMaskFromStream", "doc", "image_data",
                                                "width", "height", "encoder_hints");
  table.Add<VLM_ImageCreateSoftMask>("imageCreateSoftMask", "doc", "buf", "width", "height", "bpc",
                                     "encoder_hints");
  table.Add<VLM_ImageCreateSoftMaskFromStream>("imageCreateSoftMaskFromStream", "doc", "image_data", "width",
                                               "height", "bpc", "encoder_hints");
  table.Add<VLM_ImageCreateDirectFromMemory>("imageCreateDirectFromMemory", "doc", "buf", "width", "height",
                                             "bpc", "color_space", "input_format");
  table.Add<VLM_ImageCreateDirectFromStream>("imageCreateDirectFromStream", "doc", "image_data", "width",
                                             "height", "bpc", "color_space", "input_format");
  table.Add<VLM_ImageCreateFromObj>("imageCreateFromObj", "image_xobject");
  table.Add<VLM_ImageCopy>("Image.copy", "c");

  table.Add<VLM_ImageGetSDFObj>("Image.getSDFObj", "img");
  table.Add<VLM_ImageIsValid>("Image.isValid", "img");
  table.Add<VLM_ImageGetImageData>("Image.getImageData", "img");
  table.Add<VLM_ImageGetImageDataSize>("Image.getImageDataSize", "img");
  table.Add<VLM_ImageGetImageColorSpace>("Image.getImageColorSpace", "img");
  table.Add<VLM_ImageGetImageWidth>("Image.getImageWidth", "img");
  table.Add<VLM_ImageGetImageHeight>("Image.getImageHeight", "img");
  table.Add<VLM_ImageGetDecodeArray>("Image.getDecodeArray", "img");
  table.Add<VLM_ImageGetBitsPerComponent>("Image.getBitsPerComponent", "img");
  table.Add<VLM_ImageGetComponentNum>("Image.getComponentNum", "img");
  table.Add<VLM_ImageIsImageMask>("Image.isImageMask", "img");
  table.Add<VLM_ImageIsImageInterpolate>("Image.isImageInterpolate", "img");
  table.Add<VLM_ImageGetImageRenderingIntent>("Image.getImageRenderingIntent", "img");
  table.Add<VLM_ImageGetMask>("Image.getMask", "img");
  table.Add<VLM_ImageSetMask>("Image.setMask", "img", "image_mask");
  table.Add<VLM_ImageSetMaskWithObj>("Image.setMaskWithObj", "img", "mask");
  table.Add<VLM_ImageGetSoftMask>("Image.getSoftMask", "img");
  table.Add<VLM_ImageSetSoftMask>("Image.setSoftMask", "img", "soft_mask");

  table.Add<VLM_ImageExport>("Image.export", "img", "filename");
  table.Add<VLM_ImageExportFromStream>("Image.exportFromStream", "img", "writer");
  table.Add<VLM_ImageExportAsTiff>("Image.exportAsTiff", "img", "filename");
  table.Add<VLM_ImageExportAsTiffFromStream>("Image.exportAsTiffFromStream", "img", "writer");
  table.Add<VLM_ImageExportAsPng>("Image.exportAsPng", "img", "filename");
  table.Add<VLM_ImageExportAsPngFromStream>("Image.exportAsPngFromStream", "img", "writer");

  table.Add<VLM_FilterCreateImage2RGB>("filterCreateImage2RGB", "img");
  table.Add<VLM_FilterCreateImage2RGBFromObj>("filterCreateImage2RGBFromObj", "obj");
  table.Add<VLM_FilterCreateImage2RGBA>("filterCreateImage2RGBA", "img", "premultiply");
  table.Add<VLM_FilterCreateImage2RGBAFromObj>("filterCreateImage2RGBAFromObj", "obj", "premultiply");
}

}  // namespace velmora
