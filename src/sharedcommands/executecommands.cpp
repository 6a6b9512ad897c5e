#include "corvex/execute.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterExecuteCommands(CommandTable& table) {
  table.Add<VLM_PDFDocJSContextInitialize>("PDFDoc.jsContextInitialize", "doc");
  table.Add<VLM_Action_Execute>("Action.execute", "action");
  table.Add<VLM_ActionParameterCreate>("actionParameterCreate", "action");
  table.Add<VLM_ActionParameterCreateWithField>("Action.parameterCreateWithField", "action", "field");
  table.Add<VLM_ActionParameterCreateWithAnnot>("Action.parameterCreateWithAnnot", "action", "annot");
  table.Add<VLM_ActionParameterCreateWithPage>("Action.parameterCreateWithPage", "action", "page");
  table.Add<VLM_ActionParameterGetAction>("ActionParameter.getAction", "ap");
  table.Add<VLM_ActionParameterDestroy>("ActionParameter.destroy", "auto_dealloc_obj");
  table.Add<VLM_KeyStrokeEventDataCreate>("keyStrokeEventDataCreate", "field_name", "current", "change",
                                          "selection_start", "selection_end");
  table.Add<VLM_KeyStrokeEventDataCopy>("KeyStrokeEventData.copy", "data");
  table.Add<VLM_KeyStrokeEventDataDestroy>("KeyStrokeEventData.destroy", "auto_dealloc_obj");
  table.Add<VLM_ActionExecuteKeyStrokeAction>("Action.executeKeyStrokeAction", "action", "data");
  table.Add<VLM_KeyStrokeActionResultIsValid>("KeyStrokeActionResult.isValid", "action_ret");
  table.Add<VLM_KeyStrokeActionResultGetText>("KeyStrokeActionResult.getText", "action_ret");
  table.Add<VLM_KeyStrokeActionResultCopy>("KeyStrokeActionResult.copy", "action_ret");
  table.Add<VLM_KeyStrokeActionResultDestroy>("KeyStrokeActionResult.destroy", "auto_dealloc_obj");
  table.Add<VLM_ViewChangeCollectionCreate>("viewChangeCollectionCreate");
  table.Add<VLM_ViewChangeCollectionDestroy>("ViewChangeCollection.destroy", "auto_dealloc_obj");
}

}  // namespace velmora
