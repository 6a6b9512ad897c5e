#include "corvex/layers.h"
#include "pdf/layers.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

constexpr TextEntry kConfigName{"Name"};
constexpr TextEntry kCreator{"Creator"};
constexpr ObjEntry kIntent{"Intent"};
constexpr ObjEntry kOrder{"Order"};
constexpr ObjEntry kOn{"ON"};
constexpr ObjEntry kOff{"OFF"};
constexpr ObjEntry kLocked{"Locked"};
constexpr ObjEntry kGroups{"OCGs"};
constexpr ObjEntry kExpression{"VE"};

}  // namespace

VLM_Exception VLM_PDFDocHasOC(VLM_PDFDoc doc, VLM_Bool* result) {
  return Serve(
      result, [](Document& document) { return !Layer::All(document).empty(); }, doc);
}

VLM_Exception VLM_PDFDocGetOCGs(VLM_PDFDoc doc, VLM_Obj* result) {
  return Serve(
      result, [](Document& document) { return document.Catalog()["OCProperties"]["OCGs"]; }, doc);
}

VLM_Exception VLM_PDFDocGetOCGConfig(VLM_PDFDoc doc, VLM_OCGConfig* result) {
  return Serve(result, &LayerConfig::DefaultOf, doc);
}

VLM_Exception VLM_OCGCreate(VLM_PDFDoc pdfdoc, VLM_UString name, VLM_OCG* result) {
  return Serve(result, &Layer::Create, pdfdoc, name);
}

VLM_Exception VLM_OCGCreateFromObj(VLM_Obj ocg_dict, VLM_OCG* result) {
  return ServeCast(result, ocg_dict);
}

VLM_Exception VLM_OCGCopy(VLM_OCG ocg, VLM_OCG* result) {
  return ServeCast(result, ocg);
}

VLM_Exception VLM_OCGGetSDFObj(VLM_OCG ocg, VLM_Obj* result) {
  return ServeCast(result, ocg);
}

VLM_Exception VLM_OCGIsValid(VLM_OCG ocg, VLM_Bool* result) {
  return ServeTest(result, &Layer::IsValid, ocg);
}

VLM_Exception VLM_OCGGetName(VLM_OCG c, VLM_UString* result) {
  return ServeGet(result, Layer::kName, c);
}

VLM_Exception VLM_OCGSetName(VLM_OCG c, VLM_UString value) {
  return ServeSet(Layer::kName, c, value);
}

VLM_Exception VLM_OCGGetIntent(VLM_OCG c, VLM_Obj* result) {
  return ServeGet(result, kIntent, c);
}

VLM_Exception VLM_OCGSetIntent(VLM_OCG c, VLM_Obj value) {
  return ServeSet(kIntent, c, value);
}

VLM_Exception VLM_OCGHasUsage(VLM_OCG c, VLM_Bool* result) {
  return Serve(
      result, [](const Obj& group) { return group["Usage"].IsDict(); }, c);
}

VLM_Exception VLM_OCGGetUsage(VLM_OCG c, const char* key, VLM_Obj* result) {
  return Serve(
      result, [](const Obj& group, const std::string& category) { return group["Usage"][category]; }, c, key);
}

VLM_Exception VLM_OCGGetCurrentState(VLM_OCG c, VLM_OCGContext ctx, VLM_Bool* result) {
  return VLM_OCGContextGetState(ctx, c, result);
}

VLM_Exception VLM_OCGSetCurrentState(VLM_OCG c, VLM_OCGContext ctx, VLM_Bool state) {
  return VLM_OCGContextSetState(ctx, c, state);
}

VLM_Exception VLM_OCGGetInitialState(VLM_OCG c, VLM_OCGConfig cfg, VLM_Bool* result) {
  return Serve(result, &LayerConfig::InitialState, cfg, c);
}

VLM_Exception VLM_OCGSetInitialState(VLM_OCG c, VLM_OCGConfig cfg, VLM_Bool state) {
  return Serve(&LayerConfig::SetInitialState, cfg, c, state);
}

VLM_Exception VLM_OCGIsLocked(VLM_OCG c, VLM_OCGConfig cfg, VLM_Bool* result) {
  return Serve(result, &LayerConfig::IsLocked, cfg, c);
}

VLM_Exception VLM_OCGSetLocked(VLM_OCG c, VLM_OCGConfig cfg, VLM_Bool state) {
  return Serve(&LayerConfig::SetLocked, cfg, c, state);
}

VLM_Exception VLM_OCMDCreate(VLM_PDFDoc pdfdoc, VLM_Obj ocgs, int32_t vis_policy, VLM_OCMD* result) {
  return Serve(result, &LayerMembership::Create, pdfdoc, ocgs, vis_policy);
}

VLM_Exception VLM_OCMDCreateFromObj(VLM_Obj ocmd_dict, VLM_OCMD* result) {
  return ServeCast(result, ocmd_dict);
}

VLM_Exception VLM_OCMDCopy(VLM_OCMD ocmd, VLM_OCMD* result) {
  return ServeCast(result, ocmd);
}

VLM_Exception VLM_OCMDGetSDFObj(VLM_OCMD ocmd, VLM_Obj* result) {
  return ServeCast(result, ocmd);
}

VLM_Exception VLM_OCMDIsValid(VLM_OCMD ocmd, VLM_Bool* result) {
  return ServeTest(result, &LayerMembership::IsValid, ocmd);
}

VLM_Exception VLM_OCMDGetOCGs(VLM_OCMD ocmd, VLM_Obj* result) {
  return ServeGet(result, kGroups, ocmd);
}

VLM_Exception VLM_OCMDGetVisibilityExpression(VLM_OCMD ocmd, VLM_Obj* result) {
  return ServeGet(result, kExpression, ocmd);
}

VLM_Exception VLM_OCMDIsCurrentlyVisible(VLM_OCMD ocmd, VLM_OCGContext ctx, VLM_Bool* result) {
  return Serve(result, &LayerContext::Evaluate, ctx, ocmd);
}

VLM_Exception VLM_OCMDGetVisibilityPolicy(VLM_OCMD ocmd, int32_t* result) {
  return ServeGet(result, LayerMembership::kPolicy, ocmd);
}

VLM_Exception VLM_OCMDSetVisibilityPolicy(VLM_OCMD ocmd, int32_t vis_policy) {
  return ServeSet(LayerMembership::kPolicy, ocmd, vis_policy);
}

VLM_Exception VLM_OCGConfigCreate(VLM_PDFDoc pdfdoc, VLM_Bool default_config, VLM_OCGConfig* result) {
  return Serve(result, &LayerConfig::Create, pdfdoc, default_config);
}

VLM_Exception VLM_OCGConfigCreateFromObj(VLM_Obj dict, VLM_OCGConfig* result) {
  return ServeCast(result, dict);
}

VLM_Exception VLM_OCGConfigCopy(VLM_OCGConfig c, VLM_OCGConfig* result) {
  return ServeCast(result, c);
}

VLM_Exception VLM_OCGConfigGetSDFObj(VLM_OCGConfig c, VLM_Obj* result) {
  return ServeCast(result, c);
}

VLM_Exception VLM_OCGConfigGetOrder(VLM_OCGConfig c, VLM_Obj* result) {
  return ServeGet(result, kOrder, c);
}

VLM_Exception VLM_OCGConfigSetOrder(VLM_OCGConfig c, VLM_Obj value) {
  return ServeSet(kOrder, c, value);
}

VLM_Exception VLM_OCGConfigGetName(VLM_OCGConfig c, VLM_UString* result) {
  return ServeGet(result, kConfigName, c);
}

VLM_Exception VLM_OCGConfigSetName(VLM_OCGConfig c, VLM_UString value) {
  return ServeSet(kConfigName, c, value);
}

VLM_Exception VLM_OCGConfigGetCreator(VLM_OCGConfig c, VLM_UString* result) {
  return ServeGet(result, kCreator, c);
}

VLM_Exception VLM_OCGConfigSetCreator(VLM_OCGConfig c, VLM_UString value) {
  return ServeSet(kCreator, c, value);
}

VLM_Exception VLM_OCGConfigGetInitBaseState(VLM_OCGConfig c, const char** result) {
  return ServeGet(result, LayerConfig::kBaseState, c);
}

VLM_Exception VLM_OCGConfigSetInitBaseState(VLM_OCGConfig c, const char* value) {
  return Serve(&LayerConfig::SetBaseState, c, value);
}

VLM_Exception VLM_OCGConfigGetInitOnStates(VLM_OCGConfig c, VLM_Obj* result) {
  return ServeGet(result, kOn, c);
}

VLM_Exception VLM_OCGConfigSetInitOnStates(VLM_OCGConfig c, VLM_Obj value) {
  return ServeSet(kOn, c, value);
}

VLM_Exception VLM_OCGConfigGetInitOffStates(VLM_OCGConfig c, VLM_Obj* result) {
  return ServeGet(result, kOff, c);
}

VLM_Exception VLM_OCGConfigSetInitOffStates(VLM_OCGConfig c, VLM_Obj value) {
  return ServeSet(kOff, c, value);
}

VLM_Exception VLM_OCGConfigGetIntent(VLM_OCGConfig c, VLM_Obj* result) {
  return ServeGet(result, kIntent, c);
}

VLM_Exception VLM_OCGConfigSetIntent(VLM_OCGConfig c, VLM_Obj value) {
  return ServeSet(kIntent, c, value);
}

VLM_Exception VLM_OCGConfigGetLockedOCGs(VLM_OCGConfig c, VLM_Obj* result) {
  return ServeGet(result, kLocked, c);
}

VLM_Exception VLM_OCGConfigSetLockedOCGs(VLM_OCGConfig c, VLM_Obj value) {
  return ServeSet(kLocked, c, value);
}

VLM_Exception VLM_OCGContextCreateFromConfig(VLM_OCGConfig cfg, VLM_OCGContext* result) {
  return Serve(result, Make<LayerContext, const LayerConfig&>, cfg);
}

VLM_Exception VLM_OCGContextCopy(VLM_OCGContext c, VLM_OCGContext* result) {
  return Serve(result, Make<LayerContext, const LayerContext&>, c);
}

VLM_Exception VLM_OCGContextDestroy(VLM_OCGContext handle) {
  return ServeDestroy<LayerContext>(handle);
}

VLM_Exception VLM_OCGContextGetState(VLM_OCGContext c, VLM_OCG grp, VLM_Bool* result) {
  return Serve(result, &LayerContext::State, c, grp);
}

VLM_Exception VLM_OCGContextSetState(VLM_OCGContext c, VLM_OCG grp, VLM_Bool state) {
  return Serve(&LayerContext::SetState, c, grp, state);
}

VLM_Exception VLM_OCGContextResetStates(VLM_OCGContext c, VLM_Bool all_on) {
  return Serve(&LayerContext::ResetStates, c, all_on);
}

VLM_Exception VLM_OCGContextSetNonOCDrawing(VLM_OCGContext c, VLM_Bool draw_non_OC) {
  return Serve(&LayerContext::SetShowsOtherContent, c, draw_non_OC);
}

VLM_Exception VLM_OCGContextGetNonOCDrawing(VLM_OCGContext c, VLM_Bool* result) {
  return Serve(result, &LayerContext::ShowsOtherContent, c);
}

VLM_Exception VLM_OCGContextSetOCDrawMode(VLM_OCGContext c, int32_t oc_draw_mode) {
  return Serve(&LayerContext::SetMode, c, oc_draw_mode);
}

VLM_Exception VLM_OCGContextGetOCMode(VLM_OCGContext c, int32_t* result) {
  return Serve(result, &LayerContext::mode, c);
}
