/*
 * Joins the tables of rules into one list and supplies the small tests and mends that rows are
 * built from. Has, Lacks, Erase and Put return closures that run later, against a Subject.
 */
#include "structure/pdfa/rule.h"

#include "sdf/walk.h"

namespace corvex::pdfa {

const Rules& AllRules() {
  // The list is never destroyed, so it stays usable while other static objects are torn down.
  static const Rules& rules = *[] {
    auto* all = new Rules;
    for (const auto table :
         {FileRules, ColorRules, GraphicsRules, FontRules, InteractionRules, MetadataRules, DocumentRules}) {
      std::ranges::move(table(), std::back_inserter(*all));
    }
    return all;
  }();
  return rules;
}

Rule Forbid(int code, Levels levels, Role role, const char* key, const char* message) {
  return {code, levels, role, message, Has(key), Erase(key)};
}

Rule::Test Has(const char* key) {
  // Captures the pointer and not the text, so the key must outlive the rule, as a literal does.
  return [key](const Subject& it) { return static_cast<bool>(it[key]); };
}

Rule::Test Lacks(const char* key) {
  return std::not_fn(Has(key));
}

Rule::Mend Erase(const char* key) {
  return [key](const Subject& it) { it.obj.Erase(key); };
}

Rule::Mend Put(const char* key, Value value) {
  return [key, value](const Subject& it) { it.obj.Put(key, value); };
}

void Unlink(const Subject& subject) {
  EraseItemsIf(subject.context, [&](const Obj& item) { return item == subject.obj; });
  // There is no early exit, since the object may stand under several keys.
  for (const auto& [key, value] : subject.context.Entries()) {
    if (value == subject.obj) subject.context.Erase(key);
  }
}

}  // namespace corvex::pdfa
