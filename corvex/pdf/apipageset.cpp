/*
 * Creates, fills and destroys page sets for C callers, who hold each as a VLM_PageSet.
 */
#include "base/serve.h"
#include "corvex/pageset.h"
#include "pdf/pageset.h"

using namespace corvex;

VLM_Exception VLM_PageSetCreate(VLM_PageSet* result) {
  return Serve(result, [] { return PageSet(); });
}

VLM_Exception VLM_PageSetCreateSinglePage(int32_t one_page, VLM_PageSet* result) {
  // A single page is a range with equal ends: page 5 becomes 5 to 5.
  return VLM_PageSetCreateRange(one_page, one_page, result);
}

VLM_Exception VLM_PageSetCreateRange(int32_t range_start, int32_t range_end, VLM_PageSet* result) {
  // A function pointer carries no default arguments, so a lambda makes this two-argument call and
  // leaves the filter to PageSet::Of. The filtered variant can pass the pointer itself.
  return Serve(
      result, [](int first, int last) { return PageSet::Of(first, last); }, range_start, range_end);
}

VLM_Exception VLM_PageSetCreateFilteredRange(int32_t range_start, int32_t range_end, int32_t filter,
                                             VLM_PageSet* result) {
  return Serve(result, &PageSet::Of, range_start, range_end, filter);
}

VLM_Exception VLM_PageSetAddPage(VLM_PageSet page_set, int32_t one_page) {
  return Serve(&PageSet::AddPage, page_set, one_page);
}

VLM_Exception VLM_PageSetAddRange(VLM_PageSet page_set, int32_t range_start, int32_t range_end,
                                  int32_t filter) {
  return Serve(&PageSet::AddRange, page_set, range_start, range_end, filter);
}

VLM_Exception VLM_PageSetDestroy(VLM_PageSet handle) {
  return ServeDestroy<PageSet>(handle);
}
