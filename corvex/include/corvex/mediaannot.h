// Links, file attachments, sounds, movies and screens.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_LinkAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_LinkAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_LinkAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);
VLM_Exception VLM_LinkAnnotGetAction(VLM_Annot link, VLM_Action* result);
VLM_Exception VLM_LinkAnnotSetAction(VLM_Annot link, VLM_Action action);
VLM_Exception VLM_LinkAnnotRemoveAction(VLM_Annot link);
VLM_Exception VLM_LinkAnnotGetHighlightingMode(VLM_Annot link, int32_t* result);
VLM_Exception VLM_LinkAnnotSetHighlightingMode(VLM_Annot link, int32_t value);
VLM_Exception VLM_LinkAnnotGetQuadPointCount(VLM_Annot link, int32_t* result);
VLM_Exception VLM_LinkAnnotGetQuadPoint(VLM_Annot link, int32_t idx, VLM_QuadPoint* result);
VLM_Exception VLM_LinkAnnotSetQuadPoint(VLM_Annot link, int32_t idx, const VLM_QuadPoint* qp);
VLM_Exception VLM_GetNormalizedUrl(VLM_UString url, VLM_UString* result);

VLM_Exception VLM_FileAttachmentAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_FileAttachmentAnnotCreateFromAnnot(VLM_Annot fileatt, VLM_Annot* result);
VLM_Exception VLM_FileAttachmentAnnotCreateWithFileSpec(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_FileSpec fs,
                                                        int32_t icon_name, VLM_Annot* result);
// Embeds the file.
VLM_Exception VLM_FileAttachmentAnnotCreateDefault(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_UString path,
                                                   VLM_Annot* result);
// False if the file is not embedded.
VLM_Exception VLM_FileAttachmentAnnotExport(VLM_Annot fileatt, VLM_UString save_as, VLM_Bool* result);
VLM_Exception VLM_FileAttachmentAnnotGetFileSpec(VLM_Annot fileatt, VLM_FileSpec* result);
VLM_Exception VLM_FileAttachmentAnnotSetFileSpec(VLM_Annot fileatt, VLM_FileSpec file);
VLM_Exception VLM_FileAttachmentAnnotGetIcon(VLM_Annot fileatt, int32_t* result);
VLM_Exception VLM_FileAttachmentAnnotSetIcon(VLM_Annot fileatt, int32_t type);
VLM_Exception VLM_FileAttachmentAnnotGetIconName(VLM_Annot fileatt, const char** result);
VLM_Exception VLM_FileAttachmentAnnotSetIconName(VLM_Annot fileatt, const char* iname);

VLM_Exception VLM_SoundAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_SoundAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_SoundAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);
// Takes the filter over.
VLM_Exception VLM_SoundAnnotCreateWithData(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Filter no_own_stream,
                                           int32_t sample_bits, int32_t sample_freq, int32_t num_channels,
                                           VLM_Annot* result);
VLM_Exception VLM_SoundAnnotCreateAtPoint(VLM_SDFDoc doc, const VLM_Point* pos, VLM_Annot* result);
VLM_Exception VLM_SoundAnnotGetSoundStream(VLM_Annot sound, VLM_Obj* result);
VLM_Exception VLM_SoundAnnotSetSoundStream(VLM_Annot sound, VLM_Obj icon);
VLM_Exception VLM_SoundAnnotGetIcon(VLM_Annot sound, int32_t* result);
VLM_Exception VLM_SoundAnnotSetIcon(VLM_Annot sound, int32_t type);
VLM_Exception VLM_SoundAnnotGetIconName(VLM_Annot sound, const char** result);
VLM_Exception VLM_SoundAnnotSetIconName(VLM_Annot sound, const char* type);

VLM_Exception VLM_MovieAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_MovieAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_MovieAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);
VLM_Exception VLM_MovieAnnotGetTitle(VLM_Annot movie, VLM_UString* result);
VLM_Exception VLM_MovieAnnotSetTitle(VLM_Annot movie, VLM_UString title);
VLM_Exception VLM_MovieAnnotIsToBePlayed(VLM_Annot movie, VLM_Bool* result);
VLM_Exception VLM_MovieAnnotSetToBePlayed(VLM_Annot movie, VLM_Bool isplay);

VLM_Exception VLM_ScreenAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result);
VLM_Exception VLM_ScreenAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result);
VLM_Exception VLM_ScreenAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result);
VLM_Exception VLM_ScreenAnnotGetTitle(VLM_Annot s, VLM_UString* result);
VLM_Exception VLM_ScreenAnnotSetTitle(VLM_Annot s, VLM_UString title);
VLM_Exception VLM_ScreenAnnotGetAction(VLM_Annot s, VLM_Action* result);
VLM_Exception VLM_ScreenAnnotSetAction(VLM_Annot s, VLM_Action action);
VLM_Exception VLM_ScreenAnnotGetBorderColor(VLM_Annot s, VLM_ColorPt* result);
VLM_Exception VLM_ScreenAnnotGetBorderColorCompNum(VLM_Annot s, int32_t* result);
VLM_Exception VLM_ScreenAnnotSetBorderColor(VLM_Annot s, const VLM_ColorPt* col, int32_t numcomp);
VLM_Exception VLM_ScreenAnnotGetBackgroundColor(VLM_Annot s, VLM_ColorPt* result);
VLM_Exception VLM_ScreenAnnotGetBackgroundColorCompNum(VLM_Annot s, int32_t* result);
VLM_Exception VLM_ScreenAnnotSetBackgroundColor(VLM_Annot s, const VLM_ColorPt* col, int32_t numcomp);
VLM_Exception VLM_ScreenAnnotGetStaticCaptionText(VLM_Annot s, VLM_UString* result);
VLM_Exception VLM_ScreenAnnotSetStaticCaptionText(VLM_Annot s, VLM_UString contents);
VLM_Exception VLM_ScreenAnnotGetRolloverCaptionText(VLM_Annot s, VLM_UString* result);
VLM_Exception VLM_ScreenAnnotSetRolloverCaptionText(VLM_Annot s, VLM_UString contents);
VLM_Exception VLM_ScreenAnnotGetMouseDownCaptionText(VLM_Annot s, VLM_UString* result);
VLM_Exception VLM_ScreenAnnotSetMouseDownCaptionText(VLM_Annot s, VLM_UString contents);
VLM_Exception VLM_ScreenAnnotGetStaticIcon(VLM_Annot s, VLM_Obj* result);
VLM_Exception VLM_ScreenAnnotSetStaticIcon(VLM_Annot s, VLM_Obj icon);
VLM_Exception VLM_ScreenAnnotGetRolloverIcon(VLM_Annot s, VLM_Obj* result);
VLM_Exception VLM_ScreenAnnotSetRolloverIcon(VLM_Annot s, VLM_Obj icon);
VLM_Exception VLM_ScreenAnnotGetMouseDownIcon(VLM_Annot s, VLM_Obj* result);
VLM_Exception VLM_ScreenAnnotSetMouseDownIcon(VLM_Annot s, VLM_Obj icon);
VLM_Exception VLM_ScreenAnnotGetScaleType(VLM_Annot s, int32_t* result);
VLM_Exception VLM_ScreenAnnotSetScaleType(VLM_Annot s, int32_t st);
VLM_Exception VLM_ScreenAnnotGetIconCaptionRelation(VLM_Annot s, int32_t* result);
VLM_Exception VLM_ScreenAnnotSetIconCaptionRelation(VLM_Annot s, int32_t icr);
VLM_Exception VLM_ScreenAnnotGetScaleCondition(VLM_Annot s, int32_t* result);
VLM_Exception VLM_ScreenAnnotSetScaleCondition(VLM_Annot s, int32_t sc);
VLM_Exception VLM_ScreenAnnotGetFitFull(VLM_Annot s, VLM_Bool* result);
VLM_Exception VLM_ScreenAnnotSetFitFull(VLM_Annot s, VLM_Bool ff);
VLM_Exception VLM_ScreenAnnotGetHIconLeftOver(VLM_Annot s, double* result);
VLM_Exception VLM_ScreenAnnotSetHIconLeftOver(VLM_Annot s, double hl);
VLM_Exception VLM_ScreenAnnotGetVIconLeftOver(VLM_Annot s, double* result);
VLM_Exception VLM_ScreenAnnotSetVIconLeftOver(VLM_Annot s, double vl);

VLM_END_DECLS
