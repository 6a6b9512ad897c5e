#include "corvex/fdf.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterFDFCommands(CommandTable& table) {
  table.Add<VLM_FDFDocCreate>("fdfDocCreate");
  table.Add<VLM_FDFDocCreateFromUFilePath>("fdfDocCreateFromUFilePath", "filepath");
  table.Add<VLM_FDFDocCreateFromStream>("fdfDocCreateFromStream", "no_own_stream");
  table.Add<VLM_FDFDocCreateFromMemoryBuffer>("fdfDocCreateFromMemoryBuffer", "buf");
  table.Add<VLM_FDFDocCreateFromXFDF>("fdfDocCreateFromXFDF", "file_name");
  table.Add<VLM_FDFDocDestroy>("FDFDoc.destroy", "auto_dealloc_obj");
  table.Add<VLM_FDFDocIsModified>("FDFDoc.isModified", "doc");
  table.Add<VLM_FDFDocSave>("FDFDoc.save", "doc", "path");
  table.Add<VLM_FDFDocSaveMemoryBuffer>("FDFDoc.saveMemoryBuffer", "doc");
  table.Add<VLM_FDFDocSaveAsXFDF>("FDFDoc.saveAsXFDF", "doc", "filepath");
  table.Add<VLM_FDFDocSaveAsXFDFWithOptions>("FDFDoc.saveAsXFDFWithOptions", "doc", "filepath", "opts");
  table.Add<VLM_FDFDocSaveAsXFDFAsString>("FDFDoc.saveAsXFDFAsString", "doc");
  table.Add<VLM_FDFDocSaveAsXFDFAsStringWithOptions>("FDFDoc.saveAsXFDFAsStringWithOptions", "doc", "opts");
  table.Add<VLM_FDFDocMergeAnnots>("FDFDoc.mergeAnnots", "doc", "command_file", "permitted_user");

  table.Add<VLM_FDFDocGetSDFDoc>("FDFDoc.getSDFDoc", "doc");
  table.Add<VLM_FDFDocGetTrailer>("FDFDoc.getTrailer", "doc");
  table.Add<VLM_FDFDocGetRoot>("FDFDoc.getRoot", "doc");
  table.Add<VLM_FDFDocGetFDF>("FDFDoc.getFDF", "doc");
  table.Add<VLM_FDFDocGetPDFFileName>("FDFDoc.getPDFFileName", "doc");
  table.Add<VLM_FDFDocSetPDFFileName>("FDFDoc.setPDFFileName", "doc", "filepath");
  table.Add<VLM_FDFDocGetID>("FDFDoc.getID", "doc");
  table.Add<VLM_FDFDocSetID>("FDFDoc.setID", "doc", "id");
  table.Add<VLM_FDFDocGetFieldIteratorBegin>("FDFDoc.getFieldIteratorBegin", "doc");
  table.Add<VLM_FDFDocGetFieldIterator>("FDFDoc.getFieldIterator", "doc", "field_name");
  table.Add<VLM_FDFDocGetField>("FDFDoc.getField", "doc", "field_name");
  table.Add<VLM_FDFDocFieldCreate>("FDFDoc.fieldCreate", "doc", "field_name", "type", "field_value");
  table.Add<VLM_FDFDocFieldCreateFromString>("FDFDoc.fieldCreateFromString", "doc", "field_name", "type",
                                             "field_value");

  table.Add<VLM_FDFFieldCreate>("fdfFieldCreate", "field_dict", "fdf_dict");
  table.Add<VLM_FDFFieldGetValue>("FDFField.getValue", "field");
  table.Add<VLM_FDFFieldSetValue>("FDFField.setValue", "field", "value");
  table.Add<VLM_FDFFieldGetName>("FDFField.getName", "field");
  table.Add<VLM_FDFFieldGetPartialName>("FDFField.getPartialName", "field");
  table.Add<VLM_FDFFieldGetSDFObj>("FDFField.getSDFObj", "field");
  table.Add<VLM_FDFFieldFindAttribute>("FDFField.findAttribute", "field", "attrib");

  table.Add<VLM_PDFDocFDFExtract>("PDFDoc.fdfExtract", "doc", "flag");
  table.Add<VLM_PDFDocFDFExtractPageSet>("PDFDoc.fdfExtractPageSet", "doc", "pages_to_extract", "flag");
  table.Add<VLM_PDFDocFDFMerge>("PDFDoc.fdfMerge", "doc", "fdf_doc");
  table.Add<VLM_PDFDocFDFUpdate>("PDFDoc.fdfUpdate", "doc", "fdf_doc");
  table.Add<VLM_PDFDocMergeXFDF>("PDFDoc.mergeXFDF", "doc", "stream", "options");
  table.Add<VLM_PDFDocMergeXFDFString>("PDFDoc.mergeXFDFString", "doc", "xfdf", "options");
}

}  // namespace velmora
