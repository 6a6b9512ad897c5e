/*
 * Wraps running a document's actions and scripts in plain C calls. Each call passes a callable and
 * its raw handles to a Serve helper, and what that returns is the error for the caller. An action
 * runs alone or inside an ActionParameter, which binds it to a field, annotation or page. For
 * keystrokes, a client creates the event data, executes an action with it, then reads the verdict
 * and the text from the result. Parameters, events, results and view change collections each have
 * their own destroy call.
 */
#include "corvex/execute.h"
#include "forms/execute.h"
#include "forms/field.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

// Fills ScriptEvent by position, so the order here must follow the order of its members. The
// event's kind is fixed; the rest comes from the client unchecked by this function.
ScriptEvent Keystroke(const std::string& field, const std::string& current, const std::string& change,
                      int start, int end) {
  return {"Keystroke", field, current, change, start, end};
}

// The parameter is a reference and the return a value, so the return itself makes the copy.
// Callers name the type, as in CopyOf<ScriptEvent>, because Serve needs one definite function to
// call.
template <class T>
T CopyOf(const T& value) {
  return value;
}

}  // namespace

VLM_Exception VLM_PDFDocJSContextInitialize(VLM_PDFDoc doc) {
  return Serve(&InitializeScripts, doc);
}

// Two kinds of handle arrive under one C type. The cast tells them apart at run time: a boxed
// ActionParameter runs with its target, anything else is treated as a bare action and wrapped in a
// parameter without one. A failed lookup also gives a null cast and so takes the second path.
VLM_Exception VLM_Action_Execute(VLM_Action action) {
  if (std::dynamic_pointer_cast<Boxed<ActionParameter>>(FindResource(IdOf(action))))
    return Serve(&Execute, action);
  return Serve([](const Action& alone) { Execute({alone}); }, action);
}

VLM_Exception VLM_ActionParameterCreate(VLM_Action action, VLM_ActionParameter* result) {
  return Serve(
      result, [](const Action& alone) { return ActionParameter{alone}; }, action);
}

VLM_Exception VLM_ActionParameterCreateWithField(VLM_Action action, const VLM_Field* field,
                                                 VLM_ActionParameter* result) {
  // The field is passed on as its dictionary, since ActionParameter::With takes the target as an
  // object.
  return Serve(
      result, [](const Action& run, const Field& target) { return ActionParameter::With(run, target.obj()); },
      action, field);
}

VLM_Exception VLM_ActionParameterCreateWithAnnot(VLM_Action action, VLM_Annot annot,
                                                 VLM_ActionParameter* result) {
  return Serve(result, &ActionParameter::With, action, annot);
}

VLM_Exception VLM_ActionParameterCreateWithPage(VLM_Action action, VLM_Page page,
                                                VLM_ActionParameter* result) {
  return Serve(result, &ActionParameter::With, action, page);
}

VLM_Exception VLM_ActionParameterGetAction(VLM_ActionParameter ap, VLM_Action* result) {
  return Serve(
      result, [](const ActionParameter& parameter) { return parameter.action; }, ap);
}

VLM_Exception VLM_ActionParameterDestroy(VLM_ActionParameter handle) {
  return ServeDestroy<ActionParameter>(handle);
}

VLM_Exception VLM_KeyStrokeEventDataCreate(VLM_UString field_name, VLM_UString current, VLM_UString change,
                                           int32_t selection_start, int32_t selection_end,
                                           VLM_KeyStrokeEventData* result) {
  return Serve(result, &Keystroke, field_name, current, change, selection_start, selection_end);
}

VLM_Exception VLM_KeyStrokeEventDataCopy(VLM_KeyStrokeEventData data, VLM_KeyStrokeEventData* result) {
  return Serve(result, CopyOf<ScriptEvent>, data);
}

VLM_Exception VLM_KeyStrokeEventDataDestroy(VLM_KeyStrokeEventData handle) {
  return ServeDestroy<ScriptEvent>(handle);
}

// Verdict and replacement text come back together in one ScriptResult, so the action runs once
// however often the two getters are called.
VLM_Exception VLM_ActionExecuteKeyStrokeAction(VLM_Action action, VLM_KeyStrokeEventData data,
                                               VLM_KeyStrokeActionResult* result) {
  return Serve(result, &ExecuteKeystroke, action, data);
}

VLM_Exception VLM_KeyStrokeActionResultIsValid(VLM_KeyStrokeActionResult action_ret, VLM_Bool* result) {
  return ServeTest(
      result, [](const ScriptResult& outcome) { return outcome.accepted; }, action_ret);
}

VLM_Exception VLM_KeyStrokeActionResultGetText(VLM_KeyStrokeActionResult action_ret, VLM_UString* result) {
  return Serve(
      result, [](const ScriptResult& outcome) { return outcome.text; }, action_ret);
}

VLM_Exception VLM_KeyStrokeActionResultCopy(VLM_KeyStrokeActionResult action_ret,
                                            VLM_KeyStrokeActionResult* result) {
  return Serve(result, CopyOf<ScriptResult>, action_ret);
}

VLM_Exception VLM_KeyStrokeActionResultDestroy(VLM_KeyStrokeActionResult handle) {
  return ServeDestroy<ScriptResult>(handle);
}

VLM_Exception VLM_ViewChangeCollectionCreate(VLM_ViewChangeCollection* result) {
  return Serve(result, [] { return ViewChanges(); });
}

VLM_Exception VLM_ViewChangeCollectionDestroy(VLM_ViewChangeCollection handle) {
  return ServeDestroy<ViewChanges>(handle);
}
