// Which fields a signature locks.
#include "forms/field.h"

namespace corvex {
namespace {

// A lock dictionary (ISO 32000-1, table 233) or the parameters of a FieldMDP transform (table 256).
bool Covers(const Obj& lock, const std::string& name) {
  // The added dot makes an entry reach the fields below it and no others: "a.b" covers "a.b.c" but
  // not "a.bc".
  const bool listed = std::ranges::any_of(TextsOf(lock["Fields"]), [&](const std::string& entry) {
    return name == entry || name.starts_with(entry + '.');
  });
  // With an /Action other than these three, or none at all, nothing is covered.
  const std::string action = lock["Action"].AsName();
  return action == "All" || (action == "Include" && listed) || (action == "Exclude" && !listed);
}

bool ForbidsAllChanges(const Obj& parameters) {
  return parameters["P"].AsInt() == 1;
}

}  // namespace

bool Field::Locks(const std::string& name) const {
  if (Covers(obj()["Lock"], name) || ForbidsAllChanges(obj()["Lock"])) return true;
  return std::ranges::any_of(GetValue()["Reference"].Items(), [&](const Obj& reference) {
    const Obj method = reference["TransformMethod"], parameters = reference["TransformParams"];
    return method.IsName("FieldMDP") ? Covers(parameters, name)
                                     : method.IsName("DocMDP") && ForbidsAllChanges(parameters);
  });
}

bool Field::IsLockedBySignature() const {
  const std::string name = FullName();
  return std::ranges::any_of(All(document()), [&](const Field& field) {
    // Locks does not look at whether the field is signed, so the test for a dictionary as its
    // value comes first: a /Lock in an unsigned field has no effect yet.
    return field.type() == FieldType::kSignature && field.GetValue().IsDict() && field.Locks(name);
  });
}

}  // namespace corvex
