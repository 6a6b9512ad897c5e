#include "viewer/pageentries.h"

#include "common/exception.h"
#include "common/holders.h"
#include "corvex/page.h"
#include "corvex/pagetree.h"

namespace velmora {
namespace {

using namespace Common;

std::string PageId(const VLM_PageInfo& info) {
  return std::to_string(info.object_number) + '-' + std::to_string(info.generation);
}

WorkerDictionary EntryOf(const VLM_PageInfo& info) {
  WorkerArray matrix;
  matrix.reserve(6);
  const auto& [a, b, c, d, h, v] = info.matrix;
  // Adding 0 turns -0, which JavaScript tells apart, into 0.
  for (const double member : {a, b, c, d, h, v}) matrix.push_back(member + 0.0);
  return {{"width", info.width},
          {"height", info.height},
          {"matrix", matrix},
          {"rotation", info.rotation},
          {"id", PageId(info)}};
}

// Every page, read in one walk of the tree.
template <class Describe>
WorkerDictionary ByPageNumber(VLM_PDFDoc doc, Describe describe) {
  const VLM_PageInfoList infos = Get(VLM_PDFDocGetPageInfos, doc, 1u, UINT32_MAX);
  const VectorHolder owner(infos.owner);
  WorkerDictionary pages;
  pages.reserve(infos.count);
  for (size_t i = 0; i < infos.count; ++i) pages.set(std::to_string(i + 1), describe(infos.items[i]));
  return pages;
}

}  // namespace

VLM_Point Transformed(VLM_Point point, const VLM_Matrix2D& matrix) {
  const auto& [a, b, c, d, h, v] = matrix;
  return {a * point.x + c * point.y + h, b * point.x + d * point.y + v};
}

WorkerDictionary PageEntry(VLM_Page page) {
  return EntryOf(Get(VLM_PageGetPageInfo, page));
}

VLM_Page PageOfIndex(const CommandContext& request) {
  const int32_t index = request.data.get("pageIndex").as_int();
  return index < 0 ? nullptr : Get(VLM_PDFDocGetPage, request.document().doc(), index + 1u);
}

WorkerDictionary PageDimensions(VLM_PDFDoc doc) {
  return ByPageNumber(doc, EntryOf);
}

void ReplyPagesUpdated(const CommandContext& request, const std::vector<int32_t>& redrawn) {
  const WorkerDictionary pages = PageDimensions(request.document().doc());
  for (const int32_t number : redrawn) {
    const WorkerVar& found = pages.get(std::to_string(number));
    if (found.is_undefined()) continue;
    WorkerDictionary entry(found);
    entry.set("contentChanged", true);
    entry.set("annotationsUnchanged", true);
  }
  const WorkerDictionary data{{"pageDimensions", pages}};
  request.instance.SendEvent(data, "pagesUpdated", request.document().id());
  request.Reply(data);
}

void SendPagesRenamed(PagewrightInstance& instance, const DocHolder& document) {
  const auto ids = ByPageNumber(document.doc(), [](const VLM_PageInfo& info) { return PageId(info); });
  instance.SendEvent(WorkerDictionary{{"pageNumToId", ids}}, "pagesRenamed", document.id());
}

}  // namespace velmora
