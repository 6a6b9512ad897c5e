#include "customcommands/customcommands.h"

namespace velmora {

// Each stands in the file of its name.
using Group = void(CommandTable&);
Group RegisterCertificatePathCommands;
Group RegisterFilterIOCommands;
Group RegisterIterationCommands;
Group RegisterPasswordCommands;
Group RegisterPathDataCommands;
Group RegisterPdfaCreatorCommands;
Group RegisterPixelCommands;
Group RegisterQuireCommands;
Group RegisterRedactionCommands;
Group RegisterTextRangeCommands;

void RegisterCustomCommands(CommandTable& table) {
  RegisterCertificatePathCommands(table);
  RegisterFilterIOCommands(table);
  RegisterIterationCommands(table);
  RegisterPasswordCommands(table);
  RegisterPathDataCommands(table);
  RegisterPdfaCreatorCommands(table);
  RegisterPixelCommands(table);
  RegisterQuireCommands(table);
  RegisterRedactionCommands(table);
  RegisterTextRangeCommands(table);
}

}  // namespace velmora
