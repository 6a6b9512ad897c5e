// What a viewer shows beside the pages: the outline, and the document's information.
#include <set>

#include "common/codec.h"
#include "corvex/action.h"
#include "corvex/bookmark.h"
#include "corvex/destination.h"
#include "corvex/docinfo.h"
#include "corvex/document.h"
#include "corvex/download.h"
#include "corvex/matrix.h"
#include "corvex/obj.h"
#include "corvex/page.h"
#include "viewer/pageentries.h"
#include "viewer/viewer.h"

namespace velmora {
namespace {

using namespace Common;

constexpr int32_t kGoToAction = 0, kUriAction = 5;
// Bounds the recursion through the outline. Depths 0 to 63 are read, and an entry at depth 63 gets
// an empty "children".
constexpr int kMaxDepth = 64;

// For each fit type, where its array has the left and the top (ISO 32000-1, table 151); 0 for nowhere.
constexpr std::pair<size_t, size_t> kCoordinates[] = {{2, 3}, {0, 0}, {0, 2}, {2, 0},
                                                      {2, 5}, {0, 0}, {0, 2}, {2, 0}};

// Element 0 of a destination's array is its page, which frees index 0 to mean "no such
// coordinate". An array that is too short or an element that is not a number also gives nothing:
// in [page /XYZ null 700 null] the left is absent and the top is 700.
std::optional<double> Coordinate(VLM_Obj destination, size_t index) {
  if (index == 0 || index >= Get(VLM_ObjSize, destination)) return std::nullopt;
  const VLM_Obj element = Get(VLM_ObjGetAt, destination, index);
  return Get(VLM_ObjIsNumber, element) ? std::optional(Get(VLM_ObjGetNumber, element)) : std::nullopt;
}

// In the page as it is shown, with 0 for what the destination does not say.
VLM_Point Offsets(VLM_Destination destination, VLM_Page page) {
  int32_t fit = -1;
  // Called without Get, so that a failure gives zero offsets instead of losing the whole entry.
  // The range test guards the table lookup that follows.
  if (VLM_DestinationGetFitType(destination, &fit) || fit < 0 || fit >= std::ssize(kCoordinates)) return {};
  const VLM_Obj array = Get(VLM_DestinationGetExplicitDestObj, destination);
  const auto left = Coordinate(array, kCoordinates[fit].first),
             top = Coordinate(array, kCoordinates[fit].second);
  const VLM_Matrix2D shown = Get(VLM_PageGetPageInfo, page).matrix;
  // The page's own coordinates of the point shown at 0, 0. They stand in for a missing left or
  // top, since the matrix needs both. With the matrix 1, 0, 0, -1, 0, 792 the corner is 0, 792,
  // and a top of 700 comes out as a vertical offset of 92.
  const VLM_Point corner = Transformed({0, 0}, Get(VLM_Matrix2DInverse, &shown));
  const VLM_Point point = Transformed({left.value_or(corner.x), top.value_or(corner.y)}, shown);
  return {left ? point.x : 0, top ? point.y : 0};
}

void AddDestination(WorkerDictionary& entry, VLM_Destination destination) {
  const VLM_Page page =
      Get(VLM_DestinationIsValid, destination) ? Get(VLM_DestinationGetPage, destination) : nullptr;
  // An invalid destination or page ends as number 0, and the entry then gets none of the three
  // keys below.
  const int32_t number = Get(VLM_PageIsValid, page) ? Get(VLM_PageGetIndex, page) : 0;
  if (number < 1) return;
  const VLM_Point offsets = Offsets(destination, page);
  entry.set("pageNumber", number);
  entry.set("verticalOffset", offsets.y);
  entry.set("horizontalOffset", offsets.x);
}

// An entry gets its action's XFDF whatever the type. Page and offsets are added for a go-to action
// and "url" for a URI action, so no entry has both.
void AddAction(WorkerDictionary& entry, VLM_Action action) {
  if (!Get(VLM_ActionIsValid, action)) return;
  const int32_t type = Get(VLM_ActionGetType, action);
  entry.set("xfdfActions", OwnedUString(Get(VLM_ActionGetXFDF, action)));
  if (type == kGoToAction) AddDestination(entry, Get(VLM_ActionGetDest, action));
  if (const VLM_Obj uri =
          type == kUriAction ? Get(VLM_ObjFindObj, Get(VLM_ActionGetSDFObj, action), "URI") : nullptr)
    entry.set("url", OwnedUString(Get(VLM_ObjGetAsPDFText, uri)));
}

// Siblings are read by the loop in Level and children by recursion through Entry. `m_seen` is
// shared by all levels, so a reader serves for one pass over one outline.
class OutlineReader {
 public:
  // The bookmark and those after it. One that is damaged is left out, with all beneath it.
  WorkerArray Level(VLM_Bookmark bookmark, int depth = 0) {
    WorkerArray entries;
    // The handle is recorded before the entry is read, so a child that points back to its ancestor
    // is caught as well. For A, B and then A again, the level ends after B.
    while (depth < kMaxDepth && Get(VLM_BookmarkIsValid, bookmark) && m_seen.insert(bookmark).second) {
      const size_t failed_reads = VLM_DownloaderGetFailedReadCount();
      try {
        entries.push_back(Entry(bookmark, depth));
      } catch (const Exception&) {
        // An exception can come from a damaged bookmark or from data that could not be read. If
        // the count has moved it was the latter, and the error goes up, so that a partial outline
        // is not taken for the whole.
        if (VLM_DownloaderGetFailedReadCount() != failed_reads) throw;
      }
      bookmark = Get(VLM_BookmarkGetNext, bookmark);
    }
    return entries;
  }

 private:
  WorkerDictionary Entry(VLM_Bookmark bookmark, int depth) {
    double rgb[3] = {};
    Check(VLM_BookmarkGetColor(bookmark, &rgb[0], &rgb[1], &rgb[2]));
    WorkerArray color;
    for (const double component : rgb) color.push_back(component);
    // The children are read by a Level of their own, which drops a damaged child there and keeps
    // this entry. A failure in this entry's own title or action loses the children already read.
    WorkerDictionary entry{
        {"children", Level(Get(VLM_BookmarkGetFirstChild, bookmark), depth + 1)},
        {"name", OwnedUString(Get(VLM_BookmarkGetTitle, bookmark))},
        {"objNum", static_cast<int32_t>(Get(VLM_ObjGetObjNum, Get(VLM_BookmarkGetSDFObj, bookmark)))},
    };
    AddAction(entry, Get(VLM_BookmarkGetAction, bookmark));
    entry.set("color", color);
    return entry;
  }

  // A bookmark has the same handle each time, so this ends an outline that loops.
  std::set<VLM_Bookmark> m_seen;
};

// Each request gets a fresh reader, since handles seen by an earlier one would cut the outline
// short.
void LoadBookmarks(const CommandContext& request) {
  const VLM_Bookmark first = Get(VLM_PDFDocGetFirstBookmark, request.document().doc());
  request.Reply(WorkerDictionary{{"bookmarks", OutlineReader().Level(first)}});
}

void GetMetadata(const CommandContext& request) {
  const VLM_PDFDoc doc = request.document().doc();
  const auto info = Get(VLM_PDFDocGetDocInfo, doc);
  const auto read = [&](auto getter) { return OwnedUString(Get(getter, info)); };
  // The viewer's names differ from the library's: "creator" is the document's author, and
  // "application" is what the library calls the creator. "header" is asked of the document itself,
  // not of its information dictionary.
  request.Reply(WorkerDictionary{
      {"title", read(VLM_PDFDocInfoGetTitle)},
      {"creator", read(VLM_PDFDocInfoGetAuthor)},
      {"subject", read(VLM_PDFDocInfoGetSubject)},
      {"keywords", read(VLM_PDFDocInfoGetKeywords)},
      {"application", read(VLM_PDFDocInfoGetCreator)},
      {"producer", read(VLM_PDFDocInfoGetProducer)},
      {"header", Get(VLM_SDFDocGetHeader, doc)},
  });
}

}  // namespace

void RegisterSidePanelCommands(PagewrightInstance& instance) {
  instance.AddDocReadCommand("GetMetadata", GetMetadata);
  instance.AddDocReadCommand("LoadBookmarks", LoadBookmarks);
}

}  // namespace velmora
