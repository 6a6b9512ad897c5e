#include "viewer/pageentries.h"

#include "common/exception.h"
#include "corvex/page.h"
#include "corvex/pagetree.h"

namespace velmora {
namespace {

using namespace Common;

std::string PageId(const VLM_PageInfo& info) {
  return std::to_string(info.object_number) + '-' + std::to_string(info.generation);
}

template <class Describe>
WorkerDictionary ByPageNumber(VLM_PDFDoc doc, Describe describe) {
  WorkerDictionary pages;
  for (uint32_t number = 1; const VLM_Page page = Get(VLM_PDFDocGetPage, doc, number); ++number)
    pages.set(std::to_string(number), describe(page));
  return pages;
}

}  // namespace

VLM_Point Transformed(VLM_Point point, const VLM_Matrix2D& matrix) {
  const auto& [a, b, c, d, h, v] = matrix;
  return {a * point.x + c * point.y + h, b * point.x + d * point.y + v};
}

WorkerDictionary PageEntry(VLM_Page page) {
  const VLM_PageInfo info = Get(VLM_PageGetPageInfo, page);
  WorkerArray matrix;
  const auto& [a, b, c, d, h, v] = info.matrix;
  // Adding 0 turns -0, which JavaScript tells apart, into 0.
  for (const double member : {a, b, c, d, h, v}) matrix.push_back(member + 0.0);
  return {{"width", info.width},
          {"height", info.height},
          {"matrix", matrix},
          {"rotation", info.rotation},
          {"id", PageId(info)}};
}

VLM_Page PageOfIndex(const CommandContext& request) {
  const int32_t index = request.data.get("pageIndex").as_int();
  return index < 0 ? nullptr : Get(VLM_PDFDocGetPage, request.document().doc(), index + 1u);
}

WorkerDictionary PageDimensions(VLM_PDFDoc doc) {
  return ByPageNumber(doc, PageEntry);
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
  const auto ids =
      ByPageNumber(document.doc(), [](VLM_Page page) { return PageId(Get(VLM_PageGetPageInfo, page)); });
  instance.SendEvent(WorkerDictionary{{"pageNumToId", ids}}, "pagesRenamed", document.id());
}

}  // namespace velmora
