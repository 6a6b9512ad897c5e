#include "corvex/docinfo.h"
#include "pdf/docinfo.h"
#include "sdf/entry.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

VLM_Exception GetText(VLM_PDFDocInfo info, Key key, VLM_UString* result) {
  return Serve(
      result, [&](const DocInfo& view) { return view.Dictionary()[key].AsText(); }, info);
}

VLM_Exception GetObj(VLM_PDFDocInfo info, Key key, VLM_Obj* result) {
  return Serve(
      result, [&](const DocInfo& view) { return view.Dictionary()[key]; }, info);
}

// The date comes attached to its string.
VLM_Exception GetDate(VLM_PDFDocInfo info, const char* key, VLM_Date* result) {
  const VLM_Exception error = Serve(
      result, [&](const DocInfo& view) { return DateEntry{key}.Get(view.Dictionary()); }, info);
  return error ? error : GetObj(info, key, &result->mp_obj);
}

template <class Described, class C>
VLM_Exception Set(VLM_PDFDocInfo info, const Described& entry, C value) {
  return Serve([&](const DocInfo& view,
                   const typename Described::Type& given) { entry.Set(view.EnsureDictionary(), given); },
               info, value);
}

}  // namespace

VLM_Exception VLM_PDFDocGetDocInfo(VLM_PDFDoc doc, VLM_PDFDocInfo* result) {
  return Serve(result, &Document::Trailer, doc);
}

VLM_Exception VLM_PDFDocInfoCreate(VLM_Obj tr, VLM_PDFDocInfo* result) {
  return Serve(
      result, [](const DocInfo& view) { return view; }, tr);
}

VLM_Exception VLM_PDFDocInfoCopy(VLM_PDFDocInfo info, VLM_PDFDocInfo* result) {
  return ServeCast(result, info);
}

VLM_Exception VLM_PDFDocInfoGetSDFObj(VLM_PDFDocInfo info, VLM_Obj* result) {
  return Serve(result, &DocInfo::EnsureDictionary, info);
}

VLM_Exception VLM_PDFDocInfoGetTitle(VLM_PDFDocInfo info, VLM_UString* result) {
  return GetText(info, "Title", result);
}

VLM_Exception VLM_PDFDocInfoGetTitleObj(VLM_PDFDocInfo info, VLM_Obj* result) {
  return GetObj(info, "Title", result);
}

VLM_Exception VLM_PDFDocInfoSetTitle(VLM_PDFDocInfo info, VLM_UString title) {
  return Set(info, TextEntry{"Title"}, title);
}

VLM_Exception VLM_PDFDocInfoGetAuthor(VLM_PDFDocInfo info, VLM_UString* result) {
  return GetText(info, "Author", result);
}

VLM_Exception VLM_PDFDocInfoGetAuthorObj(VLM_PDFDocInfo info, VLM_Obj* result) {
  return GetObj(info, "Author", result);
}

VLM_Exception VLM_PDFDocInfoSetAuthor(VLM_PDFDocInfo info, VLM_UString author) {
  return Set(info, TextEntry{"Author"}, author);
}

VLM_Exception VLM_PDFDocInfoGetSubject(VLM_PDFDocInfo info, VLM_UString* result) {
  return GetText(info, "Subject", result);
}

VLM_Exception VLM_PDFDocInfoGetSubjectObj(VLM_PDFDocInfo info, VLM_Obj* result) {
  return GetObj(info, "Subject", result);
}

VLM_Exception VLM_PDFDocInfoSetSubject(VLM_PDFDocInfo info, VLM_UString subject) {
  return Set(info, TextEntry{"Subject"}, subject);
}

VLM_Exception VLM_PDFDocInfoGetKeywords(VLM_PDFDocInfo info, VLM_UString* result) {
  return GetText(info, "Keywords", result);
}

VLM_Exception VLM_PDFDocInfoGetKeywordsObj(VLM_PDFDocInfo info, VLM_Obj* result) {
  return GetObj(info, "Keywords", result);
}

VLM_Exception VLM_PDFDocInfoSetKeywords(VLM_PDFDocInfo info, VLM_UString keywords) {
  return Set(info, TextEntry{"Keywords"}, keywords);
}

VLM_Exception VLM_PDFDocInfoGetCreator(VLM_PDFDocInfo info, VLM_UString* result) {
  return GetText(info, "Creator", result);
}

VLM_Exception VLM_PDFDocInfoGetCreatorObj(VLM_PDFDocInfo info, VLM_Obj* result) {
  return GetObj(info, "Creator", result);
}

VLM_Exception VLM_PDFDocInfoSetCreator(VLM_PDFDocInfo info, VLM_UString creator) {
  return Set(info, TextEntry{"Creator"}, creator);
}

VLM_Exception VLM_PDFDocInfoGetProducer(VLM_PDFDocInfo info, VLM_UString* result) {
  return GetText(info, "Producer", result);
}

VLM_Exception VLM_PDFDocInfoGetProducerObj(VLM_PDFDocInfo info, VLM_Obj* result) {
  return GetObj(info, "Producer", result);
}

VLM_Exception VLM_PDFDocInfoSetProducer(VLM_PDFDocInfo info, VLM_UString producer) {
  return Set(info, TextEntry{"Producer"}, producer);
}

VLM_Exception VLM_PDFDocInfoGetCreationDate(VLM_PDFDocInfo info, VLM_Date* result) {
  return GetDate(info, "CreationDate", result);
}

VLM_Exception VLM_PDFDocInfoSetCreationDate(VLM_PDFDocInfo info, const VLM_Date* creation_date) {
  return Set(info, DateEntry{"CreationDate"}, creation_date);
}

VLM_Exception VLM_PDFDocInfoGetModDate(VLM_PDFDocInfo info, VLM_Date* result) {
  return GetDate(info, "ModDate", result);
}

VLM_Exception VLM_PDFDocInfoSetModDate(VLM_PDFDocInfo info, const VLM_Date* mod_date) {
  return Set(info, DateEntry{"ModDate"}, mod_date);
}
