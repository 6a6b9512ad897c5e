// FDF documents and their fields, XFDF, and their exchange with PDF documents.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_LIST(VLM_PDFDocList, VLM_PDFDoc);

enum { VLM_FDF_FIELDS, VLM_FDF_ANNOTATIONS, VLM_FDF_BOTH };

// An appearance that the merged data named by reference, and the annotation that now has it.
typedef struct VLM_AppearanceChange {
  int32_t oldObjNum, newObjNum, genNum, pageNum;
  VLM_Bool discardAppearance;
} VLM_AppearanceChange;
VLM_DECLARE_LIST(VLM_AppearanceChangeList, VLM_AppearanceChange);

VLM_Exception VLM_FDFDocCreate(VLM_FDFDoc* result);
VLM_Exception VLM_FDFDocCreateFromUFilePath(VLM_UString filepath, VLM_FDFDoc* result);
VLM_Exception VLM_FDFDocCreateFromStream(VLM_Filter no_own_stream, VLM_FDFDoc* result);
VLM_Exception VLM_FDFDocCreateFromMemoryBuffer(VLM_Bytes buf, VLM_FDFDoc* result);
// Takes XML text or the path of a file.
VLM_Exception VLM_FDFDocCreateFromXFDF(VLM_UString file_name, VLM_FDFDoc* result);
// Never takes the text for a path.
VLM_Exception VLM_FDFDocCreateFromXFDFText(VLM_UString xml, VLM_FDFDoc* result);
VLM_Exception VLM_FDFDocDestroy(VLM_FDFDoc auto_dealloc_obj);
VLM_Exception VLM_FDFDocIsModified(VLM_FDFDoc doc, VLM_Bool* result);
VLM_Exception VLM_FDFDocSave(VLM_FDFDoc doc, VLM_UString path);
VLM_Exception VLM_FDFDocSaveMemoryBuffer(VLM_FDFDoc doc, VLM_Bytes* result);
VLM_Exception VLM_FDFDocSaveAsXFDF(VLM_FDFDoc doc, VLM_UString filepath);
VLM_Exception VLM_FDFDocSaveAsXFDFWithOptions(VLM_FDFDoc doc, VLM_UString filepath, VLM_OptionsText opts);
VLM_Exception VLM_FDFDocSaveAsXFDFAsString(VLM_FDFDoc doc, VLM_UString* result);
VLM_Exception VLM_FDFDocSaveAsXFDFAsStringWithOptions(VLM_FDFDoc doc, VLM_OptionsText opts,
                                                      VLM_UString* result);
VLM_Exception VLM_FDFDocMergeAnnots(VLM_FDFDoc doc, VLM_UString command_file, VLM_UString permitted_user);

VLM_Exception VLM_FDFDocGetSDFDoc(VLM_FDFDoc doc, VLM_SDFDoc* result);
VLM_Exception VLM_FDFDocGetTrailer(VLM_FDFDoc doc, VLM_Obj* result);
VLM_Exception VLM_FDFDocGetRoot(VLM_FDFDoc doc, VLM_Obj* result);
VLM_Exception VLM_FDFDocGetFDF(VLM_FDFDoc doc, VLM_Obj* result);
VLM_Exception VLM_FDFDocGetPDFFileName(VLM_FDFDoc doc, VLM_UString* result);
VLM_Exception VLM_FDFDocSetPDFFileName(VLM_FDFDoc doc, VLM_UString filepath);
VLM_Exception VLM_FDFDocGetID(VLM_FDFDoc doc, VLM_Obj* result);
VLM_Exception VLM_FDFDocSetID(VLM_FDFDoc doc, VLM_Obj id);
VLM_Exception VLM_FDFDocGetFieldIteratorBegin(VLM_FDFDoc doc, VLM_Iterator* result);
VLM_Exception VLM_FDFDocGetFieldIterator(VLM_FDFDoc doc, VLM_UString field_name, VLM_Iterator* result);
VLM_Exception VLM_FDFDocGetField(VLM_FDFDoc doc, VLM_UString field_name, VLM_FDFField* result);
VLM_Exception VLM_FDFDocFieldCreate(VLM_FDFDoc doc, VLM_UString field_name, int32_t type, VLM_Obj field_value,
                                    VLM_FDFField* result);
VLM_Exception VLM_FDFDocFieldCreateFromString(VLM_FDFDoc doc, VLM_UString field_name, int32_t type,
                                              VLM_UString field_value, VLM_FDFField* result);

VLM_Exception VLM_FDFFieldCreate(VLM_Obj field_dict, VLM_Obj fdf_dict, VLM_FDFField* result);
VLM_Exception VLM_FDFFieldGetValue(VLM_FDFField* field, VLM_Obj* result);
VLM_Exception VLM_FDFFieldSetValue(VLM_FDFField* field, VLM_Obj value);
VLM_Exception VLM_FDFFieldGetName(VLM_FDFField* field, VLM_UString* result);
VLM_Exception VLM_FDFFieldGetPartialName(VLM_FDFField* field, VLM_UString* result);
VLM_Exception VLM_FDFFieldGetSDFObj(const VLM_FDFField* field, VLM_Obj* result);
VLM_Exception VLM_FDFFieldFindAttribute(const VLM_FDFField* field, const char* attrib, VLM_Obj* result);

VLM_Exception VLM_PDFDocFDFExtract(VLM_PDFDoc doc, int32_t flag, VLM_FDFDoc* result);
VLM_Exception VLM_PDFDocFDFExtractPageSet(VLM_PDFDoc doc, VLM_PageSet pages_to_extract, int32_t flag,
                                          VLM_FDFDoc* result);
VLM_Exception VLM_PDFDocFDFMerge(VLM_PDFDoc doc, VLM_FDFDoc fdf_doc);
VLM_Exception VLM_PDFDocFDFUpdate(VLM_PDFDoc doc, VLM_FDFDoc fdf_doc);
VLM_Exception VLM_PDFDocFDFUpdateAppearanceDocs(VLM_PDFDoc doc, VLM_FDFDoc fdf_doc, VLM_TextList names,
                                                VLM_PDFDocList sources, VLM_AppearanceChangeList* result);
VLM_Exception VLM_PDFDocMergeXFDF(VLM_PDFDoc doc, VLM_Filter stream, VLM_OptionsText options);
VLM_Exception VLM_PDFDocMergeXFDFString(VLM_PDFDoc doc, VLM_UString xfdf, VLM_OptionsText options);

VLM_END_DECLS
