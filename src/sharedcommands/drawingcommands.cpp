#include "corvex/draw.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterDrawingCommands(CommandTable& table) {
  table.Add<VLM_PDFDrawCreate>("pdfDrawCreate", "dpi");
  table.Add<VLM_PDFDrawDestroy>("PDFDraw.destroy", "auto_dealloc_obj");
  table.Add<VLM_PDFDrawSetDrawAnnotations>("PDFDraw.setDrawAnnotations", "d", "render_annots");
  table.Add<VLM_PDFDrawSetHighlightFields>("PDFDraw.setHighlightFields", "d", "highlight");
  table.Add<VLM_PDFDrawSetPrintMode>("PDFDraw.setPrintMode", "d", "is_printing");
  table.Add<VLM_PDFDrawSetCaching>("PDFDraw.setCaching", "d", "enabled");
  table.Add<VLM_PDFDrawSetOCGContext>("PDFDraw.setOCGContext", "r", "ctx");
  table.Add<VLM_PDFDrawSetAntiAliasing>("PDFDraw.setAntiAliasing", "d", "enable_aa");
  table.Add<VLM_PDFDrawSetPathHinting>("PDFDraw.setPathHinting", "d", "enable_hinting");
  table.Add<VLM_PDFDrawSetThinLineAdjustment>("PDFDraw.setThinLineAdjustment", "d", "grid_fit",
                                              "stroke_adjust");
  table.Add<VLM_PDFDrawSetImageSmoothing>("PDFDraw.setImageSmoothing", "d", "smoothing_enabled",
                                          "hq_image_resampling");
  table.Add<VLM_PDFDrawSetOverprint>("PDFDraw.setOverprint", "d", "op");
  table.Add<VLM_PDFDrawSetGamma>("PDFDraw.setGamma", "d", "exp");
  table.Add<VLM_PDFDrawSetColorPostProcessMode>("PDFDraw.setColorPostProcessMode", "d", "mode");
  table.Add<VLM_PDFDrawSetRasterizerType>("PDFDraw.setRasterizerType", "d", "type");
  table.Add<VLM_PDFDrawSetDrawUIElements>("PDFDraw.setDrawUIElements", "d", "draw_ui_elements");
  table.Add<VLM_PDFDrawSetDPI>("PDFDraw.setDPI", "d", "dpi");
  table.Add<VLM_PDFDrawSetImageSize>("PDFDraw.setImageSize", "d", "width", "height", "preserve_aspect_ratio");
  table.Add<VLM_PDFDrawSetPageBox>("PDFDraw.setPageBox", "d", "region");
  table.Add<VLM_PDFDrawSetClipRect>("PDFDraw.setClipRect", "d", "rect");
  table.Add<VLM_PDFDrawSetFlipYAxis>("PDFDraw.setFlipYAxis", "d", "flip_y");
  table.Add<VLM_PDFDrawSetRotate>("PDFDraw.setRotate", "d", "r");
  table.Add<VLM_PDFDrawSetPageTransparent>("PDFDraw.setPageTransparent", "d", "is_transparent");
  table.Add<VLM_PDFDrawSetDefaultPageColor>("PDFDraw.setDefaultPageColor", "d", "r", "g", "b");
  table.Add<VLM_PDFDrawExport>("PDFDraw.export", "d", "page", "filename", OrNull("format"), "encoder_params");
  table.Add<VLM_PDFDrawExportBuffer>("PDFDraw.exportBuffer", "d", "page", "format", "encoder_params");
  table.Add<VLM_PDFDrawGetBitmap>("PDFDraw.getBitmap", "d", "page", "pix_fmt", "demult", Out("width"),
                                  Out("height"), Out("stride"), Out("dpi"), Out("buf"));

  table.Add<VLM_PDFRasterizerCreate>("pdfRasterizerCreate", "type");
  table.Add<VLM_PDFRasterizerDestroy>("PDFRasterizer.destroy", "auto_dealloc_obj");
  table.Add<VLM_PDFRasterizerSetDrawAnnotations>("PDFRasterizer.setDrawAnnotations", "r", "render_annots");
  table.Add<VLM_PDFRasterizerSetHighlightFields>("PDFRasterizer.setHighlightFields", "r", "highlight");
  table.Add<VLM_PDFRasterizerSetPrintMode>("PDFRasterizer.setPrintMode", "r", "is_printing");
  table.Add<VLM_PDFRasterizerSetCaching>("PDFRasterizer.setCaching", "r", "enabled");
  table.Add<VLM_PDFRasterizerSetOCGContext>("PDFRasterizer.setOCGContext", "r", "ctx");
  table.Add<VLM_PDFRasterizerSetAntiAliasing>("PDFRasterizer.setAntiAliasing", "r", "enable_aa");
  table.Add<VLM_PDFRasterizerSetPathHinting>("PDFRasterizer.setPathHinting", "r", "enable_hinting");
  table.Add<VLM_PDFRasterizerSetThinLineAdjustment>("PDFRasterizer.setThinLineAdjustment", "r", "grid_fit",
                                                    "stroke_adjust");
  table.Add<VLM_PDFRasterizerSetImageSmoothing>("PDFRasterizer.setImageSmoothing", "r", "smoothing_enabled",
                                                "hq_image_resampling");
  table.Add<VLM_PDFRasterizerSetOverprint>("PDFRasterizer.setOverprint", "r", "op");
  table.Add<VLM_PDFRasterizerSetGamma>("PDFRasterizer.setGamma", "r", "expgamma");
  table.Add<VLM_PDFRasterizerSetColorPostProcessMode>("PDFRasterizer.setColorPostProcessMode", "r", "mode");
  table.Add<VLM_PDFRasterizerSetRasterizerType>("PDFRasterizer.setRasterizerType", "r", "type");
  table.Add<VLM_PDFRasterizerGetRasterizerType>("PDFRasterizer.getRasterizerType", "r");
  table.Add<VLM_PDFRasterizerGetColorPostProcessMode>("PDFRasterizer.getColorPostProcessMode", "r");
  table.Add<VLM_PDFRasterizerEnableDisplayListCaching>("PDFRasterizer.enableDisplayListCaching", "r",
                                                       "enabled");
  table.Add<VLM_PDFRasterizerSetDrawUIElements>("PDFRasterizer.setDrawUIElements", "r", "draw_ui_elements");
  table.Add<VLM_PDFRasterizerUpdateBuffer>("PDFRasterizer.updateBuffer", "r");
  table.Add<VLM_PDFRasterizerSetAnnotationState>("PDFRasterizer.setAnnotationState", "r", "annot",
                                                 "new_view_state");
  table.Add<VLM_PDFRasterizerGetChunkRendererPath>("PDFRasterizer.getChunkRendererPath", "r", "page",
                                                   "file_path", "width", "height", "demult", "device_mtx",
                                                   "clip", "scrl_clp_regions", "cancel");
  table.Add<VLM_PDFRasterizerRasterizeAnnot>("PDFRasterizer.rasterizeAnnot", "r", "annot", "page",
                                             "device_mtx", "demult", "cancel");
}

}  // namespace velmora
