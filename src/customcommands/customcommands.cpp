#include "customcommands/customcommands.h"

namespace velmora {

// Each stands in the file of its name.
using Group = void(CommandTable&);
Group RegisterCertificatePathCommands;
Group RegisterFilterIOCommands;
Group RegisterIterationCommands;
Group RegisterPasswordCommands;
Group RegisterTextRangeCommands;
Group RegisterPathDataCommands;

void RegisterCustomCommands(CommandTable& table) {
  RegisterCertificatePathCommands(table);
  RegisterFilterIOCommands(table);
  RegisterIterationCommands(table);
  RegisterPasswordCommands(table);
  RegisterTextRangeCommands(table);
  RegisterPathDataCommands(table);
}

}  // namespace velmora
