#include "corvex/typedwidget.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterTypedWidgetCommands(CommandTable& table) {
  table.Add<VLM_TextWidgetCreate>("textWidgetCreate", "doc", "pos", "field_name");
  table.Add<VLM_TextWidgetCreateWithField>("textWidgetCreateWithField", "doc", "pos", "field");
  table.Add<VLM_TextWidgetCreateFromObj>("textWidgetCreateFromObj", "d");
  table.Add<VLM_TextWidgetCreateFromAnnot>("textWidgetCreateFromAnnot", "annot");
  table.Add<VLM_TextWidgetSetText>("TextWidget.setText", "widget", "text");
  table.Add<VLM_TextWidgetGetText>("TextWidget.getText", "widget");

  table.Add<VLM_CheckBoxWidgetCreate>("checkBoxWidgetCreate", "doc", "pos", "field_name");
  table.Add<VLM_CheckBoxWidgetCreateWithField>("checkBoxWidgetCreateWithField", "doc", "pos", "field");
  table.Add<VLM_CheckBoxWidgetCreateFromObj>("checkBoxWidgetCreateFromObj", "d");
  table.Add<VLM_CheckBoxWidgetCreateFromAnnot>("checkBoxWidgetCreateFromAnnot", "annot");
  table.Add<VLM_CheckBoxWidgetIsChecked>("CheckBoxWidget.isChecked", "button");
  table.Add<VLM_CheckBoxWidgetSetChecked>("CheckBoxWidget.setChecked", "button", "checked");

  table.Add<VLM_PushButtonWidgetCreate>("pushButtonWidgetCreate", "doc", "pos", "field_name");
  table.Add<VLM_PushButtonWidgetCreateWithField>("pushButtonWidgetCreateWithField", "doc", "pos", "field");
  table.Add<VLM_PushButtonWidgetCreateFromObj>("pushButtonWidgetCreateFromObj", "obj");
  table.Add<VLM_PushButtonWidgetCreateFromAnnot>("pushButtonWidgetCreateFromAnnot", "annot");

  table.Add<VLM_ComboBoxWidgetCreate>("comboBoxWidgetCreate", "doc", "pos", "field_name");
  table.Add<VLM_ComboBoxWidgetCreateWithField>("comboBoxWidgetCreateWithField", "doc", "pos", "field");
  table.Add<VLM_ComboBoxWidgetCreateFromObj>("comboBoxWidgetCreateFromObj", "d");
  table.Add<VLM_ComboBoxWidgetCreateFromAnnot>("comboBoxWidgetCreateFromAnnot", "annot");
  table.Add<VLM_ComboBoxWidgetAddOption>("ComboBoxWidget.addOption", "combobox", "value");
  table.Add<VLM_ComboBoxWidgetAddOptions>("ComboBoxWidget.addOptions", "combobox", "opts_list");
  table.Add<VLM_ComboBoxWidgetReplaceOptions>("ComboBoxWidget.replaceOptions", "combobox", "new_opts_list");
  table.Add<VLM_ComboBoxWidgetRemoveOption>("ComboBoxWidget.removeOption", "combobox", "value");
  table.Add<VLM_ComboBoxWidgetSetSelectedOption>("ComboBoxWidget.setSelectedOption", "combobox", "value");
  table.Add<VLM_ComboBoxWidgetGetSelectedOption>("ComboBoxWidget.getSelectedOption", "combobox");

  table.Add<VLM_ListBoxWidgetCreate>("listBoxWidgetCreate", "doc", "pos", "field_name");
  table.Add<VLM_ListBoxWidgetCreateWithField>("listBoxWidgetCreateWithField", "doc", "pos", "field");
  table.Add<VLM_ListBoxWidgetCreateFromObj>("listBoxWidgetCreateFromObj", "d");
  table.Add<VLM_ListBoxWidgetCreateFromAnnot>("listBoxWidgetCreateFromAnnot", "annot");
  table.Add<VLM_ListBoxWidgetAddOption>("ListBoxWidget.addOption", "listbox", "value");
  table.Add<VLM_ListBoxWidgetAddOptions>("ListBoxWidget.addOptions", "listbox", "opts_list");
  table.Add<VLM_ListBoxWidgetReplaceOptions>("ListBoxWidget.replaceOptions", "listbox", "new_opts_list");
  table.Add<VLM_ListBoxWidgetRemoveOption>("ListBoxWidget.removeOption", "listbox", "value");
  table.Add<VLM_ListBoxWidgetSetSelectedOptions>("ListBoxWidget.setSelectedOptions", "listbox",
                                                 "selected_opts_list");

  table.Add<VLM_SignatureWidgetCreate>("signatureWidgetCreate", "doc", "pos", "field_name");
  table.Add<VLM_SignatureWidgetCreateWithField>("signatureWidgetCreateWithField", "doc", "pos", "field");
  table.Add<VLM_SignatureWidgetCreateFromObj>("signatureWidgetCreateFromObj", "d");
  table.Add<VLM_SignatureWidgetCreateFromAnnot>("signatureWidgetCreateFromAnnot", "annot");
  table.Add<VLM_SignatureWidgetCreateSignatureAppearance>("SignatureWidget.createSignatureAppearance", "self",
                                                          "img");

  table.Add<VLM_RadioButtonWidgetCreateFromObj>("radioButtonWidgetCreateFromObj", "d");
  table.Add<VLM_RadioButtonWidgetCreateFromAnnot>("radioButtonWidgetCreateFromAnnot", "annot");
  table.Add<VLM_RadioButtonWidgetIsEnabled>("RadioButtonWidget.isEnabled", "button");
  table.Add<VLM_RadioButtonWidgetEnableButton>("RadioButtonWidget.enableButton", "button");
  table.Add<VLM_RadioButtonWidgetGetGroup>("RadioButtonWidget.getGroup", "button");

  table.Add<VLM_RadioButtonGroupCreate>("radioButtonGroupCreate", "doc", "field_name");
  table.Add<VLM_RadioButtonGroupCreateFromField>("radioButtonGroupCreateFromField", "field");
  table.Add<VLM_RadioButtonGroupCopy>("RadioButtonGroup.copy", "group");
  table.Add<VLM_RadioButtonGroupDestroy>("RadioButtonGroup.destroy", "auto_dealloc_obj");
  table.Add<VLM_RadioButtonGroupAdd>("RadioButtonGroup.add", "group", "pos", OrNull("onstate"));
  table.Add<VLM_RadioButtonGroupGetNumButtons>("RadioButtonGroup.getNumButtons", "group");
  table.Add<VLM_RadioButtonGroupGetButton>("RadioButtonGroup.getButton", "group", "index");
  table.Add<VLM_RadioButtonGroupGetField>("RadioButtonGroup.getField", "group");
  table.Add<VLM_RadioButtonGroupAddGroupButtonsToPage>("RadioButtonGroup.addGroupButtonsToPage", "group",
                                                       "page");
}

}  // namespace velmora
