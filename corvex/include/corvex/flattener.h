// Takes transparency out of pages. The codes are those of docs/editing.md.
#pragma once

#include "corvex/types.h"

// Takes transparency out of a whole document or a single page with the settings held by a handle.
// Create comes first, the setters adjust the handle before a Process call, and Destroy ends it.
// Each call reports failure through its VLM_Exception, so outputs travel through pointers.
VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_Flattener);

VLM_Exception VLM_FlattenerCreate(VLM_Flattener* result);
VLM_Exception VLM_FlattenerDestroy(VLM_Flattener flattener);
VLM_Exception VLM_FlattenerSetDPI(VLM_Flattener flattener, uint32_t dpi);
VLM_Exception VLM_FlattenerSetThreshold(VLM_Flattener flattener, int32_t threshold);
VLM_Exception VLM_FlattenerSetMaximumImagePixels(VLM_Flattener flattener, uint32_t max_pixels);
VLM_Exception VLM_FlattenerSetPreferJPG(VLM_Flattener flattener, VLM_Bool jpg);
VLM_Exception VLM_FlattenerSetJPGQuality(VLM_Flattener flattener, uint32_t quality);
VLM_Exception VLM_FlattenerSetPathHinting(VLM_Flattener flattener, VLM_Bool hinting);
VLM_Exception VLM_FlattenerProcess(VLM_Flattener flattener, VLM_PDFDoc doc, int32_t mode);
VLM_Exception VLM_FlattenerProcessPage(VLM_Flattener flattener, VLM_Page page, int32_t mode);

VLM_END_DECLS
