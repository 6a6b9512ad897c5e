#include "customcommands/customcommands.h"

namespace velmora {

// Each stands in the file of its name.
using Group = void(CommandTable&);
Group RegisterCertificatePathCommands;
Group RegisterFilterIOCommands;
Group RegisterIterationCommands;
Group RegisterPasswordCommands;
Group RegisterPathDataCommands;
Group RegisterPixelCommands;
Group RegisterRedactionCommands;
Group RegisterPdfaCreatorCommands;
Group RegisterQuireCommands;
Group RegisterTextRangeCommands;

void RegisterCustomCommands(CommandTable& table) {
  RegisterCertificatePathCommands(table);
  RegisterFilterIOCommands(table);
  RegisterIterationCommands(table);
  RegisterPasswordCommands(table);
  RegisterPathDataCommands(table);
  RegisterPixelCommands(table);
  RegisterRedactionCommands(table);
  RegisterPdfaCreatorCommands(table);
  RegisterQuireCommands(table);
  RegisterTextRangeCommands(table);
}

}  // namespace velmora
