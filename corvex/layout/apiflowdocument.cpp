/*
 * Puts the flow document behind the C interface, from creation through filling it to the PDF made
 * out of it. Each function names an operation and leaves the call to Serve, whose return value is
 * the caller's VLM_Exception. Content is read back from the body: its element is turned into a
 * content node, whose iterator gives the children, and the As functions find out what kind a node
 * is. They return the same node under another handle type and make no copy.
 */
#include "layout/list.h"
#include "layout/serve.h"
#include "layout/table.h"

using namespace corvex;
using namespace corvex::flow;

namespace {

// Asks the node's real type at run time, so the result is null when the node is not a Kind:
// As<Table> on a node that is only a Paragraph gives null. The pointer refers to the node passed
// in.
template <class Kind>
Kind* As(Node& node) {
  return dynamic_cast<Kind*>(&node);
}

}  // namespace

VLM_Exception VLM_FlowDocumentCreate(VLM_FlowDocument* result) {
  return Serve(result, Make<FlowDocument>);
}

VLM_Exception VLM_FlowDocumentDestroy(VLM_FlowDocument handle) {
  return ServeDestroy<FlowDocument>(handle);
}

VLM_Exception VLM_FlowDocumentSetDefaultPageSize(VLM_FlowDocument self, double width, double height) {
  return Serve(&FlowDocument::SetPageSize, self, width, height);
}

// Four doubles in a row: the order left, top, right, bottom must match FlowDocument::SetMargins,
// as the compiler would not notice a swap.
VLM_Exception VLM_FlowDocumentSetDefaultMargins(VLM_FlowDocument self, double left, double top, double right,
                                                double bottom) {
  return Serve(&FlowDocument::SetMargins, self, left, top, right, bottom);
}

VLM_Exception VLM_FlowDocumentAddParagraph(VLM_FlowDocument self, VLM_Paragraph* result) {
  return Serve(result, AddTo<FlowDocument, Paragraph>, self);
}

VLM_Exception VLM_FlowDocumentAddParagraphWithText(VLM_FlowDocument self, VLM_UString text,
                                                   VLM_Paragraph* result) {
  return Serve(result, AddParagraphTo<FlowDocument>, self, text);
}

VLM_Exception VLM_FlowDocumentAddList(VLM_FlowDocument self, VLM_List* result) {
  return Serve(result, AddTo<FlowDocument, List>, self);
}

VLM_Exception VLM_FlowDocumentAddTable(VLM_FlowDocument self, VLM_Table* result) {
  return Serve(result, AddTo<FlowDocument, Table>, self);
}

VLM_Exception VLM_FlowDocumentGetBody(VLM_FlowDocument self, VLM_ContentElement* result) {
  return Serve(result, &FlowDocument::body, self);
}

VLM_Exception VLM_FlowDocumentPaginateToPDF(VLM_FlowDocument self, VLM_PDFDoc* result) {
  return Serve(result, &FlowDocument::Paginate, self);
}

VLM_Exception VLM_ContentElementAsTextRun(VLM_ContentElement self, VLM_TextRun* result) {
  return Serve(result, As<Run>, self);
}

VLM_Exception VLM_ContentElementAsParagraph(VLM_ContentElement self, VLM_Paragraph* result) {
  return Serve(result, As<Paragraph>, self);
}

VLM_Exception VLM_ContentElementAsTable(VLM_ContentElement self, VLM_Table* result) {
  return Serve(result, As<Table>, self);
}

VLM_Exception VLM_ContentElementAsTableRow(VLM_ContentElement self, VLM_TableRow* result) {
  return Serve(result, As<Row>, self);
}

VLM_Exception VLM_ContentElementAsTableCell(VLM_ContentElement self, VLM_TableCell* result) {
  return Serve(result, As<Cell>, self);
}

VLM_Exception VLM_ContentElementAsList(VLM_ContentElement self, VLM_List* result) {
  return Serve(result, As<List>, self);
}

VLM_Exception VLM_ContentElementAsListItem(VLM_ContentElement self, VLM_ListItem* result) {
  return Serve(result, As<ListItem>, self);
}

// Refuses text runs and accepts the other nodes. The test is for Run alone, so a new node type
// without children would pass as a content node until it is excluded here.
VLM_Exception VLM_ContentElementAsContentNode(VLM_ContentElement self, VLM_ContentNode* result) {
  return Serve(
      result, [](Node& node) { return As<Run>(node) ? nullptr : &node; }, self);
}

VLM_Exception VLM_ContentElementGetTextStyledElement(VLM_ContentElement self, VLM_TextStyledElement* result) {
  return Serve(result, Itself<Node>, self);
}

VLM_Exception VLM_ContentNodeGetContentNodeIterator(VLM_ContentNode self, VLM_Iterator* result) {
  return Serve(result, ChildrenOf<Node>, self);
}
