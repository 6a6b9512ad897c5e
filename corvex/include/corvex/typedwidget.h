// The widgets of each type of field, and groups of radio buttons.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_RadioButtonGroup);

VLM_Exception VLM_TextWidgetCreate(VLM_PDFDoc doc, const VLM_Rect* pos, VLM_UString field_name,
                                   VLM_Annot* result);
VLM_Exception VLM_TextWidgetCreateWithField(VLM_PDFDoc doc, const VLM_Rect* pos, const VLM_Field* field,
                                            VLM_Annot* result);
VLM_Exception VLM_TextWidgetCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_TextWidgetCreateFromAnnot(VLM_Annot annot, VLM_Annot* result);
VLM_Exception VLM_TextWidgetSetText(VLM_Annot widget, VLM_UString text);
VLM_Exception VLM_TextWidgetGetText(VLM_Annot widget, VLM_UString* result);

VLM_Exception VLM_CheckBoxWidgetCreate(VLM_PDFDoc doc, const VLM_Rect* pos, VLM_UString field_name,
                                       VLM_Annot* result);
VLM_Exception VLM_CheckBoxWidgetCreateWithField(VLM_PDFDoc doc, const VLM_Rect* pos, const VLM_Field* field,
                                                VLM_Annot* result);
VLM_Exception VLM_CheckBoxWidgetCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_CheckBoxWidgetCreateFromAnnot(VLM_Annot annot, VLM_Annot* result);
VLM_Exception VLM_CheckBoxWidgetIsChecked(VLM_Annot button, VLM_Bool* result);
VLM_Exception VLM_CheckBoxWidgetSetChecked(VLM_Annot button, VLM_Bool checked);

VLM_Exception VLM_PushButtonWidgetCreate(VLM_PDFDoc doc, const VLM_Rect* pos, VLM_UString field_name,
                                         VLM_Annot* result);
VLM_Exception VLM_PushButtonWidgetCreateWithField(VLM_PDFDoc doc, const VLM_Rect* pos, const VLM_Field* field,
                                                  VLM_Annot* result);
VLM_Exception VLM_PushButtonWidgetCreateFromObj(VLM_Obj obj, VLM_Annot* result);
VLM_Exception VLM_PushButtonWidgetCreateFromAnnot(VLM_Annot annot, VLM_Annot* result);

VLM_Exception VLM_ComboBoxWidgetCreate(VLM_PDFDoc doc, const VLM_Rect* pos, VLM_UString field_name,
                                       VLM_Annot* result);
VLM_Exception VLM_ComboBoxWidgetCreateWithField(VLM_PDFDoc doc, const VLM_Rect* pos, const VLM_Field* field,
                                                VLM_Annot* result);
VLM_Exception VLM_ComboBoxWidgetCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_ComboBoxWidgetCreateFromAnnot(VLM_Annot annot, VLM_Annot* result);
VLM_Exception VLM_ComboBoxWidgetAddOption(VLM_Annot combobox, VLM_UString value);
VLM_Exception VLM_ComboBoxWidgetAddOptions(VLM_Annot combobox, VLM_TextList opts_list);
VLM_Exception VLM_ComboBoxWidgetReplaceOptions(VLM_Annot combobox, VLM_TextList new_opts_list);
VLM_Exception VLM_ComboBoxWidgetRemoveOption(VLM_Annot combobox, VLM_UString value);
VLM_Exception VLM_ComboBoxWidgetSetSelectedOption(VLM_Annot combobox, VLM_UString value);
VLM_Exception VLM_ComboBoxWidgetGetSelectedOption(VLM_Annot combobox, VLM_UString* result);

VLM_Exception VLM_ListBoxWidgetCreate(VLM_PDFDoc doc, const VLM_Rect* pos, VLM_UString field_name,
                                      VLM_Annot* result);
VLM_Exception VLM_ListBoxWidgetCreateWithField(VLM_PDFDoc doc, const VLM_Rect* pos, const VLM_Field* field,
                                               VLM_Annot* result);
VLM_Exception VLM_ListBoxWidgetCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_ListBoxWidgetCreateFromAnnot(VLM_Annot annot, VLM_Annot* result);
VLM_Exception VLM_ListBoxWidgetAddOption(VLM_Annot listbox, VLM_UString value);
VLM_Exception VLM_ListBoxWidgetAddOptions(VLM_Annot listbox, VLM_TextList opts_list);
VLM_Exception VLM_ListBoxWidgetReplaceOptions(VLM_Annot listbox, VLM_TextList new_opts_list);
VLM_Exception VLM_ListBoxWidgetRemoveOption(VLM_Annot listbox, VLM_UString value);
VLM_Exception VLM_ListBoxWidgetSetSelectedOptions(VLM_Annot listbox, VLM_TextList selected_opts_list);

VLM_Exception VLM_SignatureWidgetCreate(VLM_PDFDoc doc, const VLM_Rect* pos, VLM_UString field_name,
                                        VLM_Annot* result);
VLM_Exception VLM_SignatureWidgetCreateWithField(VLM_PDFDoc doc, const VLM_Rect* pos, const VLM_Field* field,
                                                 VLM_Annot* result);
VLM_Exception VLM_SignatureWidgetCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_SignatureWidgetCreateFromAnnot(VLM_Annot annot, VLM_Annot* result);
VLM_Exception VLM_SignatureWidgetCreateSignatureAppearance(VLM_Annot self, VLM_Image img);

VLM_Exception VLM_RadioButtonWidgetCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_RadioButtonWidgetCreateFromAnnot(VLM_Annot annot, VLM_Annot* result);
VLM_Exception VLM_RadioButtonWidgetIsEnabled(VLM_Annot button, VLM_Bool* result);
VLM_Exception VLM_RadioButtonWidgetEnableButton(VLM_Annot button);
VLM_Exception VLM_RadioButtonWidgetGetGroup(VLM_Annot button, VLM_RadioButtonGroup* result);

VLM_Exception VLM_RadioButtonGroupCreate(VLM_PDFDoc doc, VLM_UString field_name,
                                         VLM_RadioButtonGroup* result);
VLM_Exception VLM_RadioButtonGroupCreateFromField(const VLM_Field* field, VLM_RadioButtonGroup* result);
VLM_Exception VLM_RadioButtonGroupCopy(VLM_RadioButtonGroup group, VLM_RadioButtonGroup* result);
VLM_Exception VLM_RadioButtonGroupDestroy(VLM_RadioButtonGroup auto_dealloc_obj);
VLM_Exception VLM_RadioButtonGroupAdd(VLM_RadioButtonGroup group, const VLM_Rect* pos, const char* onstate,
                                      VLM_Annot* result);
VLM_Exception VLM_RadioButtonGroupGetNumButtons(VLM_RadioButtonGroup group, uint32_t* result);
VLM_Exception VLM_RadioButtonGroupGetButton(VLM_RadioButtonGroup group, size_t index, VLM_Annot* result);
VLM_Exception VLM_RadioButtonGroupGetField(VLM_RadioButtonGroup group, VLM_Field* result);
VLM_Exception VLM_RadioButtonGroupAddGroupButtonsToPage(VLM_RadioButtonGroup group, VLM_Page page);

VLM_END_DECLS
