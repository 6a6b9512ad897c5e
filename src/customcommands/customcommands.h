#pragma once

#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterCustomCommands(CommandTable& table);

}  // namespace velmora
