#include "corvex/action.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterActionCommands(CommandTable& table) {
  table.Add<VLM_ActionCreateGoto>("actionCreateGoto", "dest");
  table.Add<VLM_ActionCreateGotoWithKey>("actionCreateGotoWithKey", "key", "dest");
  table.Add<VLM_ActionCreateGotoRemote>("actionCreateGotoRemote", "file", "page_num");
  table.Add<VLM_ActionCreateGotoRemoteSetNewWindow>("actionCreateGotoRemoteSetNewWindow", "file", "page_num",
                                                    "new_window");
  table.Add<VLM_ActionCreateURI>("actionCreateURI", "sdfdoc", "uri");
  table.Add<VLM_ActionCreateURIWithUString>("actionCreateURIWithUString", "sdfdoc", "uri");
  table.Add<VLM_ActionCreateSubmitForm>("actionCreateSubmitForm", "url");
  table.Add<VLM_ActionCreateLaunch>("actionCreateLaunch", "sdfdoc", "path");
  table.Add<VLM_ActionCreateHideField>("actionCreateHideField", "sdfdoc", "field_names_list");
  table.Add<VLM_ActionCreateImportData>("actionCreateImportData", "sdfdoc", "path");
  table.Add<VLM_ActionCreateResetForm>("actionCreateResetForm", "sdfdoc");
  table.Add<VLM_ActionCreateJavaScript>("actionCreateJavaScript", "sdfdoc", "script");
  table.Add<VLM_ActionCreate>("actionCreate", "in_obj");
  table.Add<VLM_ActionCopy>("Action.copy", "in_action");
  table.Add<VLM_ActionGetSDFObj>("Action.getSDFObj", "action");
  table.Add<VLM_ActionCompare>("Action.compare", "action", "in_action");
  table.Add<VLM_ActionIsValid>("Action.isValid", "action");
  table.Add<VLM_ActionGetType>("Action.getType", "action");
  table.Add<VLM_ActionGetXFDF>("Action.getXFDF", "action");
  table.Add<VLM_ActionGetDest>("Action.getDest", "action");
  table.Add<VLM_ActionGetNext>("Action.getNext", "action");
  table.Add<VLM_Action_GetFormActionFlag>("Action.getFormActionFlag", "action", "flag");
  table.Add<VLM_Action_SetFormActionFlag>("Action.setFormActionFlag", "action", "flag", "value");
  table.Add<VLM_ActionNeedsWriteLock>("Action.needsWriteLock", "action");
  table.Add<VLM_PDFDocGetOpenAction>("PDFDoc.getOpenAction", "doc");
  table.Add<VLM_PDFDocSetOpenAction>("PDFDoc.setOpenAction", "doc", "action");
  table.Add<VLM_PDFDocGetTriggerAction>("PDFDoc.getTriggerAction", "doc", "trigger");
}

}  // namespace velmora
