// A rule of ISO 19005 is a row: what it is about, when it is broken, and how that is mended.
#pragma once

#include <functional>

#include "structure/pdfa/survey.h"

namespace corvex::pdfa {

struct Rule {
  using Test = std::function<bool(const Subject&)>;
  using Mend = std::function<void(const Subject&)>;

  int code;
  Levels levels;
  Role role;
  const char* message;
  // Null where having the role is the fault.
  Test is_broken = nullptr;
  // Null where nothing helps, and where writing the file anew does.
  Mend mend = nullptr;
};

using Rules = std::vector<Rule>;

// The hundreds of a code tell its table.
Rules FileRules();
Rules ColorRules();
Rules GraphicsRules();
Rules FontRules();
Rules InteractionRules();
Rules MetadataRules();
Rules DocumentRules();

// The rules of part 1 that only flattening can mend.
constexpr bool IsAboutTransparency(int code) {
  return code >= 340 && code <= 345;
}

// In the order of their codes, which is also the order of mending.
const Rules& AllRules();

// The rule that the subject has no such entry.
Rule Forbid(int code, Levels levels, Role role, const char* key, const char* message);
Rule::Test Has(const char* key);
Rule::Test Lacks(const char* key);
Rule::Mend Erase(const char* key);
Rule::Mend Put(const char* key, Value value);
// Takes the subject out of the array or dictionary that is its context.
void Unlink(const Subject& subject);

}  // namespace corvex::pdfa
