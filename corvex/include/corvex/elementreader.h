// Reads the elements of a page or a content stream.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_ElementReader);

VLM_Exception VLM_ElementReaderCreate(VLM_ElementReader* result);
VLM_Exception VLM_ElementReaderDestroy(VLM_ElementReader r);
VLM_Exception VLM_ElementReaderBeginOnPage(VLM_ElementReader r, VLM_Page page, VLM_OCGContext ctx);
VLM_Exception VLM_ElementReaderBegin(VLM_ElementReader r, VLM_Obj content_stream, VLM_Obj resource_dict,
                                     VLM_OCGContext ctx);
VLM_Exception VLM_ElementReaderAppendResource(VLM_ElementReader r, VLM_Obj res);
VLM_Exception VLM_ElementReaderNext(VLM_ElementReader r, VLM_Element* result);
VLM_Exception VLM_ElementReaderCurrent(VLM_ElementReader r, VLM_Element* result);

// Each opens a content of the current element, which End closes again.
VLM_Exception VLM_ElementReaderFormBegin(VLM_ElementReader r);
VLM_Exception VLM_ElementReaderPatternBegin(VLM_ElementReader r, VLM_Bool fill_pattern,
                                            VLM_Bool reset_ctm_tfm);
VLM_Exception VLM_ElementReaderType3FontBegin(VLM_ElementReader r, VLM_CharData* char_data,
                                              VLM_Obj resource_dict);
VLM_Exception VLM_ElementReaderEnd(VLM_ElementReader r, VLM_Bool* result);

VLM_Exception VLM_ElementReaderGetChangesIterator(VLM_ElementReader r, VLM_Iterator* result);
VLM_Exception VLM_ElementReaderIsChanged(VLM_ElementReader r, int32_t attrib, VLM_Bool* result);
VLM_Exception VLM_ElementReaderClearChangeList(VLM_ElementReader r);

VLM_Exception VLM_ElementReaderGetFont(VLM_ElementReader r, const char* name, VLM_Obj* result);
VLM_Exception VLM_ElementReaderGetXObject(VLM_ElementReader r, const char* name, VLM_Obj* result);
VLM_Exception VLM_ElementReaderGetShading(VLM_ElementReader r, const char* name, VLM_Obj* result);
VLM_Exception VLM_ElementReaderGetColorSpace(VLM_ElementReader r, const char* name, VLM_Obj* result);
VLM_Exception VLM_ElementReaderGetPattern(VLM_ElementReader r, const char* name, VLM_Obj* result);
VLM_Exception VLM_ElementReaderGetExtGState(VLM_ElementReader r, const char* name, VLM_Obj* result);

VLM_END_DECLS
