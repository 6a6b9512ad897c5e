/*
 * Puts lists and their items behind the C interface. A list gets items, and an item gets
 * paragraphs or further lists, which is how nesting arises. Numbering is set on the list; an item
 * keeps none of it and passes questions about level and identifier on to the list that holds it.
 */
#include "layout/list.h"
#include "layout/serve.h"

using namespace corvex;
using namespace corvex::flow;

VLM_Exception VLM_ListAddItem(VLM_List self, VLM_ListItem* result) {
  return Serve(result, AddTo<List, ListItem>, self);
}

// Format, suffix and cascade go to List::SetNumbering in one call, so a caller changing one of
// them has to supply the other two again.
VLM_Exception VLM_ListSetNumberFormat(VLM_List self, int32_t format, VLM_UString suffix, VLM_Bool cascade) {
  return Serve(&List::SetNumbering, self, format, suffix, cascade);
}

VLM_Exception VLM_ListSetStartIndex(VLM_List self, int32_t idx) {
  return Serve(&List::SetStart, self, idx);
}

VLM_Exception VLM_ListContinueList(VLM_List self) {
  return Serve(&List::Continue, self);
}

VLM_Exception VLM_ListGetIndentationLevel(VLM_List self, int32_t* result) {
  return Serve(result, &List::level, self);
}

VLM_Exception VLM_ListGetListIdentifier(VLM_List self, int32_t* result) {
  return Serve(result, &List::Identifier, self);
}

// The list itself under a more general handle type, so a change made through either handle reaches
// the same list. VLM_ListGetTextStyledElement does likewise.
VLM_Exception VLM_ListAsContentElement(VLM_List self, VLM_ContentElement* result) {
  return Serve(result, Itself<List>, self);
}

VLM_Exception VLM_ListGetTextStyledElement(VLM_List self, VLM_TextStyledElement* result) {
  return Serve(result, Itself<List>, self);
}

VLM_Exception VLM_ListGetContentNodeIterator(VLM_List self, VLM_Iterator* result) {
  return Serve(result, ChildrenOf<List>, self);
}

VLM_Exception VLM_ListItemAddParagraph(VLM_ListItem self, VLM_Paragraph* result) {
  return Serve(result, AddTo<ListItem, Paragraph>, self);
}

VLM_Exception VLM_ListItemAddParagraphWithText(VLM_ListItem self, VLM_UString text, VLM_Paragraph* result) {
  return Serve(result, AddParagraphTo<ListItem>, self, text);
}

VLM_Exception VLM_ListItemAddList(VLM_ListItem self, VLM_List* result) {
  return Serve(result, AddTo<ListItem, List>, self);
}

// The level of the list around the item. A list added inside this item has its own level, which
// this does not report.
VLM_Exception VLM_ListItemGetIndentationLevel(VLM_ListItem self, int32_t* result) {
  return Serve(
      result, [](const ListItem& item) { return item.list().level(); }, self);
}

// Items of one list share this number; only together with the item index does it single out an
// item.
VLM_Exception VLM_ListItemGetListIdentifier(VLM_ListItem self, int32_t* result) {
  return Serve(
      result, [](const ListItem& item) { return item.list().Identifier(); }, self);
}

VLM_Exception VLM_ListItemGetItemIndex(VLM_ListItem self, int32_t* result) {
  return Serve(
      result, [](const ListItem& item) { return item.index(); }, self);
}

VLM_Exception VLM_ListItemAsContentElement(VLM_ListItem self, VLM_ContentElement* result) {
  return Serve(result, Itself<ListItem>, self);
}

VLM_Exception VLM_ListItemGetTextStyledElement(VLM_ListItem self, VLM_TextStyledElement* result) {
  return Serve(result, Itself<ListItem>, self);
}

VLM_Exception VLM_ListItemGetContentNodeIterator(VLM_ListItem self, VLM_Iterator* result) {
  return Serve(result, ChildrenOf<ListItem>, self);
}
