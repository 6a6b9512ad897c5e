#include "corvex/colorspace.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterColorSpaceCommands(CommandTable& table) {
  table.Add<VLM_ColorSpaceCreateDeviceGray>("colorSpaceCreateDeviceGray");
  table.Add<VLM_ColorSpaceCreateDeviceRGB>("colorSpaceCreateDeviceRGB");
  table.Add<VLM_ColorSpaceCreateDeviceCMYK>("colorSpaceCreateDeviceCMYK");
  table.Add<VLM_ColorSpaceCreatePattern>("colorSpaceCreatePattern");
  table.Add<VLM_ColorSpaceCreate>("colorSpaceCreate", "color_space");
  table.Add<VLM_ColorSpaceCreateICCFromFile>("colorSpaceCreateICCFromFile", "doc", "filepath");
  table.Add<VLM_ColorSpaceCreateICCFromFilter>("colorSpaceCreateICCFromFilter", "doc", "no_own_filter");
  table.Add<VLM_ColorSpaceCreateICCFromBuffer>("colorSpaceCreateICCFromBuffer", "doc", "buf");
  table.Add<VLM_ColorSpaceDestroy>("ColorSpace.destroy", "auto_dealloc_obj");

  table.Add<VLM_ColorSpaceGetComponentNumFromObj>("colorSpaceGetComponentNumFromObj", "cs_type", "cs_obj");
  table.Add<VLM_ColorSpaceGetTypeFromObj>("colorSpaceGetTypeFromObj", "cs_obj");
  table.Add<VLM_ColorSpaceGetType>("ColorSpace.getType", "cs");
  table.Add<VLM_ColorSpaceGetSDFObj>("ColorSpace.getSDFObj", "cs");
  table.Add<VLM_ColorSpaceGetComponentNum>("ColorSpace.getComponentNum", "cs");
  table.Add<VLM_ColorSpaceInitColor>("ColorSpace.initColor", "cs");
  table.Add<VLM_ColorSpaceInitComponentRanges>("ColorSpace.initComponentRanges", "cs", "num_comps",
                                               Out("decode_low"), Out("decode_range"));
  table.Add<VLM_ColorSpaceConvert2Gray>("ColorSpace.convert2Gray", "cs", "in_color");
  table.Add<VLM_ColorSpaceConvert2RGB>("ColorSpace.convert2RGB", "cs", "in_color");
  table.Add<VLM_ColorSpaceConvert2CMYK>("ColorSpace.convert2CMYK", "cs", "in_color");

  table.Add<VLM_ColorSpaceGetAlternateColorSpace>("ColorSpace.getAlternateColorSpace", "cs");
  table.Add<VLM_ColorSpaceGetBaseColorSpace>("ColorSpace.getBaseColorSpace", "cs");
  table.Add<VLM_ColorSpaceGetHighVal>("ColorSpace.getHighVal", "cs");
  table.Add<VLM_ColorSpaceGetBaseColor>("ColorSpace.getBaseColor", "cs", "color_idx");
  table.Add<VLM_ColorSpaceGetTintFunction>("ColorSpace.getTintFunction", "cs");
  table.Add<VLM_ColorSpaceIsAll>("ColorSpace.isAll", "cs");
  table.Add<VLM_ColorSpaceIsNone>("ColorSpace.isNone", "cs");

  table.Add<VLM_CorvexSetColorManagement>("corvexSetColorManagement", "t");
  table.Add<VLM_CorvexSetDefaultDeviceRGBProfile>("corvexSetDefaultDeviceRGBProfile", "icc_filename");
  table.Add<VLM_CorvexSetDefaultDeviceRGBProfileFromFilter>("corvexSetDefaultDeviceRGBProfileFromFilter",
                                                            "stream");
  table.Add<VLM_CorvexSetDefaultDeviceCMYKProfileFromFilter>("corvexSetDefaultDeviceCMYKProfileFromFilter",
                                                             "stream");
}

}  // namespace velmora
