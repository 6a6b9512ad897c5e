#include "pdf/pagetree.h"

#include "base/error.h"
#include "pdf/pagefields.h"
#include "pdf/removedpages.h"
#include "sdf/objectreader.h"
#include "sdf/walk.h"

namespace corvex {
namespace {

bool IsNode(const Obj& obj) {
  const Obj type = obj["Type"];
  return type.IsName("Pages") || (!type.IsName("Page") && obj["Kids"].IsArray());
}

// Pages that inherit direct resources go on sharing them once each has the entry itself.
void ShareInheritedResources(const Obj& page) {
  if (page.Has("Resources")) return;
  for (const Obj& node : Lineage(page)) {
    const Obj resources = node["Resources"];
    if (!resources) continue;
    if (!resources.IsIndirect()) node.Put("Resources", page.document().NewIndirect(resources));
    return;
  }
}

bool HasPageTree(Document& document) {
  const Obj catalog = document.Catalog();
  return catalog.IsDict() && !catalog["FDF"];
}

// A file is written with the tree that the pages were read as, so that other readers find the same.
const SavePreparation kTreeOfFoundPages([](Document& document) {
  if (HasPageTree(document)) PagesOf(document).MendBeforeSave();
});

// A /Count that is not the number of pages beneath its node (7.7.3.2) would have other readers count other
// pages; the file gets the number that this library counts, and the document keeps what it read.
const SaveSubstitution kCountsOfFoundPages([](Document& document, Substitutes& substitutes) {
  if (!HasPageTree(document)) return;
  for (const auto& [node, pages] : PagesOf(document).WrongCounts()) {
    Obj copy = node.Clone();
    copy.Put("Count", pages);
    substitutes.insert_or_assign(node.number(), copy);
  }
});

}  // namespace

void PageTree::WillChange(int number) {
  m_stale = m_stale || m_nodes.contains(number);
}

void PageTree::Refresh() {
  if (m_stale || Root() != m_root) Read();
}

void PageTree::Read() {
  m_stale = true;
  m_root = Root();
  m_mended = false;
  m_kids = {};
  m_leaves.clear();
  m_places.clear();
  m_nodes.clear();
  m_wrongCounts.clear();
  if (!m_root.IsIndirect()) m_nodes.insert(m_document.Catalog().number());

  // Each node that was come to, with the place of its parent among them and the pages found beneath it.
  struct Counted {
    Obj node;
    size_t parent;
    int64_t pages = 0;
  };
  constexpr size_t kNoParent = SIZE_MAX;
  std::vector<Counted> counted;
  std::unordered_set<uintptr_t> seen;
  std::vector<std::pair<Obj, size_t>> pending{{m_root, kNoParent}};
  // A kid that is neither page nor node, such as one of a damaged file that is lost. One that cannot be read
  // is not lost: a save says so, rather than write the tree without it.
  bool lost_kid = false;
  // A node or page that the tree lists more than once, which no two readers count alike.
  bool repeated = false;
  while (!pending.empty()) {
    const auto [obj, parent] = std::move(pending.back());
    pending.pop_back();
    if (!obj.HasKeys()) {
      lost_kid =
          lost_kid || (parent != kNoParent && (!obj.IsIndirect() || IsReadable(m_document, obj.number())));
      continue;
    }
    if (IsNode(obj) || (obj == m_root && !obj["Type"].IsName("Page"))) {
      const Obj kids = obj["Kids"];
      m_nodes.insert({obj.number(), kids.number()});
      const size_t place = counted.size();
      counted.push_back({obj, parent});
      if (!seen.insert(kids.Identity()).second) {
        repeated = true;
        continue;
      }
      // A lone kid in place of the array is read as the array of it.
      m_mended = m_mended || kids.IsDict();
      if (kids.IsDict()) pending.emplace_back(kids, place);
      if (!kids.IsArray()) continue;
      for (size_t i = kids.size(); i-- > 0;) pending.emplace_back(kids.At(i), place);
    } else {
      repeated = !m_places.emplace(obj.Identity(), m_leaves.size()).second || repeated;
      m_leaves.push_back(obj);
      if (parent != kNoParent) ++counted[parent].pages;
    }
  }
  if (m_leaves.empty() && (lost_kid || !m_root["Kids"].IsArray())) CollectLostPages();
  // Other readers reject a tree with such kids, so the next save writes it anew.
  m_mended = m_mended || lost_kid || repeated;
  m_nodes.erase(0);
  // A node comes after its parent, so each count is whole before it is added to its parent's.
  for (size_t i = counted.size(); i-- > 0;) {
    if (counted[i].parent != kNoParent) counted[counted[i].parent].pages += counted[i].pages;
  }
  std::unordered_set<uintptr_t> counted_nodes;
  for (const Counted& node : counted) {
    const Obj count = node.node["Count"];
    if (node.node.IsIndirect() && counted_nodes.insert(node.node.Identity()).second &&
        !(count.IsInteger() && count.AsNumber() == static_cast<double>(node.pages)))
      m_wrongCounts.emplace_back(node.node, node.pages);
  }
  m_stale = false;
}

// Where the tree has lost its root, the root its kids, or the tree every page it names, the pages are the
// file's page objects in the order it holds them. Flattening, as the first insertion or removal and the next
// save do, gives them a tree.
void PageTree::CollectLostPages() {
  for (const int number : m_document.NumbersInFileOrder()) {
    const Obj obj = m_document.Object(number);
    if (!obj.IsDict() || !obj["Type"].IsName("Page") || obj["Kids"]) continue;
    m_places.emplace(obj.Identity(), m_leaves.size());
    m_leaves.push_back(obj);
    m_mended = true;
  }
}

void PageTree::MendBeforeSave() {
  Refresh();
  if (!m_mended) return;
  Require(!m_leaves.empty() || !m_document.WasRepaired(),
          "The document cannot be saved: its page tree could not be repaired");
  Flatten();
}

bool PageTree::IsFlat() const {
  const Obj kids = m_root["Kids"];
  const auto is_placed = [&](const Obj& page) { return page.IsIndirect() && page["Parent"] == m_root; };
  return m_root.IsIndirect() && kids.IsArray() && m_places.size() == m_leaves.size() &&
         std::ranges::none_of(kInheritedPageKeys, [&](const char* key) { return bool(m_root[key]); }) &&
         kids.Items() == m_leaves && std::ranges::all_of(m_leaves, is_placed);
}

void PageTree::Flatten() {
  Refresh();
  if (m_kids.Exists()) return;
  if (!IsFlat()) {
    const Obj root = m_root.IsIndirect() && IsNode(m_root) ? m_root : m_document.NewIndirect(Dict{});
    Array kids;
    std::unordered_set<uintptr_t> seen;
    for (Obj page : m_leaves) {
      ShareInheritedResources(page);
      Page(page).OwnInheritedEntries();
      if (!seen.insert(page.Identity()).second || !page.IsIndirect())
        page = m_document.NewIndirect(page.Clone());
      if (page["Parent"] != root) page.Put("Parent", root);
      kids.items.push_back(page);
    }
    for (const char* key : kInheritedPageKeys) root.Erase(key);
    root.Erase("Parent");
    root.Put("Type", Name("Pages"));
    root.Put("Count", kids.items.size());
    root.Put("Kids", kids);
    if (root != m_root) m_document.Catalog().Put("Pages", root);
    Read();
  }
  m_kids = m_root["Kids"];
  m_leaves = {};
}

int PageTree::Count() {
  Refresh();
  return static_cast<int>(size());
}

std::optional<Page> PageTree::Find(int64_t number) {
  if (number < 1 || number > Count()) return std::nullopt;
  return Page(PageAt(number - 1));
}

Page PageTree::Get(int64_t number) {
  std::optional<Page> page = Find(number);
  Require(page, "There is no page ", number, "; the document has ", Count());
  return *std::move(page);
}

std::vector<Page> PageTree::Slice(int64_t first, int64_t count) {
  const int64_t begin = std::max<int64_t>(first, 1) - 1;
  const int64_t end = begin + std::clamp<int64_t>(count, 0, std::max<int64_t>(Count() - begin, 0));
  std::vector<Page> pages;
  pages.reserve(end - begin);
  for (int64_t i = begin; i < end; ++i) pages.emplace_back(PageAt(i));
  return pages;
}

int PageTree::NumberOf(const Page& page) {
  Refresh();
  const auto place = m_places.find(page.obj().Identity());
  if (place == m_places.end() || &page.document() != &m_document) return 0;
  const auto is_at = [&](size_t index) { return index < size() && PageAt(index) == page.obj(); };
  size_t& index = place->second;
  if (!is_at(index)) index = is_at(m_lastFound + 1) ? m_lastFound + 1 : m_kids.IndexOf(page.obj()).value();
  m_lastFound = index;
  return static_cast<int>(index + 1);
}

void PageTree::Link(size_t index, const Page& page) {
  if (page.obj()["Parent"] != m_root) page.obj().Put("Parent", m_root);
  m_kids.Insert(index, page);
  m_root.Put("Count", size());
  m_places[page.obj().Identity()] = index;
  m_stale = false;
}

void PageTree::Unlink(size_t index) {
  const uintptr_t identity = PageAt(index).Identity();
  m_kids.EraseAt(index);
  m_root.Put("Count", size());
  m_places.erase(identity);
  m_stale = false;
}

void PageTree::Insert(int64_t before, const Page& page) {
  Require(page.obj().IsIndirect() && page.obj().IsDict() && !IsNode(page.obj()), "The object is not a page");
  Require(&page.document() == &m_document, "The page belongs to another document");
  Require(NumberOf(page) == 0, "The page is already in the document");
  Flatten();
  page.OwnInheritedEntries();
  if (!page.obj()["Type"]) page.obj().Put("Type", Name("Page"));
  Link(std::clamp<int64_t>(before, 1, size() + 1) - 1, page);
  AttachFields(page);
}

void PageTree::Remove(int64_t number) {
  Get(number);
  Flatten();
  const Page page = Get(number);
  Unlink(number - 1);
  page.obj().Erase("Parent");
  DetachFields(page);
  m_document.Attached<RemovedPages>().Add(page);
}

void PageTree::Move(int64_t before, const std::vector<Page>& pages) {
  std::vector<int> numbers;
  std::unordered_set<int> seen;
  for (const Page& page : pages) {
    const int number = NumberOf(page);
    Require(number != 0, "The page is not among the document's pages");
    if (seen.insert(number).second) numbers.push_back(number);
  }
  Flatten();
  std::vector<Page> moved;
  for (const int number : numbers) moved.push_back(Get(number));
  size_t index = std::clamp<int64_t>(before, 1, size() + 1) - 1;
  std::ranges::sort(numbers, std::greater());
  for (const size_t number : numbers) {
    Unlink(number - 1);
    index -= number <= index;
  }
  for (const Page& page : moved) Link(index++, page);
}

}  // namespace corvex
