/*
 * Lays out chosen pages for paper and sends the result to a printer or a file, and answers the
 * calls about a virtual printer, which does not exist here. A job takes its printer and its mode
 * from its own arguments; the stored name and mode only serve their getters and setters.
 */
#include "base/files.h"
#include "base/settings.h"
#include "corvex/print.h"
#include "pdf/pageset.h"
#include "pdf/pagetree.h"
#include "render/printing.h"
#include "sdf/serve.h"

using namespace corvex;

static Setting<std::string> g_printerName;
static Setting<int> g_printerMode;

static std::vector<Page> ChosenPages(Document& document, const PageSet* chosen) {
  PageTree& tree = PagesOf(document);
  // No set means every page. Otherwise the pages come in the set's order, and a number that it
  // yields twice gives the page twice.
  if (!chosen) return tree.All();
  std::vector<Page> pages;
  for (const int number : chosen->Pages(tree.Count())) pages.push_back(tree.Get(number));
  return pages;
}

static bool Never(std::string_view) {
  return false;
}

VLM_Exception VLM_PrintStartPrintJob(VLM_PDFDoc doc, VLM_UString printer_name, VLM_UString job_name,
                                     VLM_UString output_file_name, VLM_PageSet pages, VLM_Obj printer_mode,
                                     const VLM_Bool* cancel) {
  // The flag is captured as a pointer and not as a value, so that a change made by the caller
  // during the job can still be seen.
  const auto print = [cancel](Document& document, const std::string& printer, const std::string& job,
                              const std::string& path, const PageSet* chosen, const Options& options) {
    const PrinterMode mode(options);
    const Bytes file = LayOutForPrinting(ChosenPages(document, chosen), mode, cancel);
    // Lives until the lambda ends. The document must not be touched from here on; what follows
    // needs only the finished bytes and the job's own values.
    const Call::Unlocked unlocked;
    // An output path takes the place of the printer: with one, nothing is sent to the printer.
    path.empty() ? SendToPrinter(file, printer, job, mode, cancel) : WriteFile(path, file);
  };
  return Serve(print, doc, printer_name, job_name, output_file_name, pages, printer_mode);
}

VLM_Exception VLM_ConvertRequiresPrinter(VLM_UString in_filename, VLM_Bool* result) {
  return Serve(result, Never, in_filename);
}

VLM_Exception VLM_ConvertPrinterInstall(VLM_UString) {
  // Installing fails, while uninstalling below has nothing to remove and only checks that the
  // library is running.
  return MakeException("There is no virtual printer for this system, and no conversion needs one");
}

VLM_Exception VLM_ConvertPrinterUninstall(void) {
  return Trap(RequireRunning);
}

VLM_Exception VLM_ConvertPrinterIsInstalled(VLM_UString in_printerName, VLM_Bool* result) {
  return Serve(result, Never, in_printerName);
}

VLM_Exception VLM_ConvertPrinterGetPrinterName(VLM_UString* result) {
  return Serve(result, [] { return g_printerName.Get(); });
}

VLM_Exception VLM_ConvertPrinterSetPrinterName(VLM_UString in_printerName) {
  return Serve([](const std::string& name) { g_printerName.Set(name); }, in_printerName);
}

VLM_Exception VLM_ConvertPrinterGetMode(int32_t* result) {
  return Serve(result, [] { return g_printerMode.Get(); });
}

VLM_Exception VLM_ConvertPrinterSetMode(int32_t print_mode) {
  return Serve([](int mode) { g_printerMode.Set(mode); }, print_mode);
}
