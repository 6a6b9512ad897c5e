// Appearances in the forms that a viewer draws from.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

// `annotation_state` is 0 normal, 1 rollover or 2 down; `appearance_state` may be null.
typedef struct VLM_AppearanceReference {
  uint32_t objnum;
  uint16_t gennum;
  const char* appearance_state;
  int32_t annotation_state;
} VLM_AppearanceReference;
VLM_DECLARE_LIST(VLM_AppearanceReferenceList, VLM_AppearanceReference);

typedef struct VLM_AppearanceString {
  const char* data;
  double width, height;
  const char* id;
} VLM_AppearanceString;
VLM_DECLARE_LIST(VLM_AppearanceStringList, VLM_AppearanceString);

// The document may be null if there are no references.
VLM_Exception VLM_PDFDocAppearancesToQuireBuffer(VLM_PDFDoc doc, VLM_AppearanceReferenceList references,
                                                 VLM_AppearanceStringList strings, VLM_Bytes* result);
VLM_Exception VLM_ConvertPageToAnnotAppearance(VLM_PDFDoc doc, uint32_t objnum, int32_t annotation_state,
                                               const char* appearance_state, VLM_UString* result);

VLM_END_DECLS
