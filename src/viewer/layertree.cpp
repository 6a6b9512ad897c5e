// The tree of layers that a viewer lists, and sends back with its choices.
#include "viewer/layertree.h"

#include <set>

#include "common/codec.h"
#include "corvex/obj.h"
#include "viewer/viewer.h"

namespace velmora {
namespace {

using namespace Common;

// Reads a configuration's /Order (ISO 32000-1, table 101).
class LayerTreeBuilder {
 public:
  explicit LayerTreeBuilder(VLM_OCGConfig config) : m_config(config) {}

  // {"children"}, and "name" if the array starts with a label.
  WorkerDictionary Level(VLM_Obj order) {
    // This counts on copies of a WorkerArray sharing one array: nodes pushed later also show up in
    // `level`, and AddNested extends a finished node the same way.
    WorkerArray nodes;
    WorkerDictionary level{{"children", nodes}};
    // The insert stands last, so an array refused for its depth leaves no entry in m_open. It
    // fails for an array that is already being read, and that branch then ends with no children.
    if (!order || !Get(VLM_ObjIsArray, order) || m_open.size() >= kMaxDepth || !m_open.insert(order).second)
      return level;
    for (size_t i = 0, count = Get(VLM_ObjSize, order); i < count; ++i) {
      if (++m_visits > kMaxVisits) throw std::length_error("The document lists too many layers");
      const VLM_Obj item = Get(VLM_ObjGetAt, order, i);
      if (Get(VLM_ObjIsArray, item)) {
        if (Get(VLM_ObjSize, item) > 0) AddNested(nodes, Level(item));
      } else if (i == 0 && Get(VLM_ObjIsString, item)) {
        level.set("name", OwnedUString(Get(VLM_ObjGetAsPDFText, item)));
      } else {
        AddLayer(nodes, item);
      }
    }
    // Removed again so that the same array may appear in another branch; only one inside itself is
    // refused.
    m_open.erase(order);
    return level;
  }

 private:
  // Arrays may hold themselves, or each other many times over.
  static constexpr size_t kMaxDepth = 32, kMaxVisits = 200'000;

  // An array without a label holds the children of the node before it.
  static void AddNested(WorkerArray& nodes, const WorkerDictionary& nested) {
    // For [A [B C] [(Label) D]], B and C become children of A, while "Label" becomes a node of its
    // own that holds D. Without a node before it, an unlabelled array becomes a node without a
    // name.
    if (nested.has("name") || nodes.size() == 0) return nodes.push_back(nested);
    WorkerArray children(WorkerDictionary(nodes.get(nodes.size() - 1)).get("children"));
    for (const WorkerVar& child : WorkerArray(nested.get("children"))) children.push_back(child);
  }

  void AddLayer(WorkerArray& nodes, VLM_Obj item) const {
    const VLM_OCG layer = Get(VLM_OCGCreateFromObj, item);
    // An item that is no valid layer is left out, without failing the rest of the tree.
    if (!Get(VLM_OCGIsValid, layer)) return;
    // ApplyLayerStates reads "obj" and "visible" when the client sends the tree back, so these
    // keys and their types must match there.
    WorkerDictionary node{{"name", OwnedUString(Get(VLM_OCGGetName, layer))},
                          {"obj", Encode(item)},
                          {"visible", Get(VLM_OCGGetInitialState, layer, m_config)},
                          {"children", WorkerArray()}};
    if (Get(VLM_OCGIsLocked, layer, m_config)) node.set("locked", true);
    nodes.push_back(node);
  }

  VLM_OCGConfig m_config;
  // The arrays on the path from the root to the current one, so its size is the depth.
  std::set<VLM_Obj> m_open;
  // Counts items over the whole walk, because the depth alone sets no useful bound: arrays that
  // each list the next one twice would mean billions of visits within 32 levels.
  size_t m_visits = 0;
};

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
    // A label node has no "obj", so it changes nothing itself but still leads to its children.
    // Layers that the tree does not mention keep their default state.
    if (node.get("obj").is_string() && node.get("visible").is_bool()) {
      const VLM_OCG layer = Get(VLM_OCGCreateFromObj, Decode<VLM_Obj>(node.get("obj")));
      Check(VLM_OCGContextSetState(context, layer, node.get("visible").as_bool()));
    }
    ApplyLayerStates(node.get("children"), context);
  }
}

void GetLayers(const CommandContext& request) {
  const VLM_OCGConfig config = DefaultConfig(request.document().doc());
  const VLM_Obj order = config ? Get(VLM_OCGConfigGetOrder, config) : nullptr;
  // Without layers the order is null and the reply is an empty array. A label on the outermost
  // array is dropped, since only its children are sent.
  request.Reply(LayerTreeBuilder(config).Level(order).get("children"));
}

void ExtractLayersContext(const CommandContext& request) {
  const auto document = request.instance.documents().GetDocReference(request.data.get("docId"));
  const WorkerVar& layers = request.data.get("layers");
  // If "layers" is no array, the client gets the default states; an empty array gives a null
  // context instead.
  auto context =
      layers.is_array() ? CreateLayerContext(document->doc(), layers) : DefaultContext(document->doc());
  // Released because the client owns the context from here on.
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
  instance.AddDocReadCommand("GetLayers", GetLayers);
  instance.AddCommand("ExtractCorvexLayersContext", ExtractLayersContext);
}

}  // namespace velmora
