#include "corvex/geometrycollection.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterGeometryCollectionCommands(CommandTable& table) {
  table.Add<VLM_PDFDocGetGeometryCollectionForPage>("PDFDoc.getGeometryCollectionForPage", "in_pdfdoc",
                                                    "page_num");
  table.Add<VLM_PDFDocGetGeometryCollectionForPageWithOptions>(
      "PDFDoc.getGeometryCollectionForPageWithOptions", "in_pdfdoc", "page_num", "options");
  table.Add<VLM_GeometryCollectionDestroy>("GeometryCollection.destroy", "auto_dealloc_obj");
  table.Add<VLM_GeometryCollectionSnapToNearest>("GeometryCollection.snapToNearest", "self", "x", "y",
                                                 "mode");
  table.Add<VLM_GeometryCollectionSnapToNearestPixel>("GeometryCollection.snapToNearestPixel", "self", "x",
                                                      "y", "dpi", "mode");
}

}  // namespace velmora
