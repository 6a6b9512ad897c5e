#include "forms/execute.h"

#include <unordered_set>

#include "annots/annot.h"
#include "base/settings.h"
#include "forms/field.h"
#include "pdf/layers.h"
#include "sdf/walk.h"

namespace corvex {
namespace {

using Type = Action::Type;

void RequireRunnable(const Action& action) {
  const std::string name = action.obj()["S"].AsName();
  switch (action.type()) {
    case Type::kGoToR:
    case Type::kGoToE:
    case Type::kLaunch:
    case Type::kURI:
    case Type::kSubmitForm:
    case Type::kImportData:
      Fail("A ", name, " action is not run: nothing is opened or sent on a document's word");
    case Type::kSound:
    case Type::kMovie:
    case Type::kRendition:
    case Type::kRichMediaExecute:
    case Type::kUnknown: Fail("An action of the type \"", name, "\" cannot be run");
    case Type::kJavaScript: Require(settings::javascript_enabled.Get(), "JavaScript is switched off"); break;
    default: break;
  }
}

// The fields at or below one that is given by its full name or its dictionary.
std::vector<Field> FieldsOf(const Obj& reference) {
  if (reference.IsString())
    return reference.AsText().empty() ? std::vector<Field>()
                                      : Field::All(reference.document(), reference.AsText());
  std::vector<Field> fields;
  for (const Obj& node : Descendants(reference, "Kids")) {
    if (!node["Kids"]) fields.emplace_back(node);
  }
  return fields;
}

void ResetForm(const Action& action) {
  const Obj list = action.obj()["Fields"];
  std::unordered_set<uintptr_t> listed;
  for (const Obj& reference : OneOrMany(list)) {
    for (const Field& field : FieldsOf(reference)) listed.insert(field.obj().Identity());
  }
  const bool excludes = !list || action.HasFormFlag(Action::FormFlag::kExclude);
  for (const Field& field : Field::All(action.document())) {
    if (listed.contains(field.obj().Identity()) != excludes) field.Reset();
  }
}

void Hide(const Action& action) {
  const bool hidden = action.obj()["H"].AsBool(true);
  for (const Obj& target : OneOrMany(action.obj()["T"])) {
    if (target["Subtype"]) {
      Annot(target).SetFlag(AnnotFlag::kHidden, hidden);
      continue;
    }
    for (const Field& field : FieldsOf(target)) {
      for (const Obj& widget : field.Widgets()) Annot(widget).SetFlag(AnnotFlag::kHidden, hidden);
    }
  }
}

// The document has no current states but those of its default configuration.
void SetLayerStates(const Action& action) {
  const LayerConfig config = LayerConfig::DefaultOf(action.document());
  std::string operation;
  for (const Obj& item : action.obj()["State"].Items()) {
    if (item.IsName()) operation = item.AsName();
    const Layer layer(item);
    if (!layer.IsValid() || !config.obj()) continue;
    const bool on = operation == "Toggle" ? !config.InitialState(layer) : operation == "ON";
    for (const Obj& group : config.obj()["RBGroups"].Items()) {
      if (!on || !group.IndexOf(item) || !action.obj()["PreserveRB"].AsBool(true)) continue;
      for (const Obj& rival : group.Items()) {
        if (Layer(rival).IsValid()) config.SetInitialState(Layer(rival), false);
      }
    }
    config.SetInitialState(layer, on);
  }
}

ScriptResult Run(const Action& first, const ScriptEvent& event) {
  Require(first.IsValid(), "The object is not an action");
  const std::vector<Action> chain = first.Chain();
  std::ranges::for_each(chain, RequireRunnable);
  ScriptResult result{true, event.value};
  for (const Action& action : chain) {
    if (action.type() == Type::kResetForm) ResetForm(action);
    if (action.type() == Type::kHide) Hide(action);
    if (action.type() == Type::kSetOCGState) SetLayerStates(action);
    if (action.type() == Type::kJavaScript && result.accepted)
      result = RunScript(action.document(), action.obj()["JS"].AsText(), event);
  }
  return result;
}

// A field's own trigger action gets the event of that trigger.
ScriptEvent EventOf(const ActionParameter& parameter) {
  if (!parameter.target.Inherited("FT")) return {};
  const Field field(parameter.target);
  ScriptEvent event{.field = field.FullName(), .value = field.ValueAsText()};
  constexpr const char* kNames[] = {"Keystroke", "Format", "Validate", "Calculate"};
  for (int trigger = 0; const char* name : kNames) {
    if (field.TriggerAction(static_cast<FieldTrigger>(trigger++)) == parameter.action.obj())
      event.name = name;
  }
  return event;
}

}  // namespace

ActionParameter ActionParameter::With(const Action& action, const Obj& target) {
  Require(&action.document() == &target.document(), "The action belongs to another document");
  return {action, target};
}

void Execute(const ActionParameter& parameter) {
  Run(parameter.action, EventOf(parameter));
}

ScriptResult ExecuteKeystroke(const Action& action, const ScriptEvent& keystroke) {
  Require(action.type() == Type::kJavaScript, "A keystroke action must be a JavaScript action");
  const ScriptResult result = Run(action, keystroke);
  return result.accepted ? result : ScriptResult{false, keystroke.value};
}

}  // namespace corvex
