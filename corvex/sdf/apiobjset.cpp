#include "corvex/objset.h"
#include "sdf/objset.h"
#include "sdf/options.h"
#include "sdf/serve.h"

using namespace corvex;

template <class Stored, class... Given>
static Obj Create(ObjSet& set, Given... given) {
  return set.Create(Stored{given...});
}

VLM_Exception VLM_ObjSetCreate(VLM_ObjSet* result) {
  return Serve(result, [] { return ObjSet(); });
}

VLM_Exception VLM_ObjSetDestroy(VLM_ObjSet handle) {
  return ServeDestroy<ObjSet>(handle);
}

VLM_Exception VLM_ObjSetCreateName(VLM_ObjSet set, const char* name, VLM_Obj* result) {
  return Serve(result, Create<Name, std::string_view>, set, name);
}

VLM_Exception VLM_ObjSetCreateArray(VLM_ObjSet set, VLM_Obj* result) {
  return Serve(result, Create<Array>, set);
}

VLM_Exception VLM_ObjSetCreateBool(VLM_ObjSet set, VLM_Bool value, VLM_Obj* result) {
  return Serve(result, Create<bool, bool>, set, value);
}

VLM_Exception VLM_ObjSetCreateDict(VLM_ObjSet set, VLM_Obj* result) {
  return Serve(result, Create<Dict>, set);
}

VLM_Exception VLM_ObjSetCreateNumber(VLM_ObjSet set, double value, VLM_Obj* result) {
  return Serve(result, Create<double, double>, set, value);
}

VLM_Exception VLM_ObjSetCreateString(VLM_ObjSet set, VLM_UString value, VLM_Obj* result) {
  return Serve(result, Create<Text, std::string_view>, set, value);
}

VLM_Exception VLM_ObjSetCreateNull(VLM_ObjSet set, VLM_Obj* result) {
  return Serve(result, Create<std::nullptr_t>, set);
}

VLM_Exception VLM_ObjSetCreateFromJson(VLM_ObjSet set, VLM_UString json, VLM_Obj* result) {
  return Serve(
      result,
      [](ObjSet& home, std::string_view text) { return home.Create(Options::ParseValue(text).ToValue()); },
      set, json);
}
