// The text layer of a page.
#include "common/codec.h"
#include "corvex/document.h"
#include "corvex/page.h"
#include "corvex/pagetree.h"
#include "corvex/text.h"
#include "viewer/layertree.h"
#include "viewer/pageentries.h"
#include "viewer/viewer.h"

namespace velmora {
namespace {

using namespace Common;

constexpr int32_t kDefaultProcessingFlags = 1;

// Missing options are read as an empty dictionary, which leads to the default. A given 0 is kept,
// since the test is for the key and not for the value.
int32_t ProcessingFlags(const WorkerDictionary& data) {
  const WorkerDictionary options =
      data.has("options") ? WorkerDictionary(data.get("options")) : WorkerDictionary();
  return options.has("processingFlags") ? options.get("processingFlags").as_int() : kDefaultProcessingFlags;
}

void LoadText(const CommandContext& request) {
  const VLM_PDFDoc doc = request.document().doc();
  const int32_t flags = ProcessingFlags(request.data);
  const VLM_Page page = PageOfIndex(request);
  // PageOfIndex gives null for a negative index or a page that is not there. This comes before the
  // XFA test, so a bad index is refused in such a document too.
  if (!page) throw Exception("page.IsValid", "Can't extract text data");
  // An XFA document gets an empty text layer under the same four keys as the full reply.
  if (Get(VLM_PDFDocIsXFA, doc)) {
    return request.Reply(WorkerDictionary{
        {"str", ""}, {"quads", WorkerArray()}, {"offsets", WorkerArray()}, {"struct", WorkerArray()}});
  }

  const Holder<VLM_TextExtractor, VLM_TextExtractorDestroy> extractor(Get(VLM_TextExtractorCreate));
  Check(VLM_TextExtractorSetOCGContext(extractor, CreateLayerContext(doc, request.data.get("layers"))));
  // Layers and cancel flag are set before Begin, which reads the page. A cancelled Begin need not
  // fail, so the flag is tested again after it.
  Check(VLM_TextExtractorSetCancelFlag(extractor, request.cancel_flag()));
  Check(VLM_TextExtractorBegin(extractor, page, nullptr, flags));
  // The text would be incomplete.
  if (request.IsCancelled()) return request.AnswerCancelled();

  VLM_UString text = nullptr;
  // One call gives the offsets and fills `text`, so it has to run before the reply encodes `text`.
  const WorkerVar offsets = Encode(Get(VLM_TextExtractorGetAsTextWithOffsets, extractor, &text));
  // Quads and structure get the same matrix, so their coordinates agree.
  const VLM_Matrix2D matrix = Get(VLM_PageGetPageInfo, page).matrix;
  request.Reply(
      WorkerDictionary{{"str", Encode(text)},
                       {"quads", Encode(Get(VLM_TextExtractorGetQuads, extractor, &matrix))},
                       {"offsets", offsets},
                       {"struct", Encode(Get(VLM_TextExtractorCmptSemanticInfo, extractor, &matrix))}});
}

}  // namespace

void RegisterTextCommands(PagewrightInstance& instance) {
  instance.AddDocReadCommand("LoadText", LoadText);
}

}  // namespace velmora
