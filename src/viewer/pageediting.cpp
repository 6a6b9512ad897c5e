// Inserting, moving, turning, cropping, removing and extracting pages.
#include <algorithm>
#include <ranges>
#include <set>

#include "common/codec.h"
#include "corvex/page.h"
#include "corvex/pageset.h"
#include "corvex/pagetree.h"
#include "viewer/annotationdata.h"
#include "viewer/opendocument.h"
#include "viewer/pageentries.h"
#include "viewer/saving.h"
#include "viewer/viewer.h"

namespace velmora {
namespace {

using namespace Common;
using PageSetHolder = Holder<VLM_PageSet, VLM_PageSetDestroy>;

constexpr int32_t kWithBookmarks = 1;

std::vector<int32_t> PageNumbers(const WorkerDictionary& data) {
  return Decoded<VLM_IntList>(data.get("pageArray")).items;
}

PageSetHolder PageSetOf(const WorkerDictionary& data) {
  PageSetHolder pages(Get(VLM_PageSetCreate));
  for (const int32_t number : PageNumbers(data)) Check(VLM_PageSetAddPage(pages, number));
  return pages;
}

// Anything below 1 is before the first page, and anything past the last is after it.
uint32_t Position(const WorkerVar& value) {
  // Compared as a double first, since larger numbers do not fit an int32_t. So -3 becomes 1, 5
  // stays 5, and 3000000000 becomes INT32_MAX.
  return value.as_double() >= INT32_MAX ? INT32_MAX : std::max(value.as_int(), 1);
}

void ReplyUnlessSkipped(const CommandContext& request, bool skip_event) {
  skip_event ? request.Reply() : ReplyPagesUpdated(request);
}

// Changes the listed pages for as long as their numbers rise.
void ChangePages(const CommandContext& request, const std::function<void(VLM_Page)>& change) {
  const VLM_PDFDoc doc = request.document().doc();
  std::vector<int32_t> changed;
  for (const int32_t number : PageNumbers(request.data)) {
    // The list 2, 5, 5, 7 changes pages 2 and 5 and then stops, so no page is turned or cropped
    // twice. A first number below 1 stops it at once, and so does a number without a page.
    const bool rises = number > (changed.empty() ? 0 : changed.back());
    const VLM_Page page = rises ? Get(VLM_PDFDocGetPage, doc, number) : nullptr;
    if (!page) break;
    change(page);
    // Recorded after the change, so that the reply names just the pages that were reached.
    changed.push_back(number);
  }
  ReplyPagesUpdated(request, changed);
}

void InsertBlankPages(const CommandContext& request) {
  const VLM_PDFDoc doc = request.document().doc();
  const WorkerArray positions(request.data.get("pageArray"));
  // Goes from the back so that rising positions refer to the pages as they were. With 2 and 4 on
  // pages A B C D, the blanks land before D and then before B; from the front, the second would
  // land before C.
  for (const WorkerVar& position : positions | std::views::reverse) {
    const IteratorHolder before(Get(VLM_PDFDocGetPageIterator, doc, Position(position)));
    const VLM_Rect box{0, 0, request.data.get("width").as_double(), request.data.get("height").as_double(),
                       nullptr};
    Check(VLM_PDFDocPageInsert(doc, before, Get(VLM_PDFDocPageCreate, doc, &box)));
  }
  ReplyPagesUpdated(request);
}

void InsertPages(const CommandContext& request) {
  const WorkerDictionary& data = request.data;
  // Read before the insertion, so that a value of the wrong type is refused while the document is
  // still unchanged.
  const bool skip_event = data.get("skipUpdateEvent").as_bool();
  // The page numbers refer to the source document, and destPos to the one that receives them.
  Check(VLM_PDFDocInsertPageSet(request.document().doc(), Position(data.get("destPos")),
                                request.source->doc(), PageSetOf(data),
                                data.get("insertBookmarks").as_bool()));
  ReplyUnlessSkipped(request, skip_event);
}

void MovePages(const CommandContext& request) {
  const VLM_PDFDoc doc = request.document().doc();
  Check(VLM_PDFDocMovePageSet(doc, Position(request.data.get("destPos")), doc, PageSetOf(request.data),
                              kWithBookmarks));
  ReplyPagesUpdated(request);
}

void RotatePages(const CommandContext& request) {
  ChangePages(request, [&](VLM_Page page) {
    // Adds to the rotation that the page already has, so pages that stood differently still differ
    // afterwards.
    Check(VLM_PageSetRotation(page,
                              Get(VLM_PageGetRotation, page) + request.data.get("rotation").as_int() % 4));
  });
}

void CropPages(const CommandContext& request) {
  ChangePages(request, [&](VLM_Page page) {
    // The margins name the edges as they are shown, and each quarter turn shows the next one clockwise.
    static constexpr const char* kMargins[] = {"leftMargin", "topMargin", "rightMargin", "botMargin"};
    const int turns = Get(VLM_PageGetRotation, page);
    // Edges count 0 left, 1 top, 2 right, 3 bottom on the unturned page. A page turned once shows
    // its left edge at the top, so margin(0) reads topMargin, and margin(3) reads leftMargin.
    const auto margin = [&](int edge) { return request.data.get(kMargins[(edge + turns) % 4]).as_double(); };
    // Starting from the current crop box means that a second crop cuts further into what the first
    // one left.
    const VLM_Rect old = Get(VLM_PageGetCropBox, page);
    // y grows upward, so the bottom margin raises y1 and the top margin lowers y2. A box of 0, 0,
    // 600, 800 on an unturned page with left 50 and top 20 becomes 50, 0, 600, 780.
    const VLM_Rect box{old.x1 + margin(0), old.y1 + margin(3), old.x2 - margin(2), old.y2 - margin(1),
                       nullptr};
    // Written as a negation so that NaN is refused too, and tested before either box of this page
    // is set.
    if (!(box.x1 < box.x2 && box.y1 < box.y2))
      throw std::invalid_argument("The margins leave nothing of the page");
    Check(VLM_PageSetMediaBox(page, &box));
    Check(VLM_PageSetCropBox(page, &box));
  });
}

void RemovePages(const CommandContext& request) {
  const VLM_PDFDoc doc = request.document().doc();
  const std::vector<int32_t> listed = PageNumbers(request.data);
  const bool skip_event = request.data.get("skipUpdateEvent").as_bool();
  // The set drops duplicates and runs from the highest number down, so a removal does not shift
  // the pages still to go. Removing 2 before 3 would take away the old page 4.
  for (const int32_t number : std::set<int32_t, std::greater<>>(listed.begin(), listed.end())) {
    // Unlike in ChangePages, a number without a page is skipped and the rest still go.
    if (number < 1 || !Get(VLM_PDFDocGetPage, doc, number)) continue;
    Check(VLM_PDFDocPageRemove(doc, IteratorHolder(Get(VLM_PDFDocGetPageIterator, doc, number))));
  }
  ReplyUnlessSkipped(request, skip_event);
}

void ExtractPages(const CommandContext& request) {
  const VLM_PDFDoc source = request.document().doc();
  request.data.get("skipUpdateEvent").as_bool();  // Only checked, since no event is sent either way.
  // Comes before the copy, so that the extracted pages carry what was merged.
  XFDFMerge(request, source, request.data.get("xfdfString"), request.data.get("apdocs"));
  // A temporary document that this function owns; it is destroyed on return, after SaveDocument is
  // done with it.
  const PDFDocHolder extract(Get(VLM_PDFDocCreate));
  Check(VLM_PDFDocInsertPageSet(extract, 0, source, PageSetOf(request.data), kWithBookmarks));
  SaveDocument(request, extract, {"watermarks"});
}

}  // namespace

void RegisterPageEditingCommands(PagewrightInstance& instance) {
  instance.AddDocWriteCommand("InsertBlankPages", InsertBlankPages);
  // InsertPages reads request.source, so it needs this kind of registration.
  instance.AddDocWriteFromSourceCommand("InsertPages", InsertPages);
  instance.AddDocWriteCommand("MovePages", MovePages);
  instance.AddDocWriteCommand("RotatePages", RotatePages);
  instance.AddDocWriteCommand("CropPages", CropPages);
  instance.AddDocWriteCommand("RemovePages", RemovePages);
  instance.AddDocWriteCommand("ExtractPages", ExtractPages);
}

}  // namespace velmora
