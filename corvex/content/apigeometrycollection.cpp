#include <cmath>

#include "content/snapping.h"
#include "corvex/geometrycollection.h"
#include "pdf/pagetree.h"
#include "sdf/options.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

GeometryCollection Collect(Document& document, int number, const Options& options) {
  return {PagesOf(document).Get(number), options["IncludeHiddenLayers"].Bool()};
}

// At a resolution, lines shorter than a pixel count only where there are no others, and the point is that of
// the nearest pixel corner; 0 stands for none.
Point Snap(const GeometryCollection& geometry, Point point, double dpi, SnapMode mode) {
  Require(dpi >= 0 && std::isfinite(dpi), "The resolution must be a finite number, and not negative");
  if (dpi == 0) return geometry.Snap(point, mode);
  return geometry.OnPixelGrid(geometry.Snap(point, mode, 72 / dpi), dpi);
}

}  // namespace

VLM_Exception VLM_PDFDocGetGeometryCollectionForPage(VLM_PDFDoc in_pdfdoc, int32_t page_num,
                                                     VLM_GeometryCollection* result) {
  return VLM_PDFDocGetGeometryCollectionForPageWithOptions(in_pdfdoc, page_num, {""}, result);
}

VLM_Exception VLM_PDFDocGetGeometryCollectionForPageWithOptions(VLM_PDFDoc in_pdfdoc, int32_t page_num,
                                                                VLM_OptionsText options,
                                                                VLM_GeometryCollection* result) {
  return Serve(result, Collect, in_pdfdoc, page_num, options);
}

VLM_Exception VLM_GeometryCollectionDestroy(VLM_GeometryCollection g) {
  return ServeDestroy<GeometryCollection>(g);
}

VLM_Exception VLM_GeometryCollectionSnapToNearest(VLM_GeometryCollection self, double x, double y,
                                                  uint32_t mode, VLM_Point* result) {
  return VLM_GeometryCollectionSnapToNearestPixel(self, x, y, 0, mode, result);
}

VLM_Exception VLM_GeometryCollectionSnapToNearestPixel(VLM_GeometryCollection self, double x, double y,
                                                       double dpi, uint32_t mode, VLM_Point* result) {
  return Serve(result, Snap, self, VLM_Point{x, y}, dpi, mode);
}
