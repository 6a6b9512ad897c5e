// The objects at the top of a PDF document.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_PDFDocGetTrailer(VLM_PDFDoc doc, VLM_Obj* result);
VLM_Exception VLM_PDFDocGetRoot(VLM_PDFDoc doc, VLM_Obj* result);
// The document's own handle.
VLM_Exception VLM_PDFDocGetSDFDoc(VLM_PDFDoc doc, VLM_SDFDoc* result);

VLM_END_DECLS
