#include "corvex/optimizer.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

PAGEWRIGHT_RECORD(VLM_OptimizerImageSettings, m_max_pixels, m_compression_mode, m_downsample_mode, m_quality,
                  m_max_dpi, m_resample_dpi, m_force_recompression, m_force_changes);
PAGEWRIGHT_RECORD(VLM_OptimizerMonoImageSettings, m_max_pixels, m_compression_mode, m_downsample_mode,
                  m_max_dpi, m_resample_dpi, m_jbig2_threshold, m_force_recompression, m_force_changes);
PAGEWRIGHT_RECORD(VLM_OptimizerTextSettings, m_subset_fonts, m_embed_fonts);

void RegisterOptimizerCommands(CommandTable& table) {
  table.Add<VLM_OptimizerOptimize>("optimizerOptimize", "doc", "color_image_settings",
                                   "grayscale_image_settings", "mono_image_settings", "text_settings",
                                   "remove_custom");
  table.Add<VLM_PDFDocSaveViewerOptimized>("PDFDoc.saveViewerOptimized", "doc", "path", "opts");
  table.Add<VLM_PDFDocSaveViewerOptimizedBuffer>("PDFDoc.saveViewerOptimizedBuffer", "doc", "opts");
}

}  // namespace velmora
