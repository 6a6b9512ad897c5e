#include "corvex/layoutelements.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterLayoutElementsCommands(CommandTable& table) {
  table.Add<VLM_PDFDocCreateFromLayoutEls>("pdfDocCreateFromLayoutEls", "buf");
}

}  // namespace velmora
