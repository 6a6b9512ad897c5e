#include "corvex/element.h"
#include "sharedcommands/commandtable.h"

namespace velmora {
namespace {

WorkerVar BytesOf(VLM_Element e, VLM_Exception (*getter)(VLM_Element, VLM_Bytes*)) {
  VLM_Bytes bytes{};
  Common::Check(getter(e, &bytes));
  return Encode(bytes);
}

WorkerDictionary PathData(VLM_Element e) {
  WorkerDictionary data;
  data.set("operators", BytesOf(e, VLM_ElementGetPathTypes));
  data.set("points", BytesOf(e, VLM_ElementGetPathPoints));
  return data;
}

}  // namespace

void RegisterPathDataCommands(CommandTable& table) {
  table.Add<PathData>("Element.getPathData", "e")
      .Replies("PathData {operators: ArrayBuffer, points: ArrayBuffer}");
}

}  // namespace velmora
