#pragma once

#include "pdf/destination.h"
#include "pdf/filespec.h"

namespace corvex {

// ISO 32000-1, table 197: before closing, before and after saving, before and after printing.
enum class DocumentTrigger { kWillClose, kWillSave, kDidSave, kWillPrint, kDidPrint, kLast = kDidPrint };

// An action dictionary (12.6). A view of a bare destination behaves as the go-to action that it stands for.
// Running one is the business of forms/execute.h.
class Action : public ObjView {
 public:
  using ObjView::ObjView;
  enum class Type {
    kGoTo,
    kGoToR,
    kGoToE,
    kLaunch,
    kThread,
    kURI,
    kSound,
    kMovie,
    kHide,
    kNamed,
    kSubmitForm,
    kResetForm,
    kImportData,
    kJavaScript,
    kSetOCGState,
    kRendition,
    kTrans,
    kGoTo3DView,
    kRichMediaExecute,
    kUnknown,
  };
  // The bit of /Flags (tables 237 and 239), counted from 0.
  enum class FormFlag { kExclude, kEmbedForm = 13, kLast = kEmbedForm };

  // With `entries` besides its type.
  static Action Create(Document& document, Type type, Dict entries = {});
  static Action GoTo(const Destination& destination);
  // Also enters the destination in the document's name tree.
  static Action GoToNamed(const Bytes& name, const Destination& destination);
  // The other file's pages count from 0, as they do in the action.
  static Action GoToRemote(const FileSpec& file, int page_index, std::optional<bool> new_window);
  static Action Uri(Document& document, std::string_view uri);
  static Action SubmitForm(const FileSpec& url);
  static Action Hide(Document& document, const std::vector<std::string>& field_names);
  static Action JavaScript(Document& document, std::string_view script);

  // The /A of an outline item or annotation, or else its /Dest; a view of nothing if it has neither.
  static Action Of(const Obj& owner);
  // Makes this the /A of `owner`, which then has no /Dest.
  void AssignTo(const Obj& owner) const;
  // The dictionary to store in `document`, which must be the action's own.
  Value StoredIn(Document& document) const;

  bool IsValid() const { return IsBareDestination() || obj()["S"].IsName(); }
  Type type() const;
  // A view of nothing for a type that has no destination.
  Destination Dest() const;
  // This action and all that follow it by /Next, in the order in which they run, each once.
  std::vector<Action> Chain() const;
  bool HasFormFlag(FormFlag flag) const;
  void SetFormFlag(FormFlag flag, bool value) const;
  // Whether running it may change the document.
  bool NeedsWriteLock() const;

 private:
  bool IsBareDestination() const { return obj().IsArray() || obj().IsName() || obj().IsString(); }
};

Action OpenAction(Document& document);
// Nothing removes it.
void SetOpenAction(Document& document, const std::optional<Action>& action);
Action TriggerAction(Document& document, DocumentTrigger trigger);

}  // namespace corvex
