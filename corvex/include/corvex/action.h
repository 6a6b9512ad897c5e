// Actions. Their types count from 0 in the order of ISO 32000-1, table 198.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_ActionCreateGoto(VLM_Destination dest, VLM_Action* result);
VLM_Exception VLM_ActionCreateGotoWithKey(VLM_ByteString key, VLM_Destination dest, VLM_Action* result);
// The other file's pages count from 0.
VLM_Exception VLM_ActionCreateGotoRemote(VLM_FileSpec file, int32_t page_num, VLM_Action* result);
VLM_Exception VLM_ActionCreateGotoRemoteSetNewWindow(VLM_FileSpec file, int32_t page_num, VLM_Bool new_window,
                                                     VLM_Action* result);
VLM_Exception VLM_ActionCreateURI(VLM_SDFDoc sdfdoc, const char* uri, VLM_Action* result);
VLM_Exception VLM_ActionCreateURIWithUString(VLM_SDFDoc sdfdoc, VLM_UString uri, VLM_Action* result);
VLM_Exception VLM_ActionCreateSubmitForm(VLM_FileSpec url, VLM_Action* result);
VLM_Exception VLM_ActionCreateLaunch(VLM_SDFDoc sdfdoc, const char* path, VLM_Action* result);
VLM_Exception VLM_ActionCreateHideField(VLM_SDFDoc sdfdoc, VLM_TextList field_names_list, VLM_Action* result);
VLM_Exception VLM_ActionCreateImportData(VLM_SDFDoc sdfdoc, const char* path, VLM_Action* result);
VLM_Exception VLM_ActionCreateResetForm(VLM_SDFDoc sdfdoc, VLM_Action* result);
VLM_Exception VLM_ActionCreateJavaScript(VLM_SDFDoc sdfdoc, const char* script, VLM_Action* result);
// An action's handle serves too.
VLM_Exception VLM_ActionCreate(VLM_Obj in_obj, VLM_Action* result);

VLM_Exception VLM_ActionCopy(VLM_Action in_action, VLM_Action* result);
VLM_Exception VLM_ActionGetSDFObj(VLM_Action action, VLM_Obj* result);
VLM_Exception VLM_ActionCompare(VLM_Action action, VLM_Action in_action, VLM_Bool* result);
VLM_Exception VLM_ActionIsValid(VLM_Action action, VLM_Bool* result);
VLM_Exception VLM_ActionGetType(VLM_Action action, int32_t* result);
// The `Action` element by which XFDF carries it in a link.
VLM_Exception VLM_ActionGetXFDF(VLM_Action action, VLM_UString* result);
VLM_Exception VLM_ActionGetDest(VLM_Action action, VLM_Destination* result);
// A dictionary or an array of them.
VLM_Exception VLM_ActionGetNext(VLM_Action action, VLM_Obj* result);
// `flag` is the bit of /Flags, counted from 0.
VLM_Exception VLM_Action_GetFormActionFlag(VLM_Action action, int32_t flag, VLM_Bool* result);
VLM_Exception VLM_Action_SetFormActionFlag(VLM_Action action, int32_t flag, VLM_Bool value);
VLM_Exception VLM_ActionNeedsWriteLock(VLM_Action action, VLM_Bool* result);

VLM_Exception VLM_PDFDocGetOpenAction(VLM_PDFDoc doc, VLM_Action* result);
// The null handle removes it.
VLM_Exception VLM_PDFDocSetOpenAction(VLM_PDFDoc doc, VLM_Action action);
// 0 before closing, 1 before and 2 after saving, 3 before and 4 after printing.
VLM_Exception VLM_PDFDocGetTriggerAction(VLM_PDFDoc doc, int32_t trigger, VLM_Action* result);

VLM_END_DECLS
