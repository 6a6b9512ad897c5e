// Running actions and a document's scripts.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_ActionParameter);
VLM_DECLARE_HANDLE(VLM_KeyStrokeActionResult);
VLM_DECLARE_HANDLE(VLM_KeyStrokeEventData);
VLM_DECLARE_HANDLE(VLM_ViewChangeCollection);

VLM_Exception VLM_PDFDocJSContextInitialize(VLM_PDFDoc doc);
// An action parameter's handle serves too.
VLM_Exception VLM_Action_Execute(VLM_Action action);

VLM_Exception VLM_ActionParameterCreate(VLM_Action action, VLM_ActionParameter* result);
VLM_Exception VLM_ActionParameterCreateWithField(VLM_Action action, const VLM_Field* field,
                                                 VLM_ActionParameter* result);
VLM_Exception VLM_ActionParameterCreateWithAnnot(VLM_Action action, VLM_Annot annot,
                                                 VLM_ActionParameter* result);
VLM_Exception VLM_ActionParameterCreateWithPage(VLM_Action action, VLM_Page page,
                                                VLM_ActionParameter* result);
VLM_Exception VLM_ActionParameterGetAction(VLM_ActionParameter ap, VLM_Action* result);
VLM_Exception VLM_ActionParameterDestroy(VLM_ActionParameter handle);

// The selection counts characters of `current`; a negative start is its end.
VLM_Exception VLM_KeyStrokeEventDataCreate(VLM_UString field_name, VLM_UString current, VLM_UString change,
                                           int32_t selection_start, int32_t selection_end,
                                           VLM_KeyStrokeEventData* result);
VLM_Exception VLM_KeyStrokeEventDataCopy(VLM_KeyStrokeEventData data, VLM_KeyStrokeEventData* result);
VLM_Exception VLM_KeyStrokeEventDataDestroy(VLM_KeyStrokeEventData handle);

VLM_Exception VLM_ActionExecuteKeyStrokeAction(VLM_Action action, VLM_KeyStrokeEventData data,
                                               VLM_KeyStrokeActionResult* result);
// Whether the script accepted the keystroke.
VLM_Exception VLM_KeyStrokeActionResultIsValid(VLM_KeyStrokeActionResult action_ret, VLM_Bool* result);
// The field's whole text after the keystroke; as before, if that was refused.
VLM_Exception VLM_KeyStrokeActionResultGetText(VLM_KeyStrokeActionResult action_ret, VLM_UString* result);
VLM_Exception VLM_KeyStrokeActionResultCopy(VLM_KeyStrokeActionResult action_ret,
                                            VLM_KeyStrokeActionResult* result);
VLM_Exception VLM_KeyStrokeActionResultDestroy(VLM_KeyStrokeActionResult handle);

VLM_Exception VLM_ViewChangeCollectionCreate(VLM_ViewChangeCollection* result);
VLM_Exception VLM_ViewChangeCollectionDestroy(VLM_ViewChangeCollection handle);

VLM_END_DECLS
