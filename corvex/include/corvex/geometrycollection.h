// Snaps points to the lines of a page. docs/content.md has the modes and the options.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_GeometryCollection);

VLM_Exception VLM_PDFDocGetGeometryCollectionForPage(VLM_PDFDoc in_pdfdoc, int32_t page_num,
                                                     VLM_GeometryCollection* result);
VLM_Exception VLM_PDFDocGetGeometryCollectionForPageWithOptions(VLM_PDFDoc in_pdfdoc, int32_t page_num,
                                                                VLM_OptionsText options,
                                                                VLM_GeometryCollection* result);
VLM_Exception VLM_GeometryCollectionDestroy(VLM_GeometryCollection g);
VLM_Exception VLM_GeometryCollectionSnapToNearest(VLM_GeometryCollection self, double x, double y,
                                                  uint32_t mode, VLM_Point* result);
// Passes over lines that are shorter than a pixel.
VLM_Exception VLM_GeometryCollectionSnapToNearestPixel(VLM_GeometryCollection self, double x, double y,
                                                       double dpi, uint32_t mode, VLM_Point* result);

VLM_END_DECLS
