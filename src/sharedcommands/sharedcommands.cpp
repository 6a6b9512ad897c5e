#include "sharedcommands/sharedcommands.h"

namespace velmora {

// Each stands in the file of its name.
using Family = void(CommandTable&);
Family RegisterColorPtCommands;
Family RegisterDocumentCommands;
Family RegisterIteratorCommands;
Family RegisterMatrix2DCommands;

void RegisterSharedCommands(CommandTable& table) {
  RegisterColorPtCommands(table);
  RegisterDocumentCommands(table);
  RegisterIteratorCommands(table);
  RegisterMatrix2DCommands(table);
}

}  // namespace velmora
