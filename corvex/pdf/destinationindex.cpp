/*
 * Finds the explicit destinations that lead to a page without searching the whole document each
 * time. An index attached to the document records them by page and holder, and Move searches only
 * the objects that are new to it or were reported through WillChange.
 */
#include "pdf/destinationindex.h"

#include <map>

#include "pdf/destination.h"
#include "sdf/document.h"
#include "sdf/walk.h"

namespace corvex {
namespace {

// Those that are the indirect object or direct parts of it.
std::vector<Obj> DestinationsIn(const Obj& holder) {
  std::vector<Obj> found;
  VisitContainers(holder, [&](const Obj& container) {
    // Other indirect objects are searched under their own number; entering them here would list
    // their arrays twice.
    if (container.IsIndirect() && container != holder) return false;
    if (container.IsArray() && container.At(0).IsIndirect() && Destination(container).IsValid())
      found.push_back(container);
    return true;
  });
  return found;
}

class DestinationIndex final : public Attachment {
 public:
  explicit DestinationIndex(Document& document) : m_document(document) {
    // Object 0 heads the list of free objects in a PDF file and holds no content.
    for (int number = 1; number < document.XRefSize(); ++number) m_unsearched.insert(number);
  }

  void WillChange(int number) override { m_unsearched.insert(number); }

  void Move(const Page& page, const std::function<void(const Obj&)>& move) {
    for (const int holder : std::exchange(m_unsearched, {})) Search(holder);
    for (const auto& [holder, arrays] : m_arrays[page.obj().number()]) std::ranges::for_each(arrays, move);
    // The moves may have reported their holders as changed. They alter only the numbers, not the
    // page, so the index still holds and these marks can go.
    m_unsearched.clear();
  }

 private:
  void Search(int holder) {
    // Removes what an earlier search of this holder found, so that arrays are neither listed twice
    // nor kept after they are gone.
    for (const int page : std::exchange(m_targets[holder], {})) m_arrays[page].erase(holder);
    for (const Obj& array : DestinationsIn(m_document.Object(holder))) {
      m_targets[holder].insert(array.At(0).number());
      m_arrays[array.At(0).number()][holder].push_back(array);
    }
  }

  Document& m_document;
  // All keys are object numbers: the pages that a holder leads to, and by page and holder the destinations.
  std::set<int> m_unsearched;
  std::map<int, std::set<int>> m_targets;
  std::map<int, std::map<int, std::vector<Obj>>> m_arrays;
};

}  // namespace

void MoveDestinationsTo(const Page& page, const std::function<void(const Obj&)>& move) {
  page.document().Attached<DestinationIndex>().Move(page, move);
}

}  // namespace corvex
