// A page as HTML that wraps to any width (docs/export.md).
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_Reflow);

VLM_Exception VLM_ConvertPageToHtml(VLM_Page page, VLM_UString* result);
VLM_Exception VLM_ConvertPageToHtmlZoned(VLM_Page page, VLM_UString json_zones, VLM_UString* result);
VLM_Exception VLM_ConvertCreateReflow(VLM_Page page, VLM_UString json_zones, VLM_Reflow* result);
VLM_Exception VLM_ReflowDestroy(VLM_Reflow self);
VLM_Exception VLM_ReflowGetHtml(VLM_Reflow self, VLM_UString* result);
VLM_Exception VLM_ReflowGetAnnot(VLM_Reflow self, VLM_UString id, VLM_UString* result);
VLM_Exception VLM_ReflowSetAnnot(VLM_Reflow self, VLM_UString json, VLM_UString* result);
VLM_Exception VLM_ReflowSetIncludeImages(VLM_Reflow self, VLM_Bool value);
VLM_Exception VLM_ReflowSetHTMLOutputTextMarkup(VLM_Reflow self, VLM_Bool value);
VLM_Exception VLM_ReflowSetIncludeBBoxForRecognizedZones(VLM_Reflow self, VLM_Bool value);
VLM_Exception VLM_ReflowSetHideBackgroundImages(VLM_Reflow self, VLM_Bool value);
VLM_Exception VLM_ReflowSetHideImagesUnderText(VLM_Reflow self, VLM_Bool value);
VLM_Exception VLM_ReflowSetHideImagesUnderInvisibleText(VLM_Reflow self, VLM_Bool value);
VLM_Exception VLM_ReflowSetDoNotReflowTextOverImages(VLM_Reflow self, VLM_Bool value);
VLM_Exception VLM_ReflowSetMessageWhenNoReflowContent(VLM_Reflow self, VLM_UString content);
VLM_Exception VLM_ReflowSetMessageWhenReflowFailed(VLM_Reflow self, VLM_UString content);
VLM_Exception VLM_ReflowSetFontOverrideName(VLM_Reflow self, VLM_UString font_family);
VLM_Exception VLM_ReflowSetCustomStyles(VLM_Reflow self, VLM_UString styles);

VLM_END_DECLS
