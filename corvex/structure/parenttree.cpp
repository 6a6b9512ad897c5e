/*
 * Leads from marked content and objects back to the structure elements that own them, by way of
 * the ParentTree number tree. A page's StructParents key finds an array indexed by MCID, while an
 * object's StructParent key finds its element directly. New identifiers come from appending to the
 * page's array, which is created and entered in the tree on first need.
 */
#include "structure/parenttree.h"

#include <charconv>
#include <climits>

#include "base/error.h"
#include "pdf/pagetree.h"
#include "sdf/tree.h"

namespace corvex {
namespace {

// Identifiers index an array, so one beyond this is left alone instead of being skipped.
constexpr int kMaxSkippedMcid = 100'000;

Obj Lookup(const Obj& key) {
  if (!key.IsNumber()) return {};
  return NumberTree(key.document().Catalog()["StructTreeRoot"]["ParentTree"]).Get(key.AsInt());
}

// A search is enough: a match inside a string or an image only leaves an identifier unused.
std::vector<int> McidsIn(ByteView content) {
  constexpr ByteView kKey = "/MCID";
  std::vector<int> mcids;
  for (size_t at; (at = content.find(kKey)) != content.npos;) {
    // Cuts off everything up to the value. The minimum turns npos into the size when only blanks
    // follow, and each pass shortens the view, so the loop ends.
    content.remove_prefix(std::min(content.find_first_not_of(" \t\r\n\f", at + kKey.size()), content.size()));
    int mcid = 0;
    if (std::from_chars(content.begin(), content.end(), mcid).ec == std::errc()) mcids.push_back(mcid);
  }
  return mcids;
}

// A page that was copied, or whose structure was lost, still has identifiers in its content.
int FirstUnusedMcid(const Page& page) {
  std::vector<int> used = McidsIn(page.ContentData());
  for (const auto& [name, properties] : page.Resources()["Properties"].Entries())
    used.push_back(properties["MCID"].AsInt(-1));
  int first = 0;
  for (const int mcid : used) {
    // Identifiers 0, 3 and 250000 give 4; counting the last would demand an array of 250001
    // entries.
    if (mcid < kMaxSkippedMcid) first = std::max(first, mcid + 1);
  }
  return first;
}

int LastKey(const NumberTree& tree) {
  int last = -1;
  for (const NumberTree::Item& item : tree.Items()) last = std::max(last, item.key);
  // Keys that pages and annotations still name are counted even if the tree lacks them, or a new
  // entry would become theirs.
  for (const Page& page : PagesOf(tree.document()).All()) {
    last = std::max(last, page.obj()["StructParents"].AsInt(-1));
    for (const Obj& annot : page.Annots().Items()) last = std::max(last, annot["StructParent"].AsInt(-1));
  }
  return last;
}

int TakeKey(const Obj& root, const NumberTree& tree) {
  int64_t key = root["ParentTreeNextKey"].AsInt(-1);
  // A stored next key that is already in use is replaced. The 64-bit sum lets a last key of
  // INT_MAX reach the test below without overflow.
  if (key < 0 || tree.Get(key)) key = int64_t{LastKey(tree)} + 1;
  Require(key < INT_MAX, "The parent tree has no key left");
  root.Put("ParentTreeNextKey", key + 1);
  return key;
}

Obj EnsureParents(const Obj& root, const Page& page) {
  if (const Obj known = Lookup(page.obj()["StructParents"]); known.IsArray()) return known;
  Array unowned;
  // Nulls hold the places of identifiers already in the content: with 4 of them, NewMcid gives out
  // 4 first.
  unowned.items.assign(FirstUnusedMcid(page), nullptr);
  const NumberTree tree = EnsureNumberTree(root, "ParentTree");
  const int key = TakeKey(root, tree);
  page.obj().Put("StructParents", key);
  return tree.Put(key, page.document().NewIndirect(unowned));
}

}  // namespace

Obj StructParentOf(const Obj& holder, int mcid) {
  return mcid < 0 ? Obj() : Lookup(holder["StructParents"]).At(mcid);
}

Obj StructParentOf(const Obj& object) {
  return Lookup(object["StructParent"]);
}

int NewMcid(const Obj& root, const Page& page, const Obj& element) {
  const Obj parents = EnsureParents(root, page);
  parents.PushBack(element);
  return parents.size() - 1;
}

Obj StreamWithMcid(const Page& page, int mcid) {
  const std::vector<Obj> streams = page.ContentStreams();
  if (streams.empty()) return {};
  const auto holds = [&](const Obj& stream) {
    return std::ranges::count(McidsIn(stream.StreamData()), mcid);
  };
  // The first stream is not searched, because it is the answer anyway when no other holds the
  // identifier.
  const auto found = std::find_if(streams.begin() + 1, streams.end(), holds);
  return found == streams.end() ? streams.front() : *found;
}

}  // namespace corvex
