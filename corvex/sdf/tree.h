// Name trees and number trees (ISO 32000-1, 7.9.6 and 7.9.7).
#pragma once

#include "sdf/obj.h"

namespace corvex {

// A view of the root node. A missing root reads as an empty tree, and cannot be changed.
template <class K>
class Tree : public ObjView {
 public:
  struct Item {
    K key;
    Obj key_obj, value;
  };

  using ObjView::ObjView;

  static K KeyOf(const Obj& key_obj);

  bool IsValid() const { return obj().IsDict(); }
  // Missing where the tree has no such key.
  Obj Get(const K& key) const;
  // In the order of the keys.
  std::vector<Item> Items() const;
  // Adds or replaces, and returns the stored object. Nodes are split as they fill.
  Obj Put(const K& key, const Value& value) const;
  // Whether there was such a key.
  bool Erase(const K& key) const;
};

// Keys are the bytes of strings, and sort as such.
using NameTree = Tree<Bytes>;
using NumberTree = Tree<int>;

// A tree of the catalog's /Names: "Dests", "EmbeddedFiles", "JavaScript".
NameTree FindNameTree(Document& document, Key name);
NameTree EnsureNameTree(Document& document, Key name);
// The tree under a key of `owner`, made if there is none: the catalog's "PageLabels".
NumberTree EnsureNumberTree(const Obj& owner, Key key);

}  // namespace corvex
