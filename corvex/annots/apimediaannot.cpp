#include "annots/links.h"
#include "annots/media.h"
#include "annots/outline.h"
#include "annots/serve.h"
#include "corvex/mediaannot.h"
#include "sdf/filter.h"

using namespace corvex;

namespace {

using Link = AnnotOf<AnnotType::kLink>;
using FileAttachment = AnnotOf<AnnotType::kFileAttachment>;
using Sound = AnnotOf<AnnotType::kSound>;
using Movie = AnnotOf<AnnotType::kMovie>;
using Screen = AnnotOf<AnnotType::kScreen>;

void RemoveAction(const Link& link) {
  link.obj().Erase("A");
  link.obj().Erase("Dest");
}

Annot AttachPath(Document& document, const Rect& rect, const std::string& path) {
  return CreateAttachment(document, rect, FileSpec::Create(document, path, true), AttachmentIcon::kPushPin);
}

void SetSoundStream(const Sound& sound, const Obj& stream) {
  Require(stream.IsStream(), "A sound must be a stream");
  annot::kSound.Set(sound.obj(), stream);
}

// A dictionary in place of true says how the movie is played, and is kept.
void SetToBePlayed(const Movie& movie, bool plays) {
  if (!plays || !movie.obj()["A"].IsDict()) annot::kPlaysMovie.Set(movie.obj(), plays);
}

}  // namespace

VLM_Exception VLM_LinkAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_LinkAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_LinkAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kLink>, doc, pos);
}

VLM_Exception VLM_LinkAnnotGetAction(VLM_Annot link, VLM_Action* result) {
  return Serve(
      result, [](const Link& annot) { return Action::Of(annot.obj()); }, link);
}

VLM_Exception VLM_LinkAnnotSetAction(VLM_Annot link, VLM_Action action) {
  return Serve([](const Link& annot, const Action& given) { given.AssignTo(annot.obj()); }, link, action);
}

VLM_Exception VLM_LinkAnnotRemoveAction(VLM_Annot link) {
  return Serve(RemoveAction, link);
}

VLM_Exception VLM_LinkAnnotGetHighlightingMode(VLM_Annot link, int32_t* result) {
  return ServeGet<Link>(result, annot::kHighlightingMode, link);
}

VLM_Exception VLM_LinkAnnotSetHighlightingMode(VLM_Annot link, int32_t value) {
  return ServeSet<Link>(annot::kHighlightingMode, link, value);
}

VLM_Exception VLM_LinkAnnotGetQuadPointCount(VLM_Annot link, int32_t* result) {
  return Serve(result, QuadCount, link);
}

VLM_Exception VLM_LinkAnnotGetQuadPoint(VLM_Annot link, int32_t idx, VLM_QuadPoint* result) {
  return Serve(result, QuadAt, link, idx);
}

VLM_Exception VLM_LinkAnnotSetQuadPoint(VLM_Annot link, int32_t idx, const VLM_QuadPoint* qp) {
  return Serve(SetQuadAt, link, idx, qp);
}

VLM_Exception VLM_GetNormalizedUrl(VLM_UString url, VLM_UString* result) {
  return Serve(result, NormalizedUrl, url);
}

VLM_Exception VLM_FileAttachmentAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_FileAttachmentAnnotCreateFromAnnot(VLM_Annot fileatt, VLM_Annot* result) {
  return ServeCast(result, fileatt);
}

VLM_Exception VLM_FileAttachmentAnnotCreateWithFileSpec(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_FileSpec fs,
                                                        int32_t icon_name, VLM_Annot* result) {
  return Serve(result, CreateAttachment, doc, pos, fs, icon_name);
}

VLM_Exception VLM_FileAttachmentAnnotCreateDefault(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_UString path,
                                                   VLM_Annot* result) {
  return Serve(result, AttachPath, doc, pos, path);
}

VLM_Exception VLM_FileAttachmentAnnotExport(VLM_Annot fileatt, VLM_UString save_as, VLM_Bool* result) {
  return Serve(
      result,
      [](const FileAttachment& view, const std::string& path) {
        return FileSpec(annot::kFileSpec.Get(view.obj())).Export(path);
      },
      fileatt, save_as);
}

VLM_Exception VLM_FileAttachmentAnnotGetFileSpec(VLM_Annot fileatt, VLM_FileSpec* result) {
  return ServeGet<FileAttachment>(result, annot::kFileSpec, fileatt);
}

VLM_Exception VLM_FileAttachmentAnnotSetFileSpec(VLM_Annot fileatt, VLM_FileSpec file) {
  return ServeSet<FileAttachment>(annot::kFileSpec, fileatt, file);
}

VLM_Exception VLM_FileAttachmentAnnotGetIcon(VLM_Annot fileatt, int32_t* result) {
  return ServeGet<FileAttachment>(result, annot::kAttachmentIcon, fileatt);
}

VLM_Exception VLM_FileAttachmentAnnotSetIcon(VLM_Annot fileatt, int32_t type) {
  return ServeSet<FileAttachment>(annot::kAttachmentIcon, fileatt, type);
}

VLM_Exception VLM_FileAttachmentAnnotGetIconName(VLM_Annot fileatt, const char** result) {
  return ServeGet<FileAttachment>(result, annot::kAttachmentIconName, fileatt);
}

VLM_Exception VLM_FileAttachmentAnnotSetIconName(VLM_Annot fileatt, const char* iname) {
  return ServeSet<FileAttachment>(annot::kAttachmentIconName, fileatt, iname);
}

VLM_Exception VLM_SoundAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_SoundAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_SoundAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kSound>, doc, pos);
}

VLM_Exception VLM_SoundAnnotCreateWithData(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Filter no_own_stream,
                                           int32_t sample_bits, int32_t sample_freq, int32_t num_channels,
                                           VLM_Annot* result) {
  return Serve(
      result,
      [](Document& document, const Rect& rect, const TakenFilterData& samples, int bits, int rate,
         int channels) {
        return CreateSound(document, rect, samples.bytes, {bits, rate, channels});
      },
      doc, pos, no_own_stream, sample_bits, sample_freq, num_channels);
}

VLM_Exception VLM_SoundAnnotCreateAtPoint(VLM_SDFDoc doc, const VLM_Point* pos, VLM_Annot* result) {
  return Serve(
      result,
      [](Document& document, Point anchor) { return CreateIconAt(document, AnnotType::kSound, anchor); }, doc,
      pos);
}

VLM_Exception VLM_SoundAnnotGetSoundStream(VLM_Annot sound, VLM_Obj* result) {
  return ServeGet<Sound>(result, annot::kSound, sound);
}

VLM_Exception VLM_SoundAnnotSetSoundStream(VLM_Annot sound, VLM_Obj icon) {
  return Serve(SetSoundStream, sound, icon);
}

VLM_Exception VLM_SoundAnnotGetIcon(VLM_Annot sound, int32_t* result) {
  return ServeGet<Sound>(result, annot::kSoundIcon, sound);
}

VLM_Exception VLM_SoundAnnotSetIcon(VLM_Annot sound, int32_t type) {
  return ServeSet<Sound>(annot::kSoundIcon, sound, type);
}

VLM_Exception VLM_SoundAnnotGetIconName(VLM_Annot sound, const char** result) {
  return ServeGet<Sound>(result, annot::kSoundIconName, sound);
}

VLM_Exception VLM_SoundAnnotSetIconName(VLM_Annot sound, const char* type) {
  return ServeSet<Sound>(annot::kSoundIconName, sound, type);
}

VLM_Exception VLM_MovieAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_MovieAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_MovieAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kMovie>, doc, pos);
}

VLM_Exception VLM_MovieAnnotGetTitle(VLM_Annot movie, VLM_UString* result) {
  return ServeGet<Movie>(result, annot::kTitle, movie);
}

VLM_Exception VLM_MovieAnnotSetTitle(VLM_Annot movie, VLM_UString title) {
  return ServeSet<Movie>(annot::kTitle, movie, title);
}

VLM_Exception VLM_MovieAnnotIsToBePlayed(VLM_Annot movie, VLM_Bool* result) {
  return ServeGet<Movie>(result, annot::kPlaysMovie, movie);
}

VLM_Exception VLM_MovieAnnotSetToBePlayed(VLM_Annot movie, VLM_Bool isplay) {
  return Serve(SetToBePlayed, movie, isplay);
}

VLM_Exception VLM_ScreenAnnotCreateFromObj(VLM_Obj d, VLM_Annot* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_ScreenAnnotCreateFromAnnot(VLM_Annot ann, VLM_Annot* result) {
  return ServeCast(result, ann);
}

VLM_Exception VLM_ScreenAnnotCreate(VLM_SDFDoc doc, const VLM_Rect* pos, VLM_Annot* result) {
  return Serve(result, CreateAnnot<AnnotType::kScreen>, doc, pos);
}

VLM_Exception VLM_ScreenAnnotGetTitle(VLM_Annot s, VLM_UString* result) {
  return ServeGet<Screen>(result, annot::kTitle, s);
}

VLM_Exception VLM_ScreenAnnotSetTitle(VLM_Annot s, VLM_UString title) {
  return ServeSet<Screen>(annot::kTitle, s, title);
}

VLM_Exception VLM_ScreenAnnotGetAction(VLM_Annot s, VLM_Action* result) {
  return Serve(
      result, [](const Screen& annot) { return Action::Of(annot.obj()); }, s);
}

VLM_Exception VLM_ScreenAnnotSetAction(VLM_Annot s, VLM_Action action) {
  return Serve([](const Screen& annot, const Action& given) { given.AssignTo(annot.obj()); }, s, action);
}

VLM_Exception VLM_ScreenAnnotGetBorderColor(VLM_Annot s, VLM_ColorPt* result) {
  return ServeGet<Screen>(result, annot::kBorderColor, s);
}

VLM_Exception VLM_ScreenAnnotGetBorderColorCompNum(VLM_Annot s, int32_t* result) {
  return ServeComponentCount<Screen>(result, annot::kBorderColor, s);
}

VLM_Exception VLM_ScreenAnnotSetBorderColor(VLM_Annot s, const VLM_ColorPt* col, int32_t numcomp) {
  return ServeSetColor<Screen>(annot::kBorderColor, s, col, numcomp);
}

VLM_Exception VLM_ScreenAnnotGetBackgroundColor(VLM_Annot s, VLM_ColorPt* result) {
  return ServeGet<Screen>(result, annot::kBackgroundColor, s);
}

VLM_Exception VLM_ScreenAnnotGetBackgroundColorCompNum(VLM_Annot s, int32_t* result) {
  return ServeComponentCount<Screen>(result, annot::kBackgroundColor, s);
}

VLM_Exception VLM_ScreenAnnotSetBackgroundColor(VLM_Annot s, const VLM_ColorPt* col, int32_t numcomp) {
  return ServeSetColor<Screen>(annot::kBackgroundColor, s, col, numcomp);
}

VLM_Exception VLM_ScreenAnnotGetStaticCaptionText(VLM_Annot s, VLM_UString* result) {
  return ServeGet<Screen>(result, annot::kStaticCaption, s);
}

VLM_Exception VLM_ScreenAnnotSetStaticCaptionText(VLM_Annot s, VLM_UString contents) {
  return ServeSet<Screen>(annot::kStaticCaption, s, contents);
}

VLM_Exception VLM_ScreenAnnotGetRolloverCaptionText(VLM_Annot s, VLM_UString* result) {
  return ServeGet<Screen>(result, annot::kRolloverCaption, s);
}

VLM_Exception VLM_ScreenAnnotSetRolloverCaptionText(VLM_Annot s, VLM_UString contents) {
  return ServeSet<Screen>(annot::kRolloverCaption, s, contents);
}

VLM_Exception VLM_ScreenAnnotGetMouseDownCaptionText(VLM_Annot s, VLM_UString* result) {
  return ServeGet<Screen>(result, annot::kMouseDownCaption, s);
}

VLM_Exception VLM_ScreenAnnotSetMouseDownCaptionText(VLM_Annot s, VLM_UString contents) {
  return ServeSet<Screen>(annot::kMouseDownCaption, s, contents);
}

VLM_Exception VLM_ScreenAnnotGetStaticIcon(VLM_Annot s, VLM_Obj* result) {
  return ServeGet<Screen>(result, annot::kStaticIcon, s);
}

VLM_Exception VLM_ScreenAnnotSetStaticIcon(VLM_Annot s, VLM_Obj icon) {
  return ServeSet<Screen>(annot::kStaticIcon, s, icon);
}

VLM_Exception VLM_ScreenAnnotGetRolloverIcon(VLM_Annot s, VLM_Obj* result) {
  return ServeGet<Screen>(result, annot::kRolloverIcon, s);
}

VLM_Exception VLM_ScreenAnnotSetRolloverIcon(VLM_Annot s, VLM_Obj icon) {
  return ServeSet<Screen>(annot::kRolloverIcon, s, icon);
}

VLM_Exception VLM_ScreenAnnotGetMouseDownIcon(VLM_Annot s, VLM_Obj* result) {
  return ServeGet<Screen>(result, annot::kMouseDownIcon, s);
}

VLM_Exception VLM_ScreenAnnotSetMouseDownIcon(VLM_Annot s, VLM_Obj icon) {
  return ServeSet<Screen>(annot::kMouseDownIcon, s, icon);
}

VLM_Exception VLM_ScreenAnnotGetScaleType(VLM_Annot s, int32_t* result) {
  return ServeGet<Screen>(result, annot::kIconScaling, s);
}

VLM_Exception VLM_ScreenAnnotSetScaleType(VLM_Annot s, int32_t st) {
  return ServeSet<Screen>(annot::kIconScaling, s, st);
}

VLM_Exception VLM_ScreenAnnotGetIconCaptionRelation(VLM_Annot s, int32_t* result) {
  return ServeGet<Screen>(result, annot::kCaptionPlacement, s);
}

VLM_Exception VLM_ScreenAnnotSetIconCaptionRelation(VLM_Annot s, int32_t icr) {
  return ServeSet<Screen>(annot::kCaptionPlacement, s, icr);
}

VLM_Exception VLM_ScreenAnnotGetScaleCondition(VLM_Annot s, int32_t* result) {
  return ServeGet<Screen>(result, annot::kIconScaleCondition, s);
}

VLM_Exception VLM_ScreenAnnotSetScaleCondition(VLM_Annot s, int32_t sc) {
  return ServeSet<Screen>(annot::kIconScaleCondition, s, sc);
}

VLM_Exception VLM_ScreenAnnotGetFitFull(VLM_Annot s, VLM_Bool* result) {
  return ServeGet<Screen>(result, annot::kIconFitsFull, s);
}

VLM_Exception VLM_ScreenAnnotSetFitFull(VLM_Annot s, VLM_Bool ff) {
  return ServeSet<Screen>(annot::kIconFitsFull, s, ff);
}

VLM_Exception VLM_ScreenAnnotGetHIconLeftOver(VLM_Annot s, double* result) {
  return ServeGet<Screen>(result, annot::kIconLeftOverX, s);
}

VLM_Exception VLM_ScreenAnnotSetHIconLeftOver(VLM_Annot s, double hl) {
  return ServeSet<Screen>(annot::kIconLeftOverX, s, hl);
}

VLM_Exception VLM_ScreenAnnotGetVIconLeftOver(VLM_Annot s, double* result) {
  return ServeGet<Screen>(result, annot::kIconLeftOverY, s);
}

VLM_Exception VLM_ScreenAnnotSetVIconLeftOver(VLM_Annot s, double vl) {
  return ServeSet<Screen>(annot::kIconLeftOverY, s, vl);
}
