/*
 * Makes, checks, parses and writes dates for the C interface. A date may be attached to a string
 * object; VLM_DateUpdate later writes the date back to it.
 */
#include "corvex/date.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

const Obj& RequireString(const Obj& obj) {
  Require(obj.IsString(), "A date is held by a string");
  return obj;
}

bool WriteDate(Date date, Obj& string) {
  // Checked before the assignment, so that an object of another kind is never overwritten with a
  // date.
  RequireString(string);
  string.Assign(String(date.ToPdf()));
  return true;
}

}  // namespace

VLM_Exception VLM_DateInit(uint16_t year, int8_t month, int8_t day, int8_t hour, int8_t minute, int8_t second,
                           VLM_Date* result) {
  return Serve(
      result, [](Date date) { return date; }, VLM_Date{year, month, day, hour, minute, second});
}

VLM_Exception VLM_DateIsValid(const VLM_Date* date, VLM_Bool* result) {
  // An absent date counts as invalid.
  return Serve(
      result, [](std::optional<Date> given) { return given && given->IsValid(); }, date);
}

VLM_Exception VLM_DateAttach(VLM_Date* date, VLM_Obj d) {
  const auto attach = [&](Date& value, const Obj& string) {
    value = Date::Parse(RequireString(string).AsText());
    // Set only after parsing, so a string that is refused does not become the date's object.
    date->mp_obj = d;
  };
  return Serve(attach, date, d);
}

VLM_Exception VLM_DateUpdate(VLM_Date* date, VLM_Obj d, VLM_Bool* result) {
  // An object given by the caller wins over the attached one. `date` is tested before its field is
  // read. With no object from either, the result is false and nothing is written.
  const VLM_Obj target = d || !date ? d : date->mp_obj;
  if (!target)
    return Serve(
        result, [](Date) { return false; }, date);
  return Serve(result, &WriteDate, date, target);
}

VLM_Exception VLM_DateSetCurrentTime(VLM_Date* date) {
  return Serve([](Date& value) { value = Date::Now(); }, date);
}
