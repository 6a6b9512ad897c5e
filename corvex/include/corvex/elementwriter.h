// Writes elements onto a page or into a stream. The target changes when the writer is ended.
#pragma once

#include "corvex/elementreader.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_ElementWriter);

VLM_Exception VLM_ElementWriterCreate(VLM_ElementWriter* result);
VLM_Exception VLM_ElementWriterDestroy(VLM_ElementWriter w);
VLM_Exception VLM_ElementWriterBeginOnPage(VLM_ElementWriter w, VLM_Page page, int32_t placement,
                                           VLM_Bool page_coord_sys, VLM_Bool compress, VLM_Obj resources);
VLM_Exception VLM_ElementWriterBegin(VLM_ElementWriter w, VLM_PDFDoc doc, VLM_Bool compress);
VLM_Exception VLM_ElementWriterBeginOnObj(VLM_ElementWriter w, VLM_Obj stream_obj_to_update,
                                          VLM_Bool compress, VLM_Obj resources);
VLM_Exception VLM_ElementWriterEnd(VLM_ElementWriter w, VLM_Obj* result);

VLM_Exception VLM_ElementWriterWriteElement(VLM_ElementWriter w, VLM_Element element);
VLM_Exception VLM_ElementWriterWritePlacedElement(VLM_ElementWriter w, VLM_Element element);
VLM_Exception VLM_ElementWriterWriteGStateChanges(VLM_ElementWriter w, VLM_Element element);
VLM_Exception VLM_ElementWriterWriteBuffer(VLM_ElementWriter w, VLM_Bytes data_buf);
VLM_Exception VLM_ElementWriterWriteString(VLM_ElementWriter w, const char* str);
VLM_Exception VLM_ElementWriterFlush(VLM_ElementWriter w);
VLM_Exception VLM_ElementWriterSetDefaultGState(VLM_ElementWriter w, VLM_ElementReader reader);

VLM_END_DECLS
