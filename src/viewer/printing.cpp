/*
 * Answers "PrintDoc" by turning the viewer's print options into the arguments of one library print
 * job. The printer's name, the job's name and the output file go as strings, the pages as a page
 * set, and the rest as a dictionary of printer settings. That dictionary lives in an object set
 * which PrintDoc holds until the job call has returned. Settings that the request leaves out are
 * not written to the dictionary.
 */
#include "common/holders.h"
#include "corvex/obj.h"
#include "corvex/objset.h"
#include "corvex/pageset.h"
#include "corvex/print.h"
#include "viewer/viewer.h"

namespace velmora {
namespace {

using namespace Common;
using ObjSetHolder = Holder<VLM_ObjSet, VLM_ObjSetDestroy>;
using PageSetHolder = Holder<VLM_PageSet, VLM_PageSetDestroy>;

// Each option with its key in the library's printer mode.
using OptionKey = std::pair<const char*, const char*>;
// These are read as booleans and those of kIntegers as integers, so a new option belongs in the
// table of its type.
constexpr OptionKey kFlags[] = {
    {"autoCenter", "AutoCenter"}, {"autoRotate", "AutoRotate"}, {"collate", "Collation"}};
constexpr OptionKey kIntegers[] = {{"copyCount", "CopyCount"},         {"dpi", "DPI"},
                                   {"duplexMode", "Duplexing"},        {"orientation", "Orientation"},
                                   {"contentTypes", "PrintContent"},   {"outputColor", "OutputColor"},
                                   {"outputQuality", "OutputQuality"}, {"paperSize", "PaperSize"},
                                   {"scaleType", "ScaleType"}};
constexpr int kCustomScale = -1;

// An absent option becomes an empty string, so the job call gets a string in each case.
UStringHolder TextOption(const WorkerDictionary& options, const char* name) {
  return MakeUString(options.has(name) ? options.get(name).as_string() : "");
}

// No list and an empty list both give an empty holder, rather than a set without pages.
PageSetHolder PagesToPrint(const WorkerDictionary& options) {
  if (!options.has("pagesToPrint")) return {};
  const WorkerArray numbers(options.get("pagesToPrint"));
  if (numbers.size() == 0) return {};
  PageSetHolder pages(Get(VLM_PageSetCreate));
  for (const WorkerVar& number : numbers) Check(VLM_PageSetAddPage(pages, number.as_int()));
  return pages;
}

// The dictionary belongs to `set` and must not be used after it is destroyed.
VLM_Obj PrinterMode(const WorkerDictionary& options, VLM_ObjSet set) {
  const VLM_Obj mode = Get(VLM_ObjSetCreateDict, set);
  for (const auto& [name, key] : kFlags) {
    if (options.has(name)) Get(VLM_ObjPutBool, mode, key, options.get(name).as_bool());
  }
  // Before the integers, since "scaleType" overrules it.
  if (options.has("scale")) {
    Get(VLM_ObjPutNumber, mode, "ScaleType", kCustomScale);
    Get(VLM_ObjPutNumber, mode, "ScaleValue", options.get("scale").as_double());
  }
  // With "scale" 0.5 and a "scaleType" as well, "ScaleType" is first -1 and is then replaced here,
  // while "ScaleValue" stays 0.5.
  for (const auto& [name, key] : kIntegers) {
    if (options.has(name)) Get(VLM_ObjPutNumber, mode, key, options.get(name).as_int());
  }
  return mode;
}

void PrintDoc(const CommandContext& request) {
  const WorkerDictionary options(request.data.get("printOptions"));
  // Without a document there is nothing to print, and the request still succeeds.
  if (!request.holder) return request.Reply("OK");
  const ObjSetHolder set(Get(VLM_ObjSetCreate));
  // The strings and the page set are temporaries that last until this whole statement ends, which
  // keeps them alive through the call.
  Check(VLM_PrintStartPrintJob(request.holder->doc(), TextOption(options, "printerName"),
                               TextOption(options, "jobName"), TextOption(options, "outputFileName"),
                               PagesToPrint(options), PrinterMode(options, set), request.cancel_flag()));
  request.Reply("OK");
}

}  // namespace

void RegisterPrintingCommands(PagewrightInstance& instance) {
  instance.AddDocReadCommand("PrintDoc", PrintDoc);
}

}  // namespace velmora
