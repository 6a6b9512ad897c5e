// The document information dictionary.
#pragma once

#include "corvex/types.h"

// Reads and writes the entries that describe a document, such as its title and author. The handle
// comes from the document, or from an object that holds the dictionary or leads to it. Each of the
// six text entries can be read as text or as its object and set as text, while the two dates pass
// as VLM_Date values in memory that the caller provides.
VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_PDFDocInfo);

VLM_Exception VLM_PDFDocGetDocInfo(VLM_PDFDoc doc, VLM_PDFDocInfo* result);
// `tr` is the dictionary or the trailer.
VLM_Exception VLM_PDFDocInfoCreate(VLM_Obj tr, VLM_PDFDocInfo* result);
VLM_Exception VLM_PDFDocInfoCopy(VLM_PDFDocInfo info, VLM_PDFDocInfo* result);
VLM_Exception VLM_PDFDocInfoGetSDFObj(VLM_PDFDocInfo info, VLM_Obj* result);
VLM_Exception VLM_PDFDocInfoGetTitle(VLM_PDFDocInfo info, VLM_UString* result);
VLM_Exception VLM_PDFDocInfoGetTitleObj(VLM_PDFDocInfo info, VLM_Obj* result);
VLM_Exception VLM_PDFDocInfoSetTitle(VLM_PDFDocInfo info, VLM_UString title);
VLM_Exception VLM_PDFDocInfoGetAuthor(VLM_PDFDocInfo info, VLM_UString* result);
VLM_Exception VLM_PDFDocInfoGetAuthorObj(VLM_PDFDocInfo info, VLM_Obj* result);
VLM_Exception VLM_PDFDocInfoSetAuthor(VLM_PDFDocInfo info, VLM_UString author);
VLM_Exception VLM_PDFDocInfoGetSubject(VLM_PDFDocInfo info, VLM_UString* result);
VLM_Exception VLM_PDFDocInfoGetSubjectObj(VLM_PDFDocInfo info, VLM_Obj* result);
VLM_Exception VLM_PDFDocInfoSetSubject(VLM_PDFDocInfo info, VLM_UString subject);
VLM_Exception VLM_PDFDocInfoGetKeywords(VLM_PDFDocInfo info, VLM_UString* result);
VLM_Exception VLM_PDFDocInfoGetKeywordsObj(VLM_PDFDocInfo info, VLM_Obj* result);
VLM_Exception VLM_PDFDocInfoSetKeywords(VLM_PDFDocInfo info, VLM_UString keywords);
// Creator and producer differ in the PDF format: the creator is the program in which the original
// document was written, the producer the one that turned it into PDF.
VLM_Exception VLM_PDFDocInfoGetCreator(VLM_PDFDocInfo info, VLM_UString* result);
VLM_Exception VLM_PDFDocInfoGetCreatorObj(VLM_PDFDocInfo info, VLM_Obj* result);
VLM_Exception VLM_PDFDocInfoSetCreator(VLM_PDFDocInfo info, VLM_UString creator);
VLM_Exception VLM_PDFDocInfoGetProducer(VLM_PDFDocInfo info, VLM_UString* result);
VLM_Exception VLM_PDFDocInfoGetProducerObj(VLM_PDFDocInfo info, VLM_Obj* result);
VLM_Exception VLM_PDFDocInfoSetProducer(VLM_PDFDocInfo info, VLM_UString producer);
// The file holds a date as a string of the form D:YYYYMMDDHHmmSS, which may end with an offset
// from UTC.
VLM_Exception VLM_PDFDocInfoGetCreationDate(VLM_PDFDocInfo info, VLM_Date* result);
VLM_Exception VLM_PDFDocInfoSetCreationDate(VLM_PDFDocInfo info, const VLM_Date* creation_date);
VLM_Exception VLM_PDFDocInfoGetModDate(VLM_PDFDocInfo info, VLM_Date* result);
VLM_Exception VLM_PDFDocInfoSetModDate(VLM_PDFDocInfo info, const VLM_Date* mod_date);

VLM_END_DECLS
