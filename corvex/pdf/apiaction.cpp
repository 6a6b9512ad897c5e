#include "corvex/action.h"
#include "pdf/action.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

template <Action::Type kType>
Action CreateForFile(Document& document, const std::string& path) {
  return Action::Create(document, kType, {{"F", FileSpec::Create(document, path, false)}});
}

}  // namespace

VLM_Exception VLM_ActionCreateGoto(VLM_Destination dest, VLM_Action* result) {
  return Serve(result, &Action::GoTo, dest);
}

VLM_Exception VLM_ActionCreateGotoWithKey(VLM_ByteString key, VLM_Destination dest, VLM_Action* result) {
  return Serve(result, &Action::GoToNamed, key, dest);
}

VLM_Exception VLM_ActionCreateGotoRemote(VLM_FileSpec file, int32_t page_num, VLM_Action* result) {
  return Serve(
      result,
      [](const FileSpec& remote, int index) { return Action::GoToRemote(remote, index, std::nullopt); }, file,
      page_num);
}

VLM_Exception VLM_ActionCreateGotoRemoteSetNewWindow(VLM_FileSpec file, int32_t page_num, VLM_Bool new_window,
                                                     VLM_Action* result) {
  return Serve(
      result,
      [](const FileSpec& remote, int index, bool in_new) {
        return Action::GoToRemote(remote, index, in_new);
      },
      file, page_num, new_window);
}

VLM_Exception VLM_ActionCreateURI(VLM_SDFDoc sdfdoc, const char* uri, VLM_Action* result) {
  return Serve(result, &Action::Uri, sdfdoc, uri);
}

VLM_Exception VLM_ActionCreateURIWithUString(VLM_SDFDoc sdfdoc, VLM_UString uri, VLM_Action* result) {
  return Serve(result, &Action::Uri, sdfdoc, uri);
}

VLM_Exception VLM_ActionCreateSubmitForm(VLM_FileSpec url, VLM_Action* result) {
  return Serve(result, &Action::SubmitForm, url);
}

VLM_Exception VLM_ActionCreateLaunch(VLM_SDFDoc sdfdoc, const char* path, VLM_Action* result) {
  return Serve(result, CreateForFile<Action::Type::kLaunch>, sdfdoc, path);
}

VLM_Exception VLM_ActionCreateHideField(VLM_SDFDoc sdfdoc, VLM_TextList field_names_list,
                                        VLM_Action* result) {
  return Serve(result, &Action::Hide, sdfdoc, field_names_list);
}

VLM_Exception VLM_ActionCreateImportData(VLM_SDFDoc sdfdoc, const char* path, VLM_Action* result) {
  return Serve(result, CreateForFile<Action::Type::kImportData>, sdfdoc, path);
}

VLM_Exception VLM_ActionCreateResetForm(VLM_SDFDoc sdfdoc, VLM_Action* result) {
  return Serve(
      result, [](Document& document) { return Action::Create(document, Action::Type::kResetForm); }, sdfdoc);
}

VLM_Exception VLM_ActionCreateJavaScript(VLM_SDFDoc sdfdoc, const char* script, VLM_Action* result) {
  return Serve(result, &Action::JavaScript, sdfdoc, script);
}

VLM_Exception VLM_ActionCreate(VLM_Obj in_obj, VLM_Action* result) {
  return VLM_ActionCopy(reinterpret_cast<VLM_Action>(in_obj), result) ? ServeCast(result, in_obj) : nullptr;
}

VLM_Exception VLM_ActionCopy(VLM_Action in_action, VLM_Action* result) {
  return ServeCast(result, in_action);
}

VLM_Exception VLM_ActionGetSDFObj(VLM_Action action, VLM_Obj* result) {
  return ServeCast(result, action);
}

VLM_Exception VLM_ActionCompare(VLM_Action action, VLM_Action in_action, VLM_Bool* result) {
  return Serve(result, &IsSameObj, action, in_action);
}

VLM_Exception VLM_ActionIsValid(VLM_Action action, VLM_Bool* result) {
  return ServeTest(result, &Action::IsValid, action);
}

VLM_Exception VLM_ActionGetType(VLM_Action action, int32_t* result) {
  return Serve(result, &Action::type, action);
}

VLM_Exception VLM_ActionGetDest(VLM_Action action, VLM_Destination* result) {
  return Serve(result, &Action::Dest, action);
}

VLM_Exception VLM_ActionGetNext(VLM_Action action, VLM_Obj* result) {
  return Serve(
      result, [](const Obj& dict) { return dict["Next"]; }, action);
}

VLM_Exception VLM_Action_GetFormActionFlag(VLM_Action action, int32_t flag, VLM_Bool* result) {
  return Serve(result, &Action::HasFormFlag, action, flag);
}

VLM_Exception VLM_Action_SetFormActionFlag(VLM_Action action, int32_t flag, VLM_Bool value) {
  return Serve(&Action::SetFormFlag, action, flag, value);
}

VLM_Exception VLM_ActionNeedsWriteLock(VLM_Action action, VLM_Bool* result) {
  return Serve(result, &Action::NeedsWriteLock, action);
}

VLM_Exception VLM_PDFDocGetOpenAction(VLM_PDFDoc doc, VLM_Action* result) {
  return Serve(result, &OpenAction, doc);
}

VLM_Exception VLM_PDFDocSetOpenAction(VLM_PDFDoc doc, VLM_Action action) {
  return Serve(&SetOpenAction, doc, action);
}

VLM_Exception VLM_PDFDocGetTriggerAction(VLM_PDFDoc doc, int32_t trigger, VLM_Action* result) {
  return Serve(result, &TriggerAction, doc, trigger);
}
