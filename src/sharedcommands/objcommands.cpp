#include "corvex/obj.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterObjCommands(CommandTable& table) {
  table.Add<VLM_ObjGetType>("Obj.getType", "o");
  table.Add<VLM_ObjGetDoc>("Obj.getDoc", "o");
  table.Add<VLM_ObjWrite>("Obj.write", "o", "stream");
  table.Add<VLM_ObjIsEqual>("Obj.isEqual", "o", "to");
  table.Add<VLM_ObjIsNull>("Obj.isNull", "o");
  table.Add<VLM_ObjIsBool>("Obj.isBool", "o");
  table.Add<VLM_ObjIsNumber>("Obj.isNumber", "o");
  table.Add<VLM_ObjIsName>("Obj.isName", "o");
  table.Add<VLM_ObjIsString>("Obj.isString", "o");
  table.Add<VLM_ObjIsDict>("Obj.isDict", "o");
  table.Add<VLM_ObjIsArray>("Obj.isArray", "o");
  table.Add<VLM_ObjIsStream>("Obj.isStream", "o");
  table.Add<VLM_ObjIsContainer>("Obj.isContainer", "o");

  table.Add<VLM_ObjGetBool>("Obj.getBool", "o");
  table.Add<VLM_ObjSetBool>("Obj.setBool", "o", "b");
  table.Add<VLM_ObjGetNumber>("Obj.getNumber", "o");
  table.Add<VLM_ObjSetNumber>("Obj.setNumber", "o", "n");
  table.Add<VLM_ObjGetName>("Obj.getName", "o");
  table.Add<VLM_ObjSetName>("Obj.setName", "o", "name");
  table.Add<VLM_ObjSetString>("Obj.setString", "o", "value");
  table.Add<VLM_ObjSetUString>("Obj.setUString", "o", "value");
  table.Add<VLM_ObjGetAsPDFText>("Obj.getAsPDFText", "o");

  table.Add<VLM_ObjIsIndirect>("Obj.isIndirect", "o");
  table.Add<VLM_ObjGetObjNum>("Obj.getObjNum", "o");
  table.Add<VLM_ObjGetGenNum>("Obj.getGenNum", "o");
  table.Add<VLM_ObjGetOffset>("Obj.getOffset", "o");
  table.Add<VLM_ObjIsFree>("Obj.isFree", "o");
  table.Add<VLM_ObjIsLoaded>("Obj.isLoaded", "o");
  table.Add<VLM_ObjSetMark>("Obj.setMark", "o", "mark");
  table.Add<VLM_ObjIsMarked>("Obj.isMarked", "o");

  table.Add<VLM_ObjGetRawStreamLength>("Obj.getRawStreamLength", "o");
  table.Add<VLM_ObjGetRawStream>("Obj.getRawStream", "o", "decrypt");
  table.Add<VLM_ObjGetDecodedStream>("Obj.getDecodedStream", "o");
  table.Add<VLM_ObjSetStreamData>("Obj.setStreamData", "obj", "data_buf");
  table.Add<VLM_ObjSetStreamDataWithFilter>("Obj.setStreamDataWithFilter", "obj", "data_buf",
                                            "no_own_filter_chain");

  table.Add<VLM_ObjSize>("Obj.size", "o");
  table.Add<VLM_ObjGetDictIterator>("Obj.getDictIterator", "o");
  table.Add<VLM_ObjFind>("Obj.find", "o", "key");
  table.Add<VLM_ObjFindObj>("Obj.findObj", "o", "key");
  table.Add<VLM_ObjGet>("Obj.get", "o", "key");
  table.Add<VLM_ObjEraseFromKey>("Obj.eraseFromKey", "o", "key");
  table.Add<VLM_ObjErase>("Obj.erase", "o", "pos");
  table.Add<VLM_ObjRename>("Obj.rename", "o", "old_key", "new_key");
  table.Add<VLM_ObjGetAt>("Obj.getAt", "o", "index");
  table.Add<VLM_ObjEraseAt>("Obj.eraseAt", "o", "pos");

  table.Add<VLM_ObjPutName>("Obj.putName", "o", "key", "name");
  table.Add<VLM_ObjPutArray>("Obj.putArray", "o", "key");
  table.Add<VLM_ObjPutBool>("Obj.putBool", "o", "key", "value");
  table.Add<VLM_ObjPutDict>("Obj.putDict", "o", "key");
  table.Add<VLM_ObjPutNumber>("Obj.putNumber", "o", "key", "value");
  table.Add<VLM_ObjPutString>("Obj.putString", "o", "key", "value");
  table.Add<VLM_ObjPutText>("Obj.putText", "o", "key", "t");
  table.Add<VLM_ObjPutNull>("Obj.putNull", "o", "key");
  table.Add<VLM_ObjPut>("Obj.put", "o", "key", "input_obj");
  table.Add<VLM_ObjPutRect>("Obj.putRect", "o", "key", "x1", "y1", "x2", "y2");
  table.Add<VLM_ObjPutMatrix>("Obj.putMatrix", "o", "key", "mtx");

  table.Add<VLM_ObjInsertName>("Obj.insertName", "o", "pos", "name");
  table.Add<VLM_ObjInsertArray>("Obj.insertArray", "o", "pos");
  table.Add<VLM_ObjInsertBool>("Obj.insertBool", "o", "pos", "value");
  table.Add<VLM_ObjInsertDict>("Obj.insertDict", "o", "pos");
  table.Add<VLM_ObjInsertNumber>("Obj.insertNumber", "o", "pos", "value");
  table.Add<VLM_ObjInsertString>("Obj.insertString", "o", "pos", "value");
  table.Add<VLM_ObjInsertText>("Obj.insertText", "o", "pos", "t");
  table.Add<VLM_ObjInsertNull>("Obj.insertNull", "o", "pos");
  table.Add<VLM_ObjInsert>("Obj.insert", "o", "pos", "input_obj");
  table.Add<VLM_ObjInsertRect>("Obj.insertRect", "o", "pos", "x1", "y1", "x2", "y2");
  table.Add<VLM_ObjInsertMatrix>("Obj.insertMatrix", "o", "pos", "mtx");

  table.Add<VLM_ObjPushBackName>("Obj.pushBackName", "o", "name");
  table.Add<VLM_ObjPushBackArray>("Obj.pushBackArray", "o");
  table.Add<VLM_ObjPushBackBool>("Obj.pushBackBool", "o", "value");
  table.Add<VLM_ObjPushBackDict>("Obj.pushBackDict", "o");
  table.Add<VLM_ObjPushBackNumber>("Obj.pushBackNumber", "o", "value");
  table.Add<VLM_ObjPushBackString>("Obj.pushBackString", "o", "value");
  table.Add<VLM_ObjPushBackText>("Obj.pushBackText", "o", "t");
  table.Add<VLM_ObjPushBackNull>("Obj.pushBackNull", "o");
  table.Add<VLM_ObjPushBack>("Obj.pushBack", "o", "input_obj");
  table.Add<VLM_ObjPushBackRect>("Obj.pushBackRect", "o", "x1", "y1", "x2", "y2");
  table.Add<VLM_ObjPushBackMatrix>("Obj.pushBackMatrix", "o", "mtx");

  table.Add<VLM_DictIteratorHasNext>("DictIterator.hasNext", "itr");
  table.Add<VLM_DictIteratorKey>("DictIterator.key", "itr");
  table.Add<VLM_DictIteratorValue>("DictIterator.value", "itr");
  table.Add<VLM_DictIteratorNext>("DictIterator.next", "itr");
  table.Add<VLM_DictIteratorDestroy>("DictIterator.destroy", "auto_dealloc_obj");
}

}  // namespace velmora
