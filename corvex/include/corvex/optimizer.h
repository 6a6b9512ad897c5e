// Making files smaller and quicker to show; docs/optimizing.md has the codes.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

typedef struct VLM_OptimizerImageSettings {
  size_t m_max_pixels;
  int32_t m_compression_mode, m_downsample_mode;
  uint32_t m_quality;
  double m_max_dpi, m_resample_dpi;
  VLM_Bool m_force_recompression, m_force_changes;
} VLM_OptimizerImageSettings;

typedef struct VLM_OptimizerMonoImageSettings {
  size_t m_max_pixels;
  int32_t m_compression_mode, m_downsample_mode;
  double m_max_dpi, m_resample_dpi;
  double m_jbig2_threshold;  // Without effect, as there is no JBIG2 encoder.
  VLM_Bool m_force_recompression, m_force_changes;
} VLM_OptimizerMonoImageSettings;

typedef struct VLM_OptimizerTextSettings {
  VLM_Bool m_subset_fonts, m_embed_fonts;
} VLM_OptimizerTextSettings;

VLM_Exception VLM_OptimizerOptimize(VLM_PDFDoc doc, const VLM_OptimizerImageSettings* color,
                                    const VLM_OptimizerImageSettings* gray,
                                    const VLM_OptimizerMonoImageSettings* mono,
                                    const VLM_OptimizerTextSettings* text, VLM_Bool remove_custom);

VLM_Exception VLM_PDFDocSaveViewerOptimized(VLM_PDFDoc doc, VLM_UString path, VLM_Obj opts);
VLM_Exception VLM_PDFDocSaveViewerOptimizedBuffer(VLM_PDFDoc doc, VLM_Obj opts, VLM_Bytes* result);

VLM_END_DECLS
