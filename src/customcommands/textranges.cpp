/*
 * Gets highlights for a client's text ranges by flattening them into the one integer list that the
 * library call takes.
 */
#include "corvex/text.h"
#include "sharedcommands/commandtable.h"

namespace velmora {
namespace {

VLM_Highlights HighlightRanges(VLM_TextExtractor te, const WorkerArray& ranges) {
  std::vector<int32_t> numbers;
  for (const WorkerVar& element : ranges) {
    const WorkerDictionary range(element);
    // Ranges of index 5, length 3 and index 10, length 2 become 5, 3, 10, 2, so the count passed
    // is 4.
    numbers.insert(numbers.end(), {range.get("index").as_int(), range.get("length").as_int()});
  }
  return Common::Get(VLM_TextExtractorGetHighlights, te, VLM_IntList{numbers.data(), numbers.size()});
}

}  // namespace

void RegisterTextRangeCommands(CommandTable& table) {
  table.Add<HighlightRanges>("TextExtractor.getHighlights", "te", "char_ranges");
}

}  // namespace velmora
