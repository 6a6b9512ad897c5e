#include "sharedcommands/sharedcommands.h"

namespace velmora {

// Each stands in the file of its name.
using Family = void(CommandTable&);
Family RegisterActionCommands;
Family RegisterBookmarkCommands;
Family RegisterColorPtCommands;
Family RegisterDestinationCommands;
Family RegisterDocumentCommands;
Family RegisterFileSpecCommands;
Family RegisterFilterCommands;
Family RegisterHighlightsCommands;
Family RegisterIteratorCommands;
Family RegisterLayerCommands;
Family RegisterMatrix2DCommands;
Family RegisterPageCommands;
Family RegisterPageSetCommands;
Family RegisterPageTreeCommands;

void RegisterSharedCommands(CommandTable& table) {
  RegisterActionCommands(table);
  RegisterBookmarkCommands(table);
  RegisterColorPtCommands(table);
  RegisterDestinationCommands(table);
  RegisterDocumentCommands(table);
  RegisterFileSpecCommands(table);
  RegisterFilterCommands(table);
  RegisterHighlightsCommands(table);
  RegisterIteratorCommands(table);
  RegisterLayerCommands(table);
  RegisterMatrix2DCommands(table);
  RegisterPageCommands(table);
  RegisterPageSetCommands(table);
  RegisterPageTreeCommands(table);
}

}  // namespace velmora
