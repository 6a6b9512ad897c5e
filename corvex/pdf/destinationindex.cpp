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
    for (int number = 1; number < document.XRefSize(); ++number) m_unsearched.insert(number);
  }

  void WillChange(int number) override { m_unsearched.insert(number); }

  std::vector<Obj> To(const Page& page) {
    for (const int number : std::exchange(m_unsearched, {})) {
      for (const Obj& array : DestinationsIn(m_document.Object(number)))
        m_holders[array.At(0).number()].insert(number);
    }
    std::vector<Obj> found;
    for (const int number : m_holders[page.obj().number()]) {
      for (const Obj& array : DestinationsIn(m_document.Object(number))) {
        if (array.At(0) == page.obj()) found.push_back(array);
      }
    }
    return found;
  }

 private:
  Document& m_document;
  std::set<int> m_unsearched;
  // By the object number of a page, the objects that hold or once held a destination to it.
  std::map<int, std::set<int>> m_holders;
};

}  // namespace

std::vector<Obj> DestinationsTo(const Page& page) {
  return page.document().Attached<DestinationIndex>().To(page);
}

}  // namespace corvex
