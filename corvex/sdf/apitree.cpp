/*
 * Serves a document's name trees and number trees to C callers. The entry points only pass
 * handles, and where needed a function, to the Serve family of templates. A name tree's key goes
 * through StoredKey before it is looked up, put or erased, so one entry answers to either spelling
 * of its key. Iterators are DictIterators, which walk a list of keys taken at their creation.
 */
#include "corvex/tree.h"
#include "sdf/dictiterator.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

// A client's key is UTF-8, and the file may hold the same text in the encoding of a text string.
Bytes StoredKey(const NameTree& tree, const Bytes& key) {
  // The exact bytes win where the tree has them. An invalid tree, or a key with a zero byte, gets
  // no second look-up.
  if (!tree.IsValid() || tree.Get(key) || key.find('\0') != Bytes::npos) return key;
  const Bytes text = tree.document().NewDirect(Text(key)).AsBytes();
  // The other spelling is used only if an entry already stands under it. A key that is new in both
  // spellings keeps the caller's bytes.
  return tree.Get(text) ? text : key;
}

// Number keys have one spelling. This overload lets Find and Put serve both kinds of tree.
int StoredKey(const NumberTree&, int key) {
  return key;
}

template <class K>
std::shared_ptr<DictIterator> Begin(const Tree<K>& tree) {
  return DictIterator::Over(tree);
}

// Walks from the first entry, so the cost grows with the tree. A key that is absent leaves the
// iterator at its end; it is not an error here.
template <class K>
std::shared_ptr<DictIterator> Find(const Tree<K>& tree, const K& key) {
  auto position = Begin(tree);
  const K stored = StoredKey(tree, key);
  position->SkipTo([&](const Obj& key_obj) { return Tree<K>::KeyOf(key_obj) == stored; });
  return position;
}

// Writing under the stored spelling replaces an entry that is held in the other encoding, where
// the caller's bytes would add a second one for the same text.
template <class K>
void Put(const Tree<K>& tree, const K& key, const Obj& value) {
  tree.Put(StoredKey(tree, key), value);
}

Obj Get(const NameTree& tree, const Bytes& key) {
  return tree.Get(StoredKey(tree, key));
}

void Erase(const NameTree& tree, const Bytes& key) {
  tree.Erase(StoredKey(tree, key));
}

// KeyIn refuses an iterator made over another object or one at its end. The iterator's own list
// keeps the erased key, so the caller can still call Next from there.
template <class K>
void EraseAt(const Tree<K>& tree, const DictIterator& position) {
  tree.Erase(Tree<K>::KeyOf(position.KeyIn(tree.obj())));
}

}  // namespace

VLM_Exception VLM_NameTreeCreate(VLM_SDFDoc doc, const char* name, VLM_NameTree* result) {
  return Serve(
      result, [](Document& document, const std::string& key) { return EnsureNameTree(document, key); }, doc,
      name);
}

VLM_Exception VLM_NameTreeFind(VLM_SDFDoc doc, const char* name, VLM_NameTree* result) {
  return Serve(
      result, [](Document& document, const std::string& key) { return FindNameTree(document, key); }, doc,
      name);
}

VLM_Exception VLM_NameTreeCreateFromObj(VLM_Obj name_tree, VLM_NameTree* result) {
  return ServeCast(result, name_tree);
}

VLM_Exception VLM_NameTreeCopy(VLM_NameTree d, VLM_NameTree* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_NameTreeGetSDFObj(VLM_NameTree tree, VLM_Obj* result) {
  return ServeCast(result, tree);
}

VLM_Exception VLM_NameTreeIsValid(VLM_NameTree tree, VLM_Bool* result) {
  return ServeTest(result, &NameTree::IsValid, tree);
}

VLM_Exception VLM_NameTreeGetIteratorBegin(VLM_NameTree tree, VLM_DictIterator* result) {
  return Serve(result, Begin<Bytes>, tree);
}

VLM_Exception VLM_NameTreeGetIterator(VLM_NameTree tree, VLM_ByteString key, VLM_DictIterator* result) {
  return Serve(result, Find<Bytes>, tree, key);
}

VLM_Exception VLM_NameTreeGetValue(VLM_NameTree tree, VLM_ByteString key, VLM_Obj* result) {
  return Serve(result, Get, tree, key);
}

VLM_Exception VLM_NameTreePut(VLM_NameTree tree, VLM_ByteString key, VLM_Obj value) {
  return Serve(Put<Bytes>, tree, key, value);
}

VLM_Exception VLM_NameTreeEraseKey(VLM_NameTree tree, VLM_ByteString key) {
  return Serve(Erase, tree, key);
}

VLM_Exception VLM_NameTreeErase(VLM_NameTree tree, VLM_DictIterator pos) {
  return Serve(EraseAt<Bytes>, tree, pos);
}

VLM_Exception VLM_NumberTreeCreate(VLM_Obj number_tree, VLM_NumberTree* result) {
  return ServeCast(result, number_tree);
}

VLM_Exception VLM_NumberTreeCopy(VLM_NumberTree tree, VLM_NumberTree* result) {
  return ServeCast(result, tree);
}

VLM_Exception VLM_NumberTreeGetSDFObj(VLM_NumberTree tree, VLM_Obj* result) {
  return ServeCast(result, tree);
}

VLM_Exception VLM_NumberTreeIsValid(VLM_NumberTree tree, VLM_Bool* result) {
  return ServeTest(result, &NumberTree::IsValid, tree);
}

VLM_Exception VLM_NumberTreeGetIteratorBegin(VLM_NumberTree tree, VLM_DictIterator* result) {
  return Serve(result, Begin<int>, tree);
}

VLM_Exception VLM_NumberTreeGetIterator(VLM_NumberTree tree, int32_t key, VLM_DictIterator* result) {
  return Serve(result, Find<int>, tree, key);
}

// Get and Erase above exist for name trees only; with no spelling to choose, the members of
// NumberTree are served directly.
VLM_Exception VLM_NumberTreeGetValue(VLM_NumberTree tree, int32_t key, VLM_Obj* result) {
  return Serve(result, &NumberTree::Get, tree, key);
}

VLM_Exception VLM_NumberTreePut(VLM_NumberTree tree, int32_t key, VLM_Obj value) {
  return Serve(Put<int>, tree, key, value);
}

VLM_Exception VLM_NumberTreeEraseKey(VLM_NumberTree tree, int32_t key) {
  return Serve(&NumberTree::Erase, tree, key);
}

VLM_Exception VLM_NumberTreeErase(VLM_NumberTree tree, VLM_DictIterator pos) {
  return Serve(EraseAt<int>, tree, pos);
}
