#pragma once

#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterSharedCommands(CommandTable& table);

}  // namespace velmora
