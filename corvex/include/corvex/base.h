// Errors, strings, vectors, colour points and iterators.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

const char* VLM_GetFullMessage(VLM_Exception error);
VLM_Exception VLM_CreateExceptionEx(const char* condition, const char* file, int32_t line,
                                    const char* function, const char* message, uint32_t code);

enum { VLM_ENCODING_UTF8 = 5 };

// A `count` of -1 reads up to the first NUL.
VLM_Exception VLM_UStringCreateFromCharString(const char* bytes, int32_t count, int32_t encoding,
                                              VLM_UString* result);
// Without a buffer it only reports the size.
VLM_Exception VLM_UStringConvertToUtf8(VLM_UString text, char* buffer, int32_t size, VLM_Bool terminate,
                                       int32_t* result);
VLM_Exception VLM_UStringDestroy(VLM_UString text);

VLM_Exception VLM_VectorDestroy(VLM_Vector vector);

VLM_Exception VLM_ColorPtInit(double x, double y, double z, double w, VLM_ColorPt* result);
VLM_Exception VLM_ColorPtDestroy(VLM_ColorPt* cp);
VLM_Exception VLM_ColorPtCompare(const VLM_ColorPt* left, const VLM_ColorPt* right, VLM_Bool* result);
VLM_Exception VLM_ColorPtSet(VLM_ColorPt* cp, double x, double y, double z, double w);
VLM_Exception VLM_ColorPtSetByIndex(VLM_ColorPt* cp, int32_t colorant_index, double colorant_value);
VLM_Exception VLM_ColorPtGet(const VLM_ColorPt* cp, int32_t colorant_index, double* result);
VLM_Exception VLM_ColorPtSetColorantNum(VLM_ColorPt* cp, int32_t num);

typedef enum VLM_ItemKind {
  VLM_ITEM_HANDLE,
  VLM_ITEM_INT,
  VLM_ITEM_FIELD,
  VLM_ITEM_FDF_FIELD,
  VLM_ITEM_SIGNATURE_FIELD,
  VLM_ITEM_CHAR_DATA,
} VLM_ItemKind;

VLM_Exception VLM_IteratorHasNext(VLM_Iterator itr, VLM_Bool* result);
VLM_Exception VLM_IteratorNext(VLM_Iterator itr);
// `item` points to a variable of the type that `kind` names, which must be the iterator's.
VLM_Exception VLM_IteratorCurrent(VLM_Iterator itr, VLM_ItemKind kind, void* item);
VLM_Exception VLM_IteratorDestroy(VLM_Iterator itr);

VLM_END_DECLS
