#include "pdf/action.h"

#include "sdf/document.h"
#include "sdf/entry.h"
#include "sdf/tree.h"
#include "sdf/walk.h"

namespace corvex {
namespace {

constexpr EnumEntry<Action::Type, 19> kType{
    "S",
    {"GoTo", "GoToR", "GoToE", "Launch", "Thread", "URI", "Sound", "Movie", "Hide", "Named", "SubmitForm",
     "ResetForm", "ImportData", "JavaScript", "SetOCGState", "Rendition", "Trans", "GoTo3DView",
     "RichMediaExecute"},
    Action::Type::kUnknown};

FlagEntry EntryOf(Action::FormFlag flag) {
  return {"Flags", static_cast<int>(flag) + 1};
}

// A URI action holds 7-bit ASCII (12.6.4.7).
std::string EscapeNonAscii(std::string_view uri) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string escaped;
  for (const unsigned char byte : uri) {
    escaped += byte < 0x80 ? std::string(1, byte) : Concat('%', kDigits[byte >> 4], kDigits[byte & 15]);
  }
  return escaped;
}

void RequireFile(const FileSpec& file) {
  Require(file.IsValid(), "The object is not a file specification");
}

}  // namespace

Action Action::Create(Document& document, Type type, Dict entries) {
  entries.entries.insert(entries.entries.begin(), {{"Type", Name("Action")}, {"S", kType.Write(type)}});
  return Action(document.NewIndirect(entries));
}

Action Action::GoTo(const Destination& destination) {
  Require(destination.IsNamed() || destination.IsValid(), "The destination is not valid");
  const Obj target = destination.IsNamed() ? destination.obj() : destination.Explicit();
  return Create(destination.document(), Type::kGoTo, {{"D", target}});
}

Action Action::GoToNamed(const Bytes& name, const Destination& destination) {
  Require(destination.IsValid(), "The destination is not valid");
  Document& document = destination.document();
  const Obj target = destination.Explicit();
  EnsureNameTree(document, "Dests").Put(name, target);
  document.Catalog()["Dests"].Erase(name);
  return Create(document, Type::kGoTo, {{"D", String(name)}});
}

Action Action::GoToRemote(const FileSpec& file, int page_index, std::optional<bool> new_window) {
  RequireFile(file);
  Require(page_index >= 0, "The page of a remote destination cannot be negative");
  const Action action =
      Create(file.document(), Type::kGoToR, {{"F", file}, {"D", Array{page_index, Name("Fit")}}});
  if (new_window) action.obj().Put("NewWindow", *new_window);
  return action;
}

Action Action::Uri(Document& document, std::string_view uri) {
  return Create(document, Type::kURI, {{"URI", String(EscapeNonAscii(uri))}});
}

Action Action::SubmitForm(const FileSpec& url) {
  RequireFile(url);
  return Create(url.document(), Type::kSubmitForm, {{"F", url}});
}

Action Action::Hide(Document& document, const std::vector<std::string>& field_names) {
  Array targets;
  for (const std::string& name : field_names) targets.items.push_back(Text(name));
  return Create(document, Type::kHide, {{"T", targets}});
}

Action Action::JavaScript(Document& document, std::string_view script) {
  return Create(document, Type::kJavaScript, {{"JS", Text(script)}});
}

Action Action::Of(const Obj& owner) {
  if (owner["A"].IsDict()) return Action(owner["A"]);
  const Obj destination = owner["Dest"];
  const Action action(destination.IsDict() ? destination["D"] : destination);
  return action.IsValid() ? action : Action();
}

Value Action::StoredIn(Document& document) const {
  Require(IsValid(), "The object is not an action");
  Require(&this->document() == &document, "The action belongs to another document");
  if (IsBareDestination()) return Dict{{"S", Name("GoTo")}, {"D", obj()}};
  return obj();
}

void Action::AssignTo(const Obj& owner) const {
  owner.Put("A", StoredIn(owner.document()));
  owner.Erase("Dest");
}

Action::Type Action::type() const {
  return IsBareDestination() ? Type::kGoTo : kType.Get(obj());
}

Destination Action::Dest() const {
  if (IsBareDestination()) return Destination(obj());
  return type() <= Type::kGoToE && obj()["D"] ? Destination(obj()["D"]) : Destination();
}

std::vector<Action> Action::Chain() const {
  if (IsBareDestination()) return {*this};
  const std::vector<Obj> chain = Descendants(obj(), "Next");
  return std::vector<Action>(chain.begin(), chain.end());
}

bool Action::HasFormFlag(FormFlag flag) const {
  return EntryOf(flag).Get(obj());
}

void Action::SetFormFlag(FormFlag flag, bool value) const {
  Require(type() == Type::kSubmitForm || type() == Type::kResetForm,
          "Only an action that submits or resets a form has these flags");
  EntryOf(flag).Set(obj(), value);
}

bool Action::NeedsWriteLock() const {
  return std::ranges::any_of(Chain(), [](const Action& action) {
    const Type type = action.type();
    return type == Type::kHide || type == Type::kResetForm || type == Type::kImportData ||
           type == Type::kJavaScript || type == Type::kSetOCGState;
  });
}

Action OpenAction(Document& document) {
  return Action(document.Catalog()["OpenAction"]);
}

void SetOpenAction(Document& document, const std::optional<Action>& action) {
  if (!action) return document.Catalog().Erase("OpenAction");
  document.Catalog().Put("OpenAction", action->StoredIn(document));
}

Action TriggerAction(Document& document, DocumentTrigger trigger) {
  constexpr const char* kKeys[] = {"WC", "WS", "DS", "WP", "DP"};
  return Action(document.Catalog()["AA"][kKeys[static_cast<int>(trigger)]]);
}

}  // namespace corvex
