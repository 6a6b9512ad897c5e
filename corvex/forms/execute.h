// Running actions (ISO 32000-1, 12.6).
#pragma once

#include "forms/scripts.h"
#include "pdf/action.h"

namespace corvex {

// No command here has a view to change, so a collection of such changes stays empty.
struct ViewChanges {};

// An action, and the field, annotation or page that it acts on, if any.
struct ActionParameter {
  static ActionParameter With(const Action& action, const Obj& target);
  void Hold() const { action.Hold(); }

  Action action;
  Obj target;
};

// Runs the action and those that follow it. If any of them would reach outside the document, or play media,
// that is an error and none runs. Those that only move a view do nothing.
void Execute(const ActionParameter& parameter);

// The scripts' verdict, and the field's text after the keystroke. The field itself is not given that text.
ScriptResult ExecuteKeystroke(const Action& action, const ScriptEvent& keystroke);

}  // namespace corvex
