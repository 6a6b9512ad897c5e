// The tree of layers that a viewer lists, and sends back with its choices.
#include "viewer/layertree.h"

#include <set>

#include "common/codec.h"
#include "viewer/viewer.h"

namespace velmora {
namespace {

using namespace Common;

VLM_OCGConfig DefaultConfig(VLM_PDFDoc doc) {
  return Get(VLM_PDFDocHasOC, doc) ? Get(VLM_PDFDocGetOCGConfig, doc) : nullptr;
}

LayerContextHolder DefaultContext(VLM_PDFDoc doc) {
  const VLM_OCGConfig config = DefaultConfig(doc);
  return LayerContextHolder(config ? Get(VLM_OCGContextCreateFromConfig, config) : nullptr);
}

void ApplyLayerStates(const WorkerVar& tree, VLM_OCGContext context) {
  if (!tree.is_array()) return;
  for (const WorkerVar& element : WorkerArray(tree)) {
    if (!element.is_dictionary()) continue;
    const WorkerDictionary node(element);
    if (node.get("obj").is_string() && node.get("visible").is_bool()) {
      const VLM_OCG layer = Get(VLM_OCGCreateFromObj, Decode<VLM_Obj>(node.get("obj")));
      Check(VLM_OCGContextSetState(context, layer, node.get("visible").as_bool()));
    }
    ApplyLayerStates(node.get("children"), context);
  }
}

void ExtractLayersContext(const CommandContext& request) {
  const auto document = request.instance.documents().GetDocReference(request.data.get("docId"));
  const WorkerVar& layers = request.data.get("layers");
  auto context =
      layers.is_array() ? CreateLayerContext(document->doc(), layers) : DefaultContext(document->doc());
  request.Reply(Encode(context.release()));
}

}  // namespace

LayerContextHolder CreateLayerContext(VLM_PDFDoc doc, const WorkerVar& layers) {
  if (!layers.is_array() || WorkerArray(layers).size() == 0) return {};
  LayerContextHolder context = DefaultContext(doc);
  if (context) ApplyLayerStates(layers, context);
  return context;
}

void RegisterLayerTreeCommands(PagewrightInstance& instance) {
  instance.AddCommand("ExtractCorvexLayersContext", ExtractLayersContext);
}

}  // namespace velmora
