#include "corvex/font.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterFontCommands(CommandTable& table) {
  table.Add<VLM_FontCreateFromObj>("fontCreateFromObj", "font_dict");
  table.Add<VLM_FontCreate>("fontCreate", "doc", "type");
  table.Add<VLM_FontCreateAndEmbed>("fontCreateAndEmbed", "doc", "type");
  table.Add<VLM_FontCreateFromFontDescriptor>("fontCreateFromFontDescriptor", "doc", "from", "char_set");
  table.Add<VLM_FontCreateFromName>("fontCreateFromName", "doc", "name", "char_set");
  table.Add<VLM_FontCreateTrueTypeFont>("fontCreateTrueTypeFont", "doc", "font_path", "embed", "subset");
  table.Add<VLM_FontCreateTrueTypeFont>("fontCreateTrueTypeFontWithBuffer", "doc", InputFile("font_path"),
                                        "embed", "subset");
  table.Add<VLM_FontCreateCIDTrueTypeFont>("fontCreateCIDTrueTypeFont", "doc", "font_path", "embed", "subset",
                                           "encoding", "ttc_font_index");
  table.Add<VLM_FontCreateCIDTrueTypeFont>("fontCreateCIDTrueTypeFontWithBuffer", "doc",
                                           InputFile("font_path"), "embed", "subset", "encoding",
                                           "ttc_font_index");
  table.Add<VLM_FontCreateType1Font>("fontCreateType1Font", "doc", "font_path", "embed");
  table.Add<VLM_FontCreateType1Font>("fontCreateType1FontWithBuffer", "doc", InputFile("font_path"), "embed");
  table.Add<VLM_FontDestroy>("Font.destroy", "auto_dealloc_obj");

  table.Add<VLM_FontGetType>("Font.getType", "font");
  table.Add<VLM_FontIsSimple>("Font.isSimple", "font");
  table.Add<VLM_FontGetTypeFromObj>("fontGetTypeFromObj", "font_dict");
  table.Add<VLM_FontGetSDFObj>("Font.getSDFObj", "font");
  table.Add<VLM_FontGetDescriptor>("Font.getDescriptor", "font");
  table.Add<VLM_FontGetName>("Font.getName", "font");
  table.Add<VLM_FontGetFamilyName>("Font.getFamilyName", "font");
  table.Add<VLM_FontIsFixedWidth>("Font.isFixedWidth", "font");
  table.Add<VLM_FontIsSerif>("Font.isSerif", "font");
  table.Add<VLM_FontIsSymbolic>("Font.isSymbolic", "font");
  table.Add<VLM_FontIsItalic>("Font.isItalic", "font");
  table.Add<VLM_FontIsAllCap>("Font.isAllCap", "font");
  table.Add<VLM_FontIsForceBold>("Font.isForceBold", "font");
  table.Add<VLM_FontIsHorizontalMode>("Font.isHorizontalMode", "font");
  table.Add<VLM_FontGetStandardType1FontType>("Font.getStandardType1FontType", "font");

  table.Add<VLM_FontGetWidth>("Font.getWidth", "font", "char_code");
  table.Add<VLM_FontGetMaxWidth>("Font.getMaxWidth", "font");
  table.Add<VLM_FontGetMissingWidth>("Font.getMissingWidth", "font");
  table.Add<VLM_FontGetBBox>("Font.getBBox", "font");
  table.Add<VLM_FontGetAscent>("Font.getAscent", "font");
  table.Add<VLM_FontGetDescent>("Font.getDescent", "font");
  table.Add<VLM_FontGetVerticalAdvance>("Font.getVerticalAdvance", "font", "char_code", Out("pos_vect_x"),
                                        Out("pos_vect_y"), Out("result"));
  table.Add<VLM_FontGetCharCodeIterator>("Font.getCharCodeIterator", "font");
  table.Add<VLM_FontGetDescendant>("Font.getDescendant", "font");
  table.Add<VLM_FontMapToCID>("Font.mapToCID", "font", "char_code");
  table.Add<VLM_FontGetType3FontMatrix>("Font.getType3FontMatrix", "font");
  table.Add<VLM_FontGetType3GlyphStream>("Font.getType3GlyphStream", "font", "char_code");

  table.Add<VLM_FontIsEmbedded>("Font.isEmbedded", "font");
  table.Add<VLM_FontGetEmbeddedFontName>("Font.getEmbeddedFontName", "font");
  table.Add<VLM_FontGetEmbeddedFont>("Font.getEmbeddedFont", "font");
  table.Add<VLM_FontGetEmbeddedFontBufSize>("Font.getEmbeddedFontBufSize", "font");
  table.Add<VLM_FontGetUnitsPerEm>("Font.getUnitsPerEm", "font");
  table.Add<VLM_FontIsCFF>("Font.isCFF", "font");

  table.Add<VLM_FontGetShapedText>("Font.getShapedText", "font", "text_to_shape");
  table.Add<VLM_ShapedTextGetScale>("ShapedText.getScale", "self");
  table.Add<VLM_ShapedTextGetShapingStatus>("ShapedText.getShapingStatus", "self");
  table.Add<VLM_ShapedTextGetFailureReason>("ShapedText.getFailureReason", "self");
  table.Add<VLM_ShapedTextGetText>("ShapedText.getText", "self");
  table.Add<VLM_ShapedTextGetNumGlyphs>("ShapedText.getNumGlyphs", "self");
  table.Add<VLM_ShapedTextGetGlyph>("ShapedText.getGlyph", "self", "index");
  table.Add<VLM_ShapedTextGetGlyphXPos>("ShapedText.getGlyphXPos", "self", "index");
  table.Add<VLM_ShapedTextGetGlyphYPos>("ShapedText.getGlyphYPos", "self", "index");
  table.Add<VLM_ShapedTextDestroy>("ShapedText.destroy", "auto_dealloc_obj");

  table.Add<VLM_CorvexAddFontSubstFromName>("corvexAddFontSubstFromName", "fontname", "fontpath");
  table.Add<VLM_CorvexGetSystemFontList>("corvexGetSystemFontList");
}

}  // namespace velmora
