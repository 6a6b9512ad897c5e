#pragma once

#include <unordered_map>
#include <unordered_set>

#include "pdf/page.h"
#include "sdf/document.h"

namespace corvex {

// A document's pages in their order (ISO 32000-1, 7.7.3), numbered from 1.
//
// The tree is read once, and again only after somebody else has changed one of its nodes. The first
// insertion or removal makes it flat, which also mends wrong counts, wrong parents and cycles.
class PageTree final : public Attachment {
 public:
  explicit PageTree(Document& document) : m_document(document) {}

  int Count();
  // Nothing for a number without a page.
  std::optional<Page> Find(int64_t number);
  // An error for a number without a page.
  Page Get(int64_t number);
  std::vector<Page> All() { return Slice(1, INT64_MAX); }
  // Up to `count` pages from the number `first`.
  std::vector<Page> Slice(int64_t first, int64_t count);
  // 0 for a page that is not among these.
  int NumberOf(const Page& page);
  // Whether an indirect object holds part of the tree's structure: a node, an array of kids or the catalog.
  bool HoldsStructure(const Obj& obj) {
    Refresh();
    return obj.IsIndirect() && &obj.document() == &m_document && m_nodes.contains(obj.number());
  }

  // Places a page of this document that has no place yet; pdf/pageimport.h takes any other. A number
  // below 1 puts it first, and one past the end last.
  void Insert(int64_t before, const Page& page);
  void PushBack(const Page& page) { Insert(INT64_MAX, page); }
  // The page stays usable and can be inserted again. Its fields leave the form at once, and whatever
  // else still points to it lets go when the document is saved.
  void Remove(int64_t number);
  // Puts pages of this tree, in the order given, before the page that now has the number `before`.
  void Move(int64_t before, const std::vector<Page>& pages);

  // Gives pages that were found where the tree does not lead a tree of their own.
  void MendBeforeSave();
  // The indirect nodes whose /Count is not the number of pages found beneath them, with that number.
  const std::vector<std::pair<Obj, int64_t>>& WrongCounts() {
    Refresh();
    return m_wrongCounts;
  }

  void WillChange(int number) override;

 private:
  Obj Root() const { return m_document.Catalog()["Pages"]; }
  void Refresh();
  void Read();
  void CollectLostPages();
  bool IsFlat() const;
  void Flatten();
  Obj PageAt(size_t index) const { return m_kids.Exists() ? m_kids.At(index) : m_leaves[index]; }
  size_t size() const { return m_kids.Exists() ? m_kids.size() : m_leaves.size(); }
  void Link(size_t index, const Page& page);
  void Unlink(size_t index);

  Document& m_document;
  Obj m_root;
  // The pages are the root's /Kids once the tree is flat, and `m_leaves` until then.
  Obj m_kids;
  std::vector<Obj> m_leaves;
  // Where each page was last seen, by its identity; an edit does not renumber the others.
  std::unordered_map<uintptr_t, size_t> m_places;
  size_t m_lastFound = 0;
  // The numbers of the objects that hold the tree's structure.
  std::unordered_set<int> m_nodes;
  bool m_stale = true;
  // Whether the pages were found where the tree itself does not lead.
  bool m_mended = false;
  std::vector<std::pair<Obj, int64_t>> m_wrongCounts;
};

inline PageTree& PagesOf(Document& document) {
  return document.Attached<PageTree>();
}

}  // namespace corvex
