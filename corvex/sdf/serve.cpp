/*
 * Turns the handles of flat functions into objects, refusing one of the wrong kind, and objects
 * into handles; both ways take a share of the document.
 */
#include "sdf/serve.h"

#include "sdf/objhandles.h"

namespace corvex {

Obj& ResolveObj(AnyHandle handle, const std::type_info& kind) {
  ObjHandle& found = Resolve<ObjHandle>(handle);
  if (*found.kind != kind) FailHandle(handle);
  Call::Keep(found.obj.document().Share());
  return found.obj;
}

HandleId InternObj(const Obj& obj, const std::type_info& kind) {
  if (!obj.Exists()) return 0;
  const DocumentPtr document = obj.document().Share();
  document->Hold();
  return document->handles().HandleOf(obj, kind);
}

}  // namespace corvex
