#include "corvex/annot.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterAnnotCommands(CommandTable& table) {
  table.Add<VLM_AnnotCreate>("annotCreate", "doc", "type", "pos");
  table.Add<VLM_AnnotCreateFromObj>("annotCreateFromObj", "d");
  table.Add<VLM_AnnotCopy>("Annot.copy", "d");
  table.Add<VLM_AnnotCompare>("Annot.compare", "annot", "d");
  table.Add<VLM_AnnotIsValid>("Annot.isValid", "annot");
  table.Add<VLM_AnnotGetSDFObj>("Annot.getSDFObj", "annot");
  table.Add<VLM_AnnotGetType>("Annot.getType", "annot");
  table.Add<VLM_AnnotIsMarkup>("Annot.isMarkup", "annot");

  table.Add<VLM_AnnotGetRect>("Annot.getRect", "annot");
  table.Add<VLM_AnnotGetVisibleContentBox>("Annot.getVisibleContentBox", "annot");
  table.Add<VLM_AnnotSetRect>("Annot.setRect", "annot", "pos");
  table.Add<VLM_AnnotResize>("Annot.resize", "annot", "newrect");
  table.Add<VLM_AnnotGetRotation>("Annot.getRotation", "annot");
  table.Add<VLM_AnnotSetRotation>("Annot.setRotation", "annot", "angle");
  table.Add<VLM_AnnotGetPage>("Annot.getPage", "annot");
  table.Add<VLM_AnnotSetPage>("Annot.setPage", "annot", "page");

  table.Add<VLM_AnnotGetContents>("Annot.getContents", "annot");
  table.Add<VLM_AnnotSetContents>("Annot.setContents", "annot", "contents");
  table.Add<VLM_AnnotGetTriggerAction>("Annot.getTriggerAction", "annot", "trigger");
  table.Add<VLM_AnnotGetCustomData>("Annot.getCustomData", "annot", "key");
  table.Add<VLM_AnnotSetCustomData>("Annot.setCustomData", "annot", "key", "value");
  table.Add<VLM_AnnotDeleteCustomData>("Annot.deleteCustomData", "annot", "key");
  table.Add<VLM_AnnotGetUniqueID>("Annot.getUniqueID", "annot");
  table.Add<VLM_AnnotSetUniqueID>("Annot.setUniqueID", "annot", "id_buf");
  table.Add<VLM_AnnotGetDate>("Annot.getDate", "annot");
  table.Add<VLM_AnnotSetDate>("Annot.setDate", "annot", "date");
  table.Add<VLM_AnnotGetFlag>("Annot.getFlag", "annot", "flag");
  table.Add<VLM_AnnotSetFlag>("Annot.setFlag", "annot", "flag", "value");
  table.Add<VLM_AnnotGetStructParent>("Annot.getStructParent", "annot");
  table.Add<VLM_AnnotSetStructParent>("Annot.setStructParent", "annot", "parkeyval");
  table.Add<VLM_AnnotGetOptionalContent>("Annot.getOptionalContent", "annot");
  table.Add<VLM_AnnotSetOptionalContent>("Annot.setOptionalContent", "annot", "content");

  table.Add<VLM_AnnotGetColor>("Annot.getColor", "annot");
  table.Add<VLM_AnnotGetColorCompNum>("Annot.getColorCompNum", "annot");
  table.Add<VLM_AnnotSetColorDefault>("Annot.setColorDefault", "annot", "col");
  table.Add<VLM_AnnotSetColor>("Annot.setColor", "annot", "col", "numcomp");
  table.Add<VLM_AnnotGetColorAsRGB>("Annot.getColorAsRGB", "annot");
  table.Add<VLM_AnnotGetColorAsCMYK>("Annot.getColorAsCMYK", "annot");
  table.Add<VLM_AnnotGetColorAsGray>("Annot.getColorAsGray", "annot");

  table.Add<VLM_AnnotGetAppearance>("Annot.getAppearance", "annot", "annot_state", OrNull("app_state"));
  table.Add<VLM_AnnotSetAppearance>("Annot.setAppearance", "annot", "app_stream", "annot_state",
                                    OrNull("app_state"));
  table.Add<VLM_AnnotRemoveAppearance>("Annot.removeAppearance", "annot", "annot_state", OrNull("app_state"));
  table.Add<VLM_AnnotGetActiveAppearanceState>("Annot.getActiveAppearanceState", "annot");
  table.Add<VLM_AnnotSetActiveAppearanceState>("Annot.setActiveAppearanceState", "annot", "astate");
  table.Add<VLM_AnnotRefreshAppearance>("Annot.refreshAppearance", "annot");
  table.Add<VLM_AnnotRefreshAppearanceRefreshOptions>("Annot.refreshAppearanceRefreshOptions", "annot",
                                                      "options");
  table.Add<VLM_PDFDocRefreshAnnotAppearances>("PDFDoc.refreshAnnotAppearances", "doc", "options");
  table.Add<VLM_AnnotFlatten>("Annot.flatten", "annot", "page");
  table.Add<VLM_PDFDocFlattenAnnotations>("PDFDoc.flattenAnnotations", "doc", "forms_only");

  table.Add<VLM_PageGetNumAnnots>("Page.getNumAnnots", "page");
  table.Add<VLM_PageGetAnnot>("Page.getAnnot", "page", "index");
  table.Add<VLM_PageAnnotInsert>("Page.annotInsert", "page", "pos", "annot");
  table.Add<VLM_PageAnnotPushBack>("Page.annotPushBack", "page", "annot");
  table.Add<VLM_PageAnnotPushFront>("Page.annotPushFront", "page", "annot");
  table.Add<VLM_PageAnnotRemove>("Page.annotRemove", "page", "annot");
  table.Add<VLM_PageAnnotRemoveByIndex>("Page.annotRemoveByIndex", "page", "index");
}

}  // namespace velmora
