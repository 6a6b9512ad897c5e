// The fields of interactive forms.
#pragma once

#include "corvex/execute.h"
#include "corvex/gstate.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_FieldCreate(VLM_Obj field_dict, VLM_Field* result);
VLM_Exception VLM_FieldIsValid(const VLM_Field* field, VLM_Bool* result);
VLM_Exception VLM_FieldGetType(const VLM_Field* field, int32_t* result);
VLM_Exception VLM_FieldGetSDFObj(const VLM_Field* field, VLM_Obj* result);
VLM_Exception VLM_FieldGetName(const VLM_Field* field, VLM_UString* result);
VLM_Exception VLM_FieldGetPartialName(const VLM_Field* field, VLM_UString* result);
VLM_Exception VLM_FieldRename(VLM_Field* field, VLM_UString field_name);
VLM_Exception VLM_FieldIsAnnot(const VLM_Field* field, VLM_Bool* result);
VLM_Exception VLM_FieldFindInheritedAttribute(const VLM_Field* field, const char* attrib, VLM_Obj* result);
VLM_Exception VLM_FieldGetTriggerAction(const VLM_Field* field, int32_t trigger, VLM_Obj* result);
VLM_Exception VLM_FieldIsLockedByDigitalSignature(const VLM_Field* field, VLM_Bool* result);

VLM_Exception VLM_FieldGetValue(const VLM_Field* field, VLM_Obj* result);
VLM_Exception VLM_FieldGetValueAsString(const VLM_Field* field, VLM_UString* result);
VLM_Exception VLM_FieldGetValueAsBool(const VLM_Field* field, VLM_Bool* result);
VLM_Exception VLM_FieldGetDefaultValue(const VLM_Field* field, VLM_Obj* result);
VLM_Exception VLM_FieldGetDefaultValueAsString(const VLM_Field* field, VLM_UString* result);
VLM_Exception VLM_FieldSetValue(VLM_Field* field, VLM_Obj value, VLM_ViewChangeCollection* result);
VLM_Exception VLM_FieldSetValueAsString(VLM_Field* field, VLM_UString value,
                                        VLM_ViewChangeCollection* result);
VLM_Exception VLM_FieldSetValueAsBool(VLM_Field* field, VLM_Bool value, VLM_ViewChangeCollection* result);
VLM_Exception VLM_FieldGetOptCount(const VLM_Field* field, int32_t* result);
VLM_Exception VLM_FieldGetOpt(const VLM_Field* field, int32_t index, VLM_UString* result);

VLM_Exception VLM_FieldGetFlag(const VLM_Field* field, int32_t flag, VLM_Bool* result);
VLM_Exception VLM_FieldSetFlag(VLM_Field* field, int32_t flag, VLM_Bool value);
VLM_Exception VLM_FieldGetJustification(VLM_Field* field, int32_t* result);
VLM_Exception VLM_FieldSetJustification(VLM_Field* field, int32_t j);
VLM_Exception VLM_FieldGetMaxLen(const VLM_Field* field, int32_t* result);
VLM_Exception VLM_FieldSetMaxLen(VLM_Field* field, int32_t max_len);
VLM_Exception VLM_FieldGetDefaultAppearance(VLM_Field* field, VLM_GState* result);
VLM_Exception VLM_FieldGetUpdateRect(const VLM_Field* field, VLM_Rect* result);
VLM_Exception VLM_FieldRefreshAppearance(VLM_Field* field);
VLM_Exception VLM_FieldEraseAppearance(VLM_Field* field);
VLM_Exception VLM_FieldFlatten(VLM_Field* field, VLM_Page page);
VLM_Exception VLM_PageFlattenField(VLM_Page page, VLM_Field* field_to_flatten);

VLM_Exception VLM_PDFDocGetAcroForm(VLM_PDFDoc doc, VLM_Obj* result);
VLM_Exception VLM_PDFDocGetField(VLM_PDFDoc doc, VLM_UString field_name, VLM_Field* result);
VLM_Exception VLM_PDFDocGetFieldIteratorBegin(VLM_PDFDoc doc, VLM_Iterator* result);
VLM_Exception VLM_PDFDocGetFieldIterator(VLM_PDFDoc doc, VLM_UString field_name, VLM_Iterator* result);
VLM_Exception VLM_PDFDocFieldCreate(VLM_PDFDoc doc, VLM_UString field_name, int32_t type, VLM_Obj field_value,
                                    VLM_Obj def_field_value, VLM_Field* result);
VLM_Exception VLM_PDFDocFieldCreateFromStrings(VLM_PDFDoc doc, VLM_UString field_name, int32_t type,
                                               VLM_UString field_value, VLM_UString def_field_value,
                                               VLM_Field* result);
VLM_Exception VLM_PDFDocRefreshFieldAppearances(VLM_PDFDoc doc);

VLM_END_DECLS
