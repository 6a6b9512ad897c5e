// The objects of a PDF file: their values, entries, items and stream data.
#pragma once

#include "corvex/filter.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_ObjGetType(VLM_Obj o, int32_t* result);
// Null for an object of an object set.
VLM_Exception VLM_ObjGetDoc(VLM_Obj o, VLM_SDFDoc* result);
VLM_Exception VLM_ObjWrite(VLM_Obj o, VLM_FilterWriter stream);
VLM_Exception VLM_ObjIsEqual(VLM_Obj o, VLM_Obj to, VLM_Bool* result);
VLM_Exception VLM_ObjIsNull(VLM_Obj o, VLM_Bool* result);
VLM_Exception VLM_ObjIsBool(VLM_Obj o, VLM_Bool* result);
VLM_Exception VLM_ObjIsNumber(VLM_Obj o, VLM_Bool* result);
VLM_Exception VLM_ObjIsName(VLM_Obj o, VLM_Bool* result);
VLM_Exception VLM_ObjIsString(VLM_Obj o, VLM_Bool* result);
VLM_Exception VLM_ObjIsDict(VLM_Obj o, VLM_Bool* result);
VLM_Exception VLM_ObjIsArray(VLM_Obj o, VLM_Bool* result);
VLM_Exception VLM_ObjIsStream(VLM_Obj o, VLM_Bool* result);
VLM_Exception VLM_ObjIsContainer(VLM_Obj o, VLM_Bool* result);

// The getters and setters refuse an object of another type.
VLM_Exception VLM_ObjGetBool(VLM_Obj o, VLM_Bool* result);
VLM_Exception VLM_ObjSetBool(VLM_Obj o, VLM_Bool b);
VLM_Exception VLM_ObjGetNumber(VLM_Obj o, double* result);
VLM_Exception VLM_ObjSetNumber(VLM_Obj o, double n);
VLM_Exception VLM_ObjGetName(VLM_Obj o, const char** result);
VLM_Exception VLM_ObjSetName(VLM_Obj o, const char* name);
VLM_Exception VLM_ObjSetString(VLM_Obj o, VLM_ByteString value);
VLM_Exception VLM_ObjSetUString(VLM_Obj o, VLM_UString value);
// Of a string, a name or a text stream.
VLM_Exception VLM_ObjGetAsPDFText(VLM_Obj o, VLM_UString* result);

VLM_Exception VLM_ObjIsIndirect(VLM_Obj o, VLM_Bool* result);
VLM_Exception VLM_ObjGetObjNum(VLM_Obj o, uint32_t* result);
VLM_Exception VLM_ObjGetGenNum(VLM_Obj o, uint16_t* result);
VLM_Exception VLM_ObjGetOffset(VLM_Obj o, size_t* result);
VLM_Exception VLM_ObjIsFree(VLM_Obj o, VLM_Bool* result);
VLM_Exception VLM_ObjIsLoaded(VLM_Obj o, VLM_Bool* result);
VLM_Exception VLM_ObjSetMark(VLM_Obj o, VLM_Bool mark);
VLM_Exception VLM_ObjIsMarked(VLM_Obj o, VLM_Bool* result);

VLM_Exception VLM_ObjGetRawStreamLength(VLM_Obj o, size_t* result);
VLM_Exception VLM_ObjGetRawStream(VLM_Obj o, VLM_Bool decrypt, VLM_Filter* result);
VLM_Exception VLM_ObjGetDecodedStream(VLM_Obj o, VLM_Filter* result);
VLM_Exception VLM_ObjSetStreamData(VLM_Obj obj, VLM_Bytes data_buf);
// Takes `filter_chain` over.
VLM_Exception VLM_ObjSetStreamDataWithFilter(VLM_Obj obj, VLM_Bytes data_buf, VLM_Filter filter_chain);

VLM_Exception VLM_ObjSize(VLM_Obj o, size_t* result);
VLM_Exception VLM_ObjGetDictIterator(VLM_Obj o, VLM_DictIterator* result);
// For a missing key, Find gives an iterator at its end, FindObj null, and Get an error.
VLM_Exception VLM_ObjFind(VLM_Obj o, const char* key, VLM_DictIterator* result);
VLM_Exception VLM_ObjFindObj(VLM_Obj o, const char* key, VLM_Obj* result);
VLM_Exception VLM_ObjGet(VLM_Obj o, const char* key, VLM_DictIterator* result);
VLM_Exception VLM_ObjEraseFromKey(VLM_Obj o, const char* key);
VLM_Exception VLM_ObjErase(VLM_Obj o, VLM_DictIterator pos);
VLM_Exception VLM_ObjRename(VLM_Obj o, const char* old_key, const char* new_key, VLM_Bool* result);
VLM_Exception VLM_ObjGetAt(VLM_Obj o, size_t index, VLM_Obj* result);
VLM_Exception VLM_ObjEraseAt(VLM_Obj o, size_t pos);

// These give the stored object.
VLM_Exception VLM_ObjPutName(VLM_Obj o, const char* key, const char* name, VLM_Obj* result);
VLM_Exception VLM_ObjPutArray(VLM_Obj o, const char* key, VLM_Obj* result);
VLM_Exception VLM_ObjPutBool(VLM_Obj o, const char* key, VLM_Bool value, VLM_Obj* result);
VLM_Exception VLM_ObjPutDict(VLM_Obj o, const char* key, VLM_Obj* result);
VLM_Exception VLM_ObjPutNumber(VLM_Obj o, const char* key, double value, VLM_Obj* result);
VLM_Exception VLM_ObjPutString(VLM_Obj o, const char* key, const char* value, VLM_Obj* result);
VLM_Exception VLM_ObjPutText(VLM_Obj o, const char* key, VLM_UString t, VLM_Obj* result);
VLM_Exception VLM_ObjPutNull(VLM_Obj o, const char* key);
VLM_Exception VLM_ObjPut(VLM_Obj o, const char* key, VLM_Obj input_obj, VLM_Obj* result);
VLM_Exception VLM_ObjPutRect(VLM_Obj o, const char* key, double x1, double y1, double x2, double y2,
                             VLM_Obj* result);
VLM_Exception VLM_ObjPutMatrix(VLM_Obj o, const char* key, const VLM_Matrix2D* mtx, VLM_Obj* result);

VLM_Exception VLM_ObjInsertName(VLM_Obj o, size_t pos, const char* name, VLM_Obj* result);
VLM_Exception VLM_ObjInsertArray(VLM_Obj o, size_t pos, VLM_Obj* result);
VLM_Exception VLM_ObjInsertBool(VLM_Obj o, size_t pos, VLM_Bool value, VLM_Obj* result);
VLM_Exception VLM_ObjInsertDict(VLM_Obj o, size_t pos, VLM_Obj* result);
VLM_Exception VLM_ObjInsertNumber(VLM_Obj o, size_t pos, double value, VLM_Obj* result);
VLM_Exception VLM_ObjInsertString(VLM_Obj o, size_t pos, const char* value, VLM_Obj* result);
VLM_Exception VLM_ObjInsertText(VLM_Obj o, size_t pos, VLM_UString t, VLM_Obj* result);
VLM_Exception VLM_ObjInsertNull(VLM_Obj o, size_t pos, VLM_Obj* result);
VLM_Exception VLM_ObjInsert(VLM_Obj o, size_t pos, VLM_Obj input_obj, VLM_Obj* result);
VLM_Exception VLM_ObjInsertRect(VLM_Obj o, size_t pos, double x1, double y1, double x2, double y2,
                                VLM_Obj* result);
VLM_Exception VLM_ObjInsertMatrix(VLM_Obj o, size_t pos, const VLM_Matrix2D* mtx, VLM_Obj* result);

VLM_Exception VLM_ObjPushBackName(VLM_Obj o, const char* name, VLM_Obj* result);
VLM_Exception VLM_ObjPushBackArray(VLM_Obj o, VLM_Obj* result);
VLM_Exception VLM_ObjPushBackBool(VLM_Obj o, VLM_Bool value, VLM_Obj* result);
VLM_Exception VLM_ObjPushBackDict(VLM_Obj o, VLM_Obj* result);
VLM_Exception VLM_ObjPushBackNumber(VLM_Obj o, double value, VLM_Obj* result);
VLM_Exception VLM_ObjPushBackString(VLM_Obj o, const char* value, VLM_Obj* result);
VLM_Exception VLM_ObjPushBackText(VLM_Obj o, VLM_UString t, VLM_Obj* result);
VLM_Exception VLM_ObjPushBackNull(VLM_Obj o, VLM_Obj* result);
VLM_Exception VLM_ObjPushBack(VLM_Obj o, VLM_Obj input_obj, VLM_Obj* result);
VLM_Exception VLM_ObjPushBackRect(VLM_Obj o, double x1, double y1, double x2, double y2, VLM_Obj* result);
VLM_Exception VLM_ObjPushBackMatrix(VLM_Obj o, const VLM_Matrix2D* mtx, VLM_Obj* result);

VLM_Exception VLM_DictIteratorHasNext(VLM_DictIterator itr, VLM_Bool* result);
VLM_Exception VLM_DictIteratorKey(VLM_DictIterator itr, VLM_Obj* result);
VLM_Exception VLM_DictIteratorValue(VLM_DictIterator itr, VLM_Obj* result);
VLM_Exception VLM_DictIteratorNext(VLM_DictIterator itr);
VLM_Exception VLM_DictIteratorDestroy(VLM_DictIterator handle);

VLM_END_DECLS
