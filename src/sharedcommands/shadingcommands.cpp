#include "corvex/shading.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterShadingCommands(CommandTable& table) {
  table.Add<VLM_FunctionCreate>("functionCreate", "funct_dict");
  table.Add<VLM_FunctionDestroy>("Function.destroy", "auto_dealloc_obj");
  table.Add<VLM_FunctionGetType>("Function.getType", "f");
  table.Add<VLM_FunctionGetInputCardinality>("Function.getInputCardinality", "f");
  table.Add<VLM_FunctionGetOutputCardinality>("Function.getOutputCardinality", "f");
  table.Add<VLM_FunctionGetSDFObj>("Function.getSDFObj", "f");

  table.Add<VLM_PatternColorCreate>("patternColorCreate", "pattern");
  table.Add<VLM_PatternColorDestroy>("PatternColor.destroy", "auto_dealloc_obj");
  table.Add<VLM_PatternColorGetTypeFromObj>("patternColorGetTypeFromObj", "pattern");
  table.Add<VLM_PatternColorGetType>("PatternColor.getType", "pc");
  table.Add<VLM_PatternColorGetSDFObj>("PatternColor.getSDFObj", "pc");
  table.Add<VLM_PatternColorGetMatrix>("PatternColor.getMatrix", "pc");
  table.Add<VLM_PatternColorGetShading>("PatternColor.getShading", "pc");
  table.Add<VLM_PatternColorGetTilingType>("PatternColor.getTilingType", "pc");
  table.Add<VLM_PatternColorGetBBox>("PatternColor.getBBox", "pc");
  table.Add<VLM_PatternColorGetXStep>("PatternColor.getXStep", "pc");
  table.Add<VLM_PatternColorGetYStep>("PatternColor.getYStep", "pc");

  table.Add<VLM_ShadingCreate>("shadingCreate", "shading_dict");
  table.Add<VLM_ShadingDestroy>("Shading.destroy", "auto_dealloc_obj");
  table.Add<VLM_ShadingGetTypeFromObj>("shadingGetTypeFromObj", "shading_dict");
  table.Add<VLM_ShadingGetType>("Shading.getType", "s");
  table.Add<VLM_ShadingGetSDFObj>("Shading.getSDFObj", "s");
  table.Add<VLM_ShadingGetBaseColorSpace>("Shading.getBaseColorSpace", "s");
  table.Add<VLM_ShadingHasBBox>("Shading.hasBBox", "s");
  table.Add<VLM_ShadingGetBBox>("Shading.getBBox", "s");
  table.Add<VLM_ShadingHasBackground>("Shading.hasBackground", "s");
  table.Add<VLM_ShadingGetBackground>("Shading.getBackground", "s");
  table.Add<VLM_ShadingGetAntialias>("Shading.getAntialias", "s");
  table.Add<VLM_ShadingGetParamStart>("Shading.getParamStart", "s");
  table.Add<VLM_ShadingGetParamEnd>("Shading.getParamEnd", "s");
  table.Add<VLM_ShadingIsExtendStart>("Shading.isExtendStart", "s");
  table.Add<VLM_ShadingIsExtendEnd>("Shading.isExtendEnd", "s");
  table.Add<VLM_ShadingGetColor>("Shading.getColor", "s", "t");
  table.Add<VLM_ShadingGetCoords>("Shading.getCoords", "s", Out("x0"), Out("y0"), Out("x1"), Out("y1"));
  table.Add<VLM_ShadingGetCoordsRadial>("Shading.getCoordsRadial", "s", Out("x0"), Out("y0"), Out("r0"),
                                        Out("x1"), Out("y1"), Out("r1"));
  table.Add<VLM_ShadingGetDomain>("Shading.getDomain", "s", Out("xmin"), Out("xmax"), Out("ymin"),
                                  Out("ymax"));
  table.Add<VLM_ShadingGetMatrix>("Shading.getMatrix", "s");
  table.Add<VLM_ShadingGetColorForFunction>("Shading.getColorForFunction", "s", "t1", "t2");
}

}  // namespace velmora
