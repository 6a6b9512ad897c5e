// File specifications and attachments.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_FileSpecCreate(VLM_PDFDoc doc, VLM_UString path, VLM_Bool embed, VLM_FileSpec* result);
VLM_Exception VLM_FileSpecCreateURL(VLM_PDFDoc doc, const char* url, VLM_FileSpec* result);
VLM_Exception VLM_FileSpecCreateFromObj(VLM_Obj f, VLM_FileSpec* result);
VLM_Exception VLM_FileSpecCopy(VLM_FileSpec d, VLM_FileSpec* result);
VLM_Exception VLM_FileSpecGetSDFObj(VLM_FileSpec fs, VLM_Obj* result);
VLM_Exception VLM_FileSpecCompare(VLM_FileSpec fs, VLM_FileSpec d, VLM_Bool* result);
VLM_Exception VLM_FileSpecIsValid(VLM_FileSpec fs, VLM_Bool* result);
VLM_Exception VLM_FileSpecGetFilePath(VLM_FileSpec fs, VLM_UString* result);
VLM_Exception VLM_FileSpecSetDesc(VLM_FileSpec fs, VLM_UString desc);

// For a file that is not embedded these give false and the null handle.
VLM_Exception VLM_FileSpecExport(VLM_FileSpec fs, VLM_UString save_as, VLM_Bool* result);
VLM_Exception VLM_FileSpecGetFileData(VLM_FileSpec fs, VLM_Filter* result);

VLM_Exception VLM_PDFDocAddFileAttachment(VLM_PDFDoc doc, VLM_UString file_key, VLM_FileSpec embedded_file);

VLM_END_DECLS
