#include "corvex/indirect.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterIndirectCommands(CommandTable& table) {
  table.Add<VLM_SDFDocGetTrailer>("SDFDoc.getTrailer", "doc");
  table.Add<VLM_SDFDocGetObj>("SDFDoc.getObj", "doc", "obj_num");
  table.Add<VLM_SDFDocXRefSize>("SDFDoc.xRefSize", "doc");
  table.Add<VLM_SDFDocClearMarks>("SDFDoc.clearMarks", "doc");
  table.Add<VLM_SDFDocSwap>("SDFDoc.swap", "doc", "obj_num1", "obj_num2");
  table.Add<VLM_SDFDocImportObj>("SDFDoc.importObj", "doc", "obj", "deep_copy");
  table.Add<VLM_SDFDocImportObjsWithExcludeList>("SDFDoc.importObjsWithExcludeList", "doc", "obj_list",
                                                 "exclude_list");
  table.Add<VLM_SDFDocApplyCustomQuery>("SDFDoc.applyCustomQuery", "doc", "query");

  table.Add<VLM_SDFDocCreateIndirectName>("SDFDoc.createIndirectName", "doc", "name");
  table.Add<VLM_SDFDocCreateIndirectName>("PDFDoc.createIndirectName", "doc", "name");
  table.Add<VLM_SDFDocCreateIndirectArray>("SDFDoc.createIndirectArray", "doc");
  table.Add<VLM_SDFDocCreateIndirectArray>("PDFDoc.createIndirectArray", "doc");
  table.Add<VLM_SDFDocCreateIndirectBool>("SDFDoc.createIndirectBool", "doc", "value");
  table.Add<VLM_SDFDocCreateIndirectBool>("PDFDoc.createIndirectBool", "doc", "value");
  table.Add<VLM_SDFDocCreateIndirectDict>("SDFDoc.createIndirectDict", "doc");
  table.Add<VLM_SDFDocCreateIndirectDict>("PDFDoc.createIndirectDict", "doc");
  table.Add<VLM_SDFDocCreateIndirectNumber>("SDFDoc.createIndirectNumber", "doc", "value");
  table.Add<VLM_SDFDocCreateIndirectNumber>("PDFDoc.createIndirectNumber", "doc", "value");
  table.Add<VLM_SDFDocCreateIndirectNull>("SDFDoc.createIndirectNull", "doc");
  table.Add<VLM_SDFDocCreateIndirectNull>("PDFDoc.createIndirectNull", "doc");
  table.Add<VLM_SDFDocCreateIndirectString>("SDFDoc.createIndirectString", "doc", "buf_value");
  table.Add<VLM_SDFDocCreateIndirectStringFromUString>("SDFDoc.createIndirectStringFromUString", "doc",
                                                       "str");
  table.Add<VLM_SDFDocCreateIndirectStringFromUString>("PDFDoc.createIndirectStringFromUString", "doc",
                                                       "str");
  table.Add<VLM_SDFDocCreateIndirectStream>("SDFDoc.createIndirectStream", "doc", "data_buf",
                                            "no_own_filter_chain");
  table.Add<VLM_SDFDocCreateIndirectStream>("PDFDoc.createIndirectStream", "doc", "data_buf",
                                            "no_own_filter_chain");
  table.Add<VLM_SDFDocCreateIndirectStreamFromFilter>("SDFDoc.createIndirectStreamFromFilter", "doc", "data",
                                                      "no_own_filter_chain");
  table.Add<VLM_SDFDocCreateIndirectStreamFromFilter>("PDFDoc.createIndirectStreamFromFilter", "doc", "data",
                                                      "no_own_filter_chain");
}

}  // namespace velmora
