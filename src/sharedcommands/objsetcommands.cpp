#include "corvex/objset.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterObjSetCommands(CommandTable& table) {
  table.Add<VLM_ObjSetCreate>("objSetCreate");
  table.Add<VLM_ObjSetDestroy>("ObjSet.destroy", "auto_dealloc_obj");
  table.Add<VLM_ObjSetCreateName>("ObjSet.createName", "set", "name");
  table.Add<VLM_ObjSetCreateArray>("ObjSet.createArray", "set");
  table.Add<VLM_ObjSetCreateBool>("ObjSet.createBool", "set", "value");
  table.Add<VLM_ObjSetCreateDict>("ObjSet.createDict", "set");
  table.Add<VLM_ObjSetCreateNumber>("ObjSet.createNumber", "set", "value");
  table.Add<VLM_ObjSetCreateString>("ObjSet.createString", "set", "value");
  table.Add<VLM_ObjSetCreateNull>("ObjSet.createNull", "set");
  table.Add<VLM_ObjSetCreateFromJson>("ObjSet.createFromJson", "set", "json");
}

}  // namespace velmora
