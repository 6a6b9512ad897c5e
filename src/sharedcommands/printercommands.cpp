#include "corvex/print.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterPrinterCommands(CommandTable& table) {
  table.Add<VLM_ConvertRequiresPrinter>("convertRequiresPrinter", "in_filename");
  table.Add<VLM_ConvertPrinterInstall>("convertPrinterInstall", "in_printerName");
  table.Add<VLM_ConvertPrinterUninstall>("convertPrinterUninstall");
  table.Add<VLM_ConvertPrinterGetPrinterName>("convertPrinterGetPrinterName");
  table.Add<VLM_ConvertPrinterSetPrinterName>("convertPrinterSetPrinterName", "in_printerName");
  table.Add<VLM_ConvertPrinterIsInstalled>("convertPrinterIsInstalled", "in_printerName");
  table.Add<VLM_ConvertPrinterSetMode>("convertPrinterSetMode", "print_mode");
  table.Add<VLM_ConvertPrinterGetMode>("convertPrinterGetMode");
}

}  // namespace velmora
