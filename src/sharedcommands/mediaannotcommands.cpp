#include "corvex/mediaannot.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterMediaAnnotCommands(CommandTable& table) {
  table.Add<VLM_LinkAnnotCreateFromObj>("linkAnnotCreateFromObj", "d");
  table.Add<VLM_LinkAnnotCreateFromAnnot>("linkAnnotCreateFromAnnot", "ann");
  table.Add<VLM_LinkAnnotCreate>("linkAnnotCreate", "doc", "pos");
  table.Add<VLM_LinkAnnotGetAction>("LinkAnnot.getAction", "link");
  table.Add<VLM_LinkAnnotSetAction>("LinkAnnot.setAction", "link", "action");
  table.Add<VLM_LinkAnnotRemoveAction>("LinkAnnot.removeAction", "link");
  table.Add<VLM_LinkAnnotGetHighlightingMode>("LinkAnnot.getHighlightingMode", "link");
  table.Add<VLM_LinkAnnotSetHighlightingMode>("LinkAnnot.setHighlightingMode", "link", "value");
  table.Add<VLM_LinkAnnotGetQuadPointCount>("LinkAnnot.getQuadPointCount", "link");
  table.Add<VLM_LinkAnnotGetQuadPoint>("LinkAnnot.getQuadPoint", "link", "idx");
  table.Add<VLM_LinkAnnotSetQuadPoint>("LinkAnnot.setQuadPoint", "link", "idx", "qp");
  table.Add<VLM_GetNormalizedUrl>("getNormalizedUrl", "url");

  table.Add<VLM_FileAttachmentAnnotCreateFromObj>("fileAttachmentAnnotCreateFromObj", "d");
  table.Add<VLM_FileAttachmentAnnotCreateFromAnnot>("FileAttachmentAnnot.createFromAnnot", "fileatt");
  table.Add<VLM_FileAttachmentAnnotCreateWithFileSpec>("fileAttachmentAnnotCreateWithFileSpec", "doc", "pos",
                                                       "fs", "icon_name");
  table.Add<VLM_FileAttachmentAnnotCreateDefault>("fileAttachmentAnnotCreateDefault", "doc", "pos", "path");
  table.Add<VLM_FileAttachmentAnnotExport>("FileAttachmentAnnot.export", "fileatt", "save_as");
  table.Add<VLM_FileAttachmentAnnotGetFileSpec>("FileAttachmentAnnot.getFileSpec", "fileatt");
  table.Add<VLM_FileAttachmentAnnotSetFileSpec>("FileAttachmentAnnot.setFileSpec", "fileatt", "file");
  table.Add<VLM_FileAttachmentAnnotGetIcon>("FileAttachmentAnnot.getIcon", "fileatt");
  table.Add<VLM_FileAttachmentAnnotSetIcon>("FileAttachmentAnnot.setIcon", "fileatt", "type");
  table.Add<VLM_FileAttachmentAnnotGetIconName>("FileAttachmentAnnot.getIconName", "fileatt");
  table.Add<VLM_FileAttachmentAnnotSetIconName>("FileAttachmentAnnot.setIconName", "fileatt", "iname");

  table.Add<VLM_SoundAnnotCreateFromObj>("soundAnnotCreateFromObj", "d");
  table.Add<VLM_SoundAnnotCreateFromAnnot>("soundAnnotCreateFromAnnot", "ann");
  table.Add<VLM_SoundAnnotCreate>("soundAnnotCreate", "doc", "pos");
  table.Add<VLM_SoundAnnotCreateWithData>("soundAnnotCreateWithData", "doc", "pos", "no_own_stream",
                                          "sample_bits", "sample_freq", "num_channels");
  table.Add<VLM_SoundAnnotCreateAtPoint>("soundAnnotCreateAtPoint", "doc", "pos");
  table.Add<VLM_SoundAnnotGetSoundStream>("SoundAnnot.getSoundStream", "sound");
  table.Add<VLM_SoundAnnotSetSoundStream>("SoundAnnot.setSoundStream", "sound", "icon");
  table.Add<VLM_SoundAnnotGetIcon>("SoundAnnot.getIcon", "sound");
  table.Add<VLM_SoundAnnotSetIcon>("SoundAnnot.setIcon", "sound", "type");
  table.Add<VLM_SoundAnnotGetIconName>("SoundAnnot.getIconName", "sound");
  table.Add<VLM_SoundAnnotSetIconName>("SoundAnnot.setIconName", "sound", "type");

  table.Add<VLM_MovieAnnotCreateFromObj>("movieAnnotCreateFromObj", "d");
  table.Add<VLM_MovieAnnotCreateFromAnnot>("movieAnnotCreateFromAnnot", "ann");
  table.Add<VLM_MovieAnnotCreate>("movieAnnotCreate", "doc", "pos");
  table.Add<VLM_MovieAnnotGetTitle>("MovieAnnot.getTitle", "movie");
  table.Add<VLM_MovieAnnotSetTitle>("MovieAnnot.setTitle", "movie", "title");
  table.Add<VLM_MovieAnnotIsToBePlayed>("MovieAnnot.isToBePlayed", "movie");
  table.Add<VLM_MovieAnnotSetToBePlayed>("MovieAnnot.setToBePlayed", "movie", "isplay");

  table.Add<VLM_ScreenAnnotCreateFromObj>("screenAnnotCreateFromObj", "d");
  table.Add<VLM_ScreenAnnotCreateFromAnnot>("screenAnnotCreateFromAnnot", "ann");
  table.Add<VLM_ScreenAnnotCreate>("screenAnnotCreate", "doc", "pos");
  table.Add<VLM_ScreenAnnotGetTitle>("ScreenAnnot.getTitle", "s");
  table.Add<VLM_ScreenAnnotSetTitle>("ScreenAnnot.setTitle", "s", "title");
  table.Add<VLM_ScreenAnnotGetAction>("ScreenAnnot.getAction", "s");
  table.Add<VLM_ScreenAnnotSetAction>("ScreenAnnot.setAction", "s", "action");
  table.Add<VLM_ScreenAnnotGetBorderColor>("ScreenAnnot.getBorderColor", "s");
  table.Add<VLM_ScreenAnnotGetBorderColorCompNum>("ScreenAnnot.getBorderColorCompNum", "s");
  table.Add<VLM_ScreenAnnotSetBorderColor>("ScreenAnnot.setBorderColor", "s", "col", "numcomp");
  table.Add<VLM_ScreenAnnotGetBackgroundColor>("ScreenAnnot.getBackgroundColor", "s");
  table.Add<VLM_ScreenAnnotGetBackgroundColorCompNum>("ScreenAnnot.getBackgroundColorCompNum", "s");
  table.Add<VLM_ScreenAnnotSetBackgroundColor>("ScreenAnnot.setBackgroundColor", "s", "col", "numcomp");
  table.Add<VLM_ScreenAnnotGetStaticCaptionText>("ScreenAnnot.getStaticCaptionText", "s");
  table.Add<VLM_ScreenAnnotSetStaticCaptionText>("ScreenAnnot.setStaticCaptionText", "s", "contents");
  table.Add<VLM_ScreenAnnotGetRolloverCaptionText>("ScreenAnnot.getRolloverCaptionText", "s");
  table.Add<VLM_ScreenAnnotSetRolloverCaptionText>("ScreenAnnot.setRolloverCaptionText", "s", "contents");
  table.Add<VLM_ScreenAnnotGetMouseDownCaptionText>("ScreenAnnot.getMouseDownCaptionText", "s");
  table.Add<VLM_ScreenAnnotSetMouseDownCaptionText>("ScreenAnnot.setMouseDownCaptionText", "s", "contents");
  table.Add<VLM_ScreenAnnotGetStaticIcon>("ScreenAnnot.getStaticIcon", "s");
  table.Add<VLM_ScreenAnnotSetStaticIcon>("ScreenAnnot.setStaticIcon", "s", "icon");
  table.Add<VLM_ScreenAnnotGetRolloverIcon>("ScreenAnnot.getRolloverIcon", "s");
  table.Add<VLM_ScreenAnnotSetRolloverIcon>("ScreenAnnot.setRolloverIcon", "s", "icon");
  table.Add<VLM_ScreenAnnotGetMouseDownIcon>("ScreenAnnot.getMouseDownIcon", "s");
  table.Add<VLM_ScreenAnnotSetMouseDownIcon>("ScreenAnnot.setMouseDownIcon", "s", "icon");
  table.Add<VLM_ScreenAnnotGetScaleType>("ScreenAnnot.getScaleType", "s");
  table.Add<VLM_ScreenAnnotSetScaleType>("ScreenAnnot.setScaleType", "s", "st");
  table.Add<VLM_ScreenAnnotGetIconCaptionRelation>("ScreenAnnot.getIconCaptionRelation", "s");
  table.Add<VLM_ScreenAnnotSetIconCaptionRelation>("ScreenAnnot.setIconCaptionRelation", "s", "icr");
  table.Add<VLM_ScreenAnnotGetScaleCondition>("ScreenAnnot.getScaleCondition", "s");
  table.Add<VLM_ScreenAnnotSetScaleCondition>("ScreenAnnot.setScaleCondition", "s", "sc");
  table.Add<VLM_ScreenAnnotGetFitFull>("ScreenAnnot.getFitFull", "s");
  table.Add<VLM_ScreenAnnotSetFitFull>("ScreenAnnot.setFitFull", "s", "ff");
  table.Add<VLM_ScreenAnnotGetHIconLeftOver>("ScreenAnnot.getHIconLeftOver", "s");
  table.Add<VLM_ScreenAnnotSetHIconLeftOver>("ScreenAnnot.setHIconLeftOver", "s", "hl");
  table.Add<VLM_ScreenAnnotGetVIconLeftOver>("ScreenAnnot.getVIconLeftOver", "s");
  table.Add<VLM_ScreenAnnotSetVIconLeftOver>("ScreenAnnot.setVIconLeftOver", "s", "vl");
}

}  // namespace velmora
