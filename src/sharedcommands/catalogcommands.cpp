#include "corvex/catalog.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterCatalogCommands(CommandTable& table) {
  table.Add<VLM_PDFDocGetTrailer>("PDFDoc.getTrailer", "doc");
  table.Add<VLM_PDFDocGetRoot>("PDFDoc.getRoot", "doc");
  table.Add<VLM_PDFDocGetSDFDoc>("PDFDoc.getSDFDoc", "doc");
}

}  // namespace velmora
