/*
 * Offers page labels through C functions that return a VLM_Exception. Each function hands its
 * arguments to Serve together with the PageLabel member or lambda that does the work. A caller
 * holds a label as a plain record of an object and two page numbers, and the Marshal
 * specialization turns that record into a PageLabel and back.
 */
#include "corvex/pagelabel.h"
#include "pdf/pagelabel.h"
#include "sdf/serve.h"

using namespace corvex;

// From and To must agree on the order of the three fields, since both fill their result by
// position: object, first page, last page.
template <>
struct corvex::Marshal<PageLabel> {
  static PageLabel From(const VLM_PageLabel& record) {
    // Where the conversion yields no object, an empty Obj takes its place, so the page numbers
    // still come through.
    return {FromFlat<std::optional<Obj>>(record.mp_obj).value_or(Obj()), record.m_first_page,
            record.m_last_page};
  }

  static void To(VLM_PageLabel& out, const PageLabel& label) {
    // The assignment has to come before ToFlat, or its nullptr would wipe the object that ToFlat
    // stores.
    out = {nullptr, label.first_page(), label.last_page()};
    ToFlat(out.mp_obj, label.obj());
  }
};

VLM_Exception VLM_PageLabelCreate(VLM_PDFDoc doc, int32_t style, VLM_UString prefix, int32_t start_at,
                                  VLM_PageLabel* result) {
  return Serve(result, &PageLabel::Create, doc, style, prefix, start_at);
}

VLM_Exception VLM_PageLabelCreateFromObj(VLM_Obj l, int32_t first_page, int32_t last_page,
                                         VLM_PageLabel* result) {
  // The lambda returns its argument, because converting the record to a PageLabel and back is all
  // the work there is.
  return Serve(
      result, [](const PageLabel& label) { return label; }, VLM_PageLabel{l, first_page, last_page});
}

VLM_Exception VLM_PageLabelCompare(VLM_PageLabel* l, const VLM_PageLabel* d, VLM_Bool* result) {
  return Serve(
      result, [](PageLabel& a, const PageLabel& b) { return a == b; }, l, d);
}

VLM_Exception VLM_PageLabelIsValid(const VLM_PageLabel* l, VLM_Bool* result) {
  // An absent label answers false: && stops at the empty optional before it is dereferenced.
  return Serve(
      result, [](const std::optional<PageLabel>& label) { return label && label->IsValid(); }, l);
}

VLM_Exception VLM_PageLabelGetLabelTitle(VLM_PageLabel* l, int32_t page_num, VLM_UString* result) {
  return Serve(
      result, [](PageLabel& label, int page) { return label.Title(page); }, l, page_num);
}

VLM_Exception VLM_PageLabelGetStyle(const VLM_PageLabel* l, int32_t* result) {
  return Serve(result, &PageLabel::GetStyle, l);
}

VLM_Exception VLM_PageLabelSetStyle(VLM_PageLabel* l, int32_t style) {
  return Serve(&PageLabel::SetStyle, l, style);
}

VLM_Exception VLM_PageLabelGetPrefix(const VLM_PageLabel* l, VLM_UString* result) {
  return Serve(result, &PageLabel::GetPrefix, l);
}

VLM_Exception VLM_PageLabelSetPrefix(VLM_PageLabel* l, VLM_UString prefix) {
  return Serve(&PageLabel::SetPrefix, l, prefix);
}

VLM_Exception VLM_PageLabelGetStart(const VLM_PageLabel* l, int32_t* result) {
  return Serve(result, &PageLabel::GetStart, l);
}

VLM_Exception VLM_PageLabelSetStart(VLM_PageLabel* l, int32_t start_at) {
  return Serve(&PageLabel::SetStart, l, start_at);
}

VLM_Exception VLM_PageLabelGetFirstPageNum(VLM_PageLabel* l, int32_t* result) {
  return Serve(
      result, [](PageLabel& label) { return label.first_page(); }, l);
}

VLM_Exception VLM_PageLabelGetLastPageNum(VLM_PageLabel* l, int32_t* result) {
  return Serve(
      result, [](PageLabel& label) { return label.last_page(); }, l);
}

VLM_Exception VLM_PageLabelGetSDFObj(const VLM_PageLabel* l, VLM_Obj* result) {
  return Serve(result, &PageLabel::obj, l);
}

VLM_Exception VLM_PDFDocGetPageLabel(VLM_PDFDoc doc, int32_t page_num, VLM_PageLabel* result) {
  return Serve(result, &PageLabel::Of, doc, page_num);
}

VLM_Exception VLM_PDFDocSetPageLabel(VLM_PDFDoc doc, int32_t page_num, const VLM_PageLabel* label) {
  return Serve(&PageLabel::Place, doc, page_num, label);
}

VLM_Exception VLM_PDFDocRemovePageLabel(VLM_PDFDoc doc, int32_t page_num) {
  return Serve(&PageLabel::Remove, doc, page_num);
}
