#include "viewer/pageentries.h"

#include <array>
#include <unordered_set>
#include <utility>

#include "common/exception.h"
#include "common/holders.h"
#include "corvex/page.h"
#include "corvex/pagetree.h"
#include "workervar/json.h"

namespace velmora {
namespace {

using namespace Common;

std::string PageId(const VLM_PageInfo& info) {
  return std::to_string(info.object_number) + '-' + std::to_string(info.generation);
}

// Adding 0 turns -0, which JavaScript tells apart, into 0.
std::array<double, 6> MatrixOf(const VLM_PageInfo& info) {
  const auto& [a, b, c, d, h, v] = info.matrix;
  return {a + 0.0, b + 0.0, c + 0.0, d + 0.0, h + 0.0, v + 0.0};
}

WorkerDictionary EntryOf(const VLM_PageInfo& info) {
  WorkerArray matrix;
  matrix.reserve(6);
  for (const double member : MatrixOf(info)) matrix.push_back(member);
  return {{"width", info.width},
          {"height", info.height},
          {"matrix", matrix},
          {"rotation", info.rotation},
          {"id", PageId(info)}};
}

// The same as EntryOf. A page whose content has changed in place says so, and that its annotations have not.
// Its numbers are finite: they come of boxes of single-precision reals.
void AppendEntry(const VLM_PageInfo& info, bool redrawn, std::string& json) {
  json += R"({"width":)";
  AppendJsonNumber(info.width, json);
  json += R"(,"height":)";
  AppendJsonNumber(info.height, json);
  json += R"(,"matrix":)";
  for (char separator = '['; const double member : MatrixOf(info)) {
    json += std::exchange(separator, ',');
    AppendJsonNumber(member, json);
  }
  json += R"(],"rotation":)";
  AppendJsonNumber(info.rotation, json);
  json += R"(,"id":)";
  AppendJsonString(PageId(info), json);
  if (redrawn) json += R"(,"contentChanged":true,"annotationsUnchanged":true)";
  json += '}';
}

// Every page, read in one walk of the tree, under its number, as `append` writes it. A long document has
// thousands, which are written as JSON at once rather than made values first.
template <class Append>
WorkerJson ByPageNumber(VLM_PDFDoc doc, Append append) {
  const VLM_PageInfoList infos = Get(VLM_PDFDocGetPageInfos, doc, 1u, UINT32_MAX);
  const VectorHolder owner(infos.owner);
  std::string json = "{";
  for (size_t i = 0; i < infos.count; ++i) {
    if (i > 0) json += ',';
    const auto number = static_cast<int32_t>(i + 1);
    json += '"' + std::to_string(number) + "\":";
    append(infos.items[i], number, json);
  }
  return WorkerJson(json + '}');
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

WorkerJson PageDimensions(VLM_PDFDoc doc, const std::vector<int32_t>& redrawn) {
  const std::unordered_set<int32_t> changed(redrawn.begin(), redrawn.end());
  return ByPageNumber(doc, [&](const VLM_PageInfo& info, int32_t number, std::string& json) {
    AppendEntry(info, changed.contains(number), json);
  });
}

void ReplyPagesUpdated(const CommandContext& request, const std::vector<int32_t>& redrawn) {
  const WorkerDictionary data{{"pageDimensions", PageDimensions(request.document().doc(), redrawn)}};
  request.instance.SendEvent(data, "pagesUpdated", request.document().id());
  request.Reply(data);
}

void SendPagesRenamed(PagewrightInstance& instance, const DocHolder& document) {
  const WorkerJson ids = ByPageNumber(
      document.doc(),
      [](const VLM_PageInfo& info, int32_t, std::string& json) { AppendJsonString(PageId(info), json); });
  instance.SendEvent(WorkerDictionary{{"pageNumToId", ids}}, "pagesRenamed", document.id());
}

}  // namespace velmora
