#include "corvex/docinfo.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterDocInfoCommands(CommandTable& table) {
  table.Add<VLM_PDFDocGetDocInfo>("PDFDoc.getDocInfo", "doc");
  table.Add<VLM_PDFDocInfoCreate>("pdfDocInfoCreate", "tr");
  table.Add<VLM_PDFDocInfoCopy>("PDFDocInfo.copy", "info");
  table.Add<VLM_PDFDocInfoGetSDFObj>("PDFDocInfo.getSDFObj", "info");
  table.Add<VLM_PDFDocInfoGetTitle>("PDFDocInfo.getTitle", "info");
  table.Add<VLM_PDFDocInfoGetTitleObj>("PDFDocInfo.getTitleObj", "info");
  table.Add<VLM_PDFDocInfoSetTitle>("PDFDocInfo.setTitle", "info", "title");
  table.Add<VLM_PDFDocInfoGetAuthor>("PDFDocInfo.getAuthor", "info");
  table.Add<VLM_PDFDocInfoGetAuthorObj>("PDFDocInfo.getAuthorObj", "info");
  table.Add<VLM_PDFDocInfoSetAuthor>("PDFDocInfo.setAuthor", "info", "author");
  table.Add<VLM_PDFDocInfoGetSubject>("PDFDocInfo.getSubject", "info");
  table.Add<VLM_PDFDocInfoGetSubjectObj>("PDFDocInfo.getSubjectObj", "info");
  table.Add<VLM_PDFDocInfoSetSubject>("PDFDocInfo.setSubject", "info", "subject");
  table.Add<VLM_PDFDocInfoGetKeywords>("PDFDocInfo.getKeywords", "info");
  table.Add<VLM_PDFDocInfoGetKeywordsObj>("PDFDocInfo.getKeywordsObj", "info");
  table.Add<VLM_PDFDocInfoSetKeywords>("PDFDocInfo.setKeywords", "info", "keywords");
  table.Add<VLM_PDFDocInfoGetCreator>("PDFDocInfo.getCreator", "info");
  table.Add<VLM_PDFDocInfoGetCreatorObj>("PDFDocInfo.getCreatorObj", "info");
  table.Add<VLM_PDFDocInfoSetCreator>("PDFDocInfo.setCreator", "info", "creator");
  table.Add<VLM_PDFDocInfoGetProducer>("PDFDocInfo.getProducer", "info");
  table.Add<VLM_PDFDocInfoGetProducerObj>("PDFDocInfo.getProducerObj", "info");
  table.Add<VLM_PDFDocInfoSetProducer>("PDFDocInfo.setProducer", "info", "producer");
  table.Add<VLM_PDFDocInfoGetCreationDate>("PDFDocInfo.getCreationDate", "info");
  table.Add<VLM_PDFDocInfoSetCreationDate>("PDFDocInfo.setCreationDate", "info", "creation_date");
  table.Add<VLM_PDFDocInfoGetModDate>("PDFDocInfo.getModDate", "info");
  table.Add<VLM_PDFDocInfoSetModDate>("PDFDocInfo.setModDate", "info", "mod_date");
}

}  // namespace velmora
