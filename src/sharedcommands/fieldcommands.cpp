#include "corvex/field.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterFieldCommands(CommandTable& table) {
  table.Add<VLM_FieldCreate>("fieldCreate", "field_dict");
  table.Add<VLM_FieldIsValid>("Field.isValid", "field");
  table.Add<VLM_FieldGetType>("Field.getType", "field");
  table.Add<VLM_FieldGetSDFObj>("Field.getSDFObj", "field");
  table.Add<VLM_FieldGetName>("Field.getName", "field");
  table.Add<VLM_FieldGetPartialName>("Field.getPartialName", "field");
  table.Add<VLM_FieldRename>("Field.rename", "field", "field_name");
  table.Add<VLM_FieldIsAnnot>("Field.isAnnot", "field");
  table.Add<VLM_FieldFindInheritedAttribute>("Field.findInheritedAttribute", "field", "attrib");
  table.Add<VLM_FieldGetTriggerAction>("Field.getTriggerAction", "field", "trigger");
  table.Add<VLM_FieldIsLockedByDigitalSignature>("Field.isLockedByDigitalSignature", "field");

  table.Add<VLM_FieldGetValue>("Field.getValue", "field");
  table.Add<VLM_FieldGetValueAsString>("Field.getValueAsString", "field");
  table.Add<VLM_FieldGetValueAsBool>("Field.getValueAsBool", "field");
  table.Add<VLM_FieldGetDefaultValue>("Field.getDefaultValue", "field");
  table.Add<VLM_FieldGetDefaultValueAsString>("Field.getDefaultValueAsString", "field");
  table.Add<VLM_FieldSetValue>("Field.setValue", "field", "value");
  table.Add<VLM_FieldSetValueAsString>("Field.setValueAsString", "field", "value");
  table.Add<VLM_FieldSetValueAsBool>("Field.setValueAsBool", "field", "value");
  table.Add<VLM_FieldGetOptCount>("Field.getOptCount", "field");
  table.Add<VLM_FieldGetOpt>("Field.getOpt", "field", "index");

  table.Add<VLM_FieldGetFlag>("Field.getFlag", "field", "flag");
  table.Add<VLM_FieldSetFlag>("Field.setFlag", "field", "flag", "value");
  table.Add<VLM_FieldGetJustification>("Field.getJustification", "field");
  table.Add<VLM_FieldSetJustification>("Field.setJustification", "field", "j");
  table.Add<VLM_FieldGetMaxLen>("Field.getMaxLen", "field");
  table.Add<VLM_FieldSetMaxLen>("Field.setMaxLen", "field", "max_len");
  table.Add<VLM_FieldGetDefaultAppearance>("Field.getDefaultAppearance", "field");
  table.Add<VLM_FieldGetUpdateRect>("Field.getUpdateRect", "field");
  table.Add<VLM_FieldRefreshAppearance>("Field.refreshAppearance", "field");
  table.Add<VLM_FieldEraseAppearance>("Field.eraseAppearance", "field");
  table.Add<VLM_FieldFlatten>("Field.flatten", "field", "page");
  table.Add<VLM_PageFlattenField>("Page.flattenField", "page", "field_to_flatten");

  table.Add<VLM_PDFDocGetAcroForm>("PDFDoc.getAcroForm", "doc");
  table.Add<VLM_PDFDocGetField>("PDFDoc.getField", "doc", "field_name");
  table.Add<VLM_PDFDocGetFieldIteratorBegin>("PDFDoc.getFieldIteratorBegin", "doc");
  table.Add<VLM_PDFDocGetFieldIterator>("PDFDoc.getFieldIterator", "doc", "field_name");
  table.Add<VLM_PDFDocFieldCreate>("PDFDoc.fieldCreate", "doc", "field_name", "type", "field_value",
                                   "def_field_value");
  table.Add<VLM_PDFDocFieldCreateFromStrings>("PDFDoc.fieldCreateFromStrings", "doc", "field_name", "type",
                                              "field_value", "def_field_value");
  table.Add<VLM_PDFDocRefreshFieldAppearances>("PDFDoc.refreshFieldAppearances", "doc");
}

}  // namespace velmora
