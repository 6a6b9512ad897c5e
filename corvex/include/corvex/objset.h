// Object sets, in which objects are made without a document.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_ObjSet);

VLM_Exception VLM_ObjSetCreate(VLM_ObjSet* result);
VLM_Exception VLM_ObjSetDestroy(VLM_ObjSet handle);
VLM_Exception VLM_ObjSetCreateName(VLM_ObjSet set, const char* name, VLM_Obj* result);
VLM_Exception VLM_ObjSetCreateArray(VLM_ObjSet set, VLM_Obj* result);
VLM_Exception VLM_ObjSetCreateBool(VLM_ObjSet set, VLM_Bool value, VLM_Obj* result);
VLM_Exception VLM_ObjSetCreateDict(VLM_ObjSet set, VLM_Obj* result);
VLM_Exception VLM_ObjSetCreateNumber(VLM_ObjSet set, double value, VLM_Obj* result);
VLM_Exception VLM_ObjSetCreateString(VLM_ObjSet set, VLM_UString value, VLM_Obj* result);
VLM_Exception VLM_ObjSetCreateNull(VLM_ObjSet set, VLM_Obj* result);
VLM_Exception VLM_ObjSetCreateFromJson(VLM_ObjSet set, VLM_UString json, VLM_Obj* result);

VLM_END_DECLS
