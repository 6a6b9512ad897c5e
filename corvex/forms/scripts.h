// A document's JavaScript (ISO 32000-1, 12.6.4.16). No script runs unless one of these is called.
#pragma once

#include "sdf/obj.h"

namespace corvex {

// What a script finds in `event`.
struct ScriptEvent {
  std::string name = "Exec";
  // The full name of the target, if that is a field.
  std::string field;
  std::string value;
  // For a keystroke: what was typed, and the characters of `value` that it replaces.
  std::string change;
  int selection_start = 0, selection_end = 0;
};

struct ScriptResult {
  bool accepted = true;
  // The event's value, for a keystroke with the change made.
  std::string text;
};

// Runs the scripts of the document's name tree, unless that has been done or JavaScript is switched off.
// One that fails is only logged.
void InitializeScripts(Document& document);
// Initializes first. What the script throws is an error.
ScriptResult RunScript(Document& document, const std::string& script, const ScriptEvent& event);

}  // namespace corvex
