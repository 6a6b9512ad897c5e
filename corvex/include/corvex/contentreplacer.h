// Replaces placeholders, and the text or image of a region, in the content of a page.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_ContentReplacer);

VLM_Exception VLM_ContentReplacerCreate(VLM_ContentReplacer* result);
VLM_Exception VLM_ContentReplacerDestroy(VLM_ContentReplacer cr);
// The image may be given as its object too.
VLM_Exception VLM_ContentReplacer_AddImage(VLM_ContentReplacer cr, const VLM_Rect* target_region,
                                           VLM_Image replacement_image);
VLM_Exception VLM_ContentReplacer_AddText(VLM_ContentReplacer cr, const VLM_Rect* target_region,
                                          VLM_UString replacement_text);
VLM_Exception VLM_ContentReplacer_AddString(VLM_ContentReplacer cr, VLM_UString template_text,
                                            VLM_UString replacement_text);
VLM_Exception VLM_ContentReplacer_SetMatchStrings(VLM_ContentReplacer cr, VLM_UString start_str,
                                                  VLM_UString end_str);
VLM_Exception VLM_ContentReplacer_Process(VLM_ContentReplacer cr, VLM_Page page);

VLM_END_DECLS
