// Optional content: groups, membership dictionaries, configurations and contexts (ISO 32000-1, 8.11).
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_OCG);
VLM_DECLARE_HANDLE(VLM_OCGConfig);
VLM_DECLARE_HANDLE(VLM_OCMD);

VLM_Exception VLM_PDFDocHasOC(VLM_PDFDoc doc, VLM_Bool* result);
// These two give the null handle for a document without layers.
VLM_Exception VLM_PDFDocGetOCGs(VLM_PDFDoc doc, VLM_Obj* result);
VLM_Exception VLM_PDFDocGetOCGConfig(VLM_PDFDoc doc, VLM_OCGConfig* result);

VLM_Exception VLM_OCGCreate(VLM_PDFDoc pdfdoc, VLM_UString name, VLM_OCG* result);
VLM_Exception VLM_OCGCreateFromObj(VLM_Obj ocg_dict, VLM_OCG* result);
VLM_Exception VLM_OCGCopy(VLM_OCG ocg, VLM_OCG* result);
VLM_Exception VLM_OCGGetSDFObj(VLM_OCG ocg, VLM_Obj* result);
VLM_Exception VLM_OCGIsValid(VLM_OCG ocg, VLM_Bool* result);
VLM_Exception VLM_OCGGetName(VLM_OCG c, VLM_UString* result);
VLM_Exception VLM_OCGSetName(VLM_OCG c, VLM_UString value);
VLM_Exception VLM_OCGGetIntent(VLM_OCG c, VLM_Obj* result);
VLM_Exception VLM_OCGSetIntent(VLM_OCG c, VLM_Obj value);
VLM_Exception VLM_OCGHasUsage(VLM_OCG c, VLM_Bool* result);
VLM_Exception VLM_OCGGetUsage(VLM_OCG c, const char* key, VLM_Obj* result);
VLM_Exception VLM_OCGGetCurrentState(VLM_OCG c, VLM_OCGContext ctx, VLM_Bool* result);
VLM_Exception VLM_OCGSetCurrentState(VLM_OCG c, VLM_OCGContext ctx, VLM_Bool state);
VLM_Exception VLM_OCGGetInitialState(VLM_OCG c, VLM_OCGConfig cfg, VLM_Bool* result);
VLM_Exception VLM_OCGSetInitialState(VLM_OCG c, VLM_OCGConfig cfg, VLM_Bool state);
VLM_Exception VLM_OCGIsLocked(VLM_OCG c, VLM_OCGConfig cfg, VLM_Bool* result);
VLM_Exception VLM_OCGSetLocked(VLM_OCG c, VLM_OCGConfig cfg, VLM_Bool state);

// The policies are 0 all on, 1 any on, 2 any off, 3 all off.
VLM_Exception VLM_OCMDCreate(VLM_PDFDoc pdfdoc, VLM_Obj ocgs, int32_t vis_policy, VLM_OCMD* result);
VLM_Exception VLM_OCMDCreateFromObj(VLM_Obj ocmd_dict, VLM_OCMD* result);
VLM_Exception VLM_OCMDCopy(VLM_OCMD ocmd, VLM_OCMD* result);
VLM_Exception VLM_OCMDGetSDFObj(VLM_OCMD ocmd, VLM_Obj* result);
VLM_Exception VLM_OCMDIsValid(VLM_OCMD ocmd, VLM_Bool* result);
VLM_Exception VLM_OCMDGetOCGs(VLM_OCMD ocmd, VLM_Obj* result);
VLM_Exception VLM_OCMDGetVisibilityExpression(VLM_OCMD ocmd, VLM_Obj* result);
VLM_Exception VLM_OCMDIsCurrentlyVisible(VLM_OCMD ocmd, VLM_OCGContext ctx, VLM_Bool* result);
VLM_Exception VLM_OCMDGetVisibilityPolicy(VLM_OCMD ocmd, int32_t* result);
VLM_Exception VLM_OCMDSetVisibilityPolicy(VLM_OCMD ocmd, int32_t vis_policy);

VLM_Exception VLM_OCGConfigCreate(VLM_PDFDoc pdfdoc, VLM_Bool default_config, VLM_OCGConfig* result);
VLM_Exception VLM_OCGConfigCreateFromObj(VLM_Obj dict, VLM_OCGConfig* result);
VLM_Exception VLM_OCGConfigCopy(VLM_OCGConfig c, VLM_OCGConfig* result);
VLM_Exception VLM_OCGConfigGetSDFObj(VLM_OCGConfig c, VLM_Obj* result);
VLM_Exception VLM_OCGConfigGetOrder(VLM_OCGConfig c, VLM_Obj* result);
VLM_Exception VLM_OCGConfigSetOrder(VLM_OCGConfig c, VLM_Obj value);
VLM_Exception VLM_OCGConfigGetName(VLM_OCGConfig c, VLM_UString* result);
VLM_Exception VLM_OCGConfigSetName(VLM_OCGConfig c, VLM_UString value);
VLM_Exception VLM_OCGConfigGetCreator(VLM_OCGConfig c, VLM_UString* result);
VLM_Exception VLM_OCGConfigSetCreator(VLM_OCGConfig c, VLM_UString value);
VLM_Exception VLM_OCGConfigGetInitBaseState(VLM_OCGConfig c, const char** result);
VLM_Exception VLM_OCGConfigSetInitBaseState(VLM_OCGConfig c, const char* value);
VLM_Exception VLM_OCGConfigGetInitOnStates(VLM_OCGConfig c, VLM_Obj* result);
VLM_Exception VLM_OCGConfigSetInitOnStates(VLM_OCGConfig c, VLM_Obj value);
VLM_Exception VLM_OCGConfigGetInitOffStates(VLM_OCGConfig c, VLM_Obj* result);
VLM_Exception VLM_OCGConfigSetInitOffStates(VLM_OCGConfig c, VLM_Obj value);
VLM_Exception VLM_OCGConfigGetIntent(VLM_OCGConfig c, VLM_Obj* result);
VLM_Exception VLM_OCGConfigSetIntent(VLM_OCGConfig c, VLM_Obj value);
VLM_Exception VLM_OCGConfigGetLockedOCGs(VLM_OCGConfig c, VLM_Obj* result);
VLM_Exception VLM_OCGConfigSetLockedOCGs(VLM_OCGConfig c, VLM_Obj value);

VLM_Exception VLM_OCGContextCreateFromConfig(VLM_OCGConfig cfg, VLM_OCGContext* result);
VLM_Exception VLM_OCGContextCopy(VLM_OCGContext c, VLM_OCGContext* result);
VLM_Exception VLM_OCGContextDestroy(VLM_OCGContext handle);
VLM_Exception VLM_OCGContextGetState(VLM_OCGContext c, VLM_OCG grp, VLM_Bool* result);
VLM_Exception VLM_OCGContextSetState(VLM_OCGContext c, VLM_OCG grp, VLM_Bool state);
VLM_Exception VLM_OCGContextResetStates(VLM_OCGContext c, VLM_Bool all_on);
VLM_Exception VLM_OCGContextSetNonOCDrawing(VLM_OCGContext c, VLM_Bool draw_non_OC);
VLM_Exception VLM_OCGContextGetNonOCDrawing(VLM_OCGContext c, VLM_Bool* result);
// The modes are 0 what the states say, 1 all optional content, 2 none of it.
VLM_Exception VLM_OCGContextSetOCDrawMode(VLM_OCGContext c, int32_t oc_draw_mode);
VLM_Exception VLM_OCGContextGetOCMode(VLM_OCGContext c, int32_t* result);

VLM_END_DECLS
