// Fonts and shaped text. Metrics are in thousandths of the font size; docs/graphics.md lists the codes.
#pragma once

#include "corvex/types.h"

// Makes fonts inside a PDF document, reads their properties and metrics, and shapes text with
// them. A VLM_Font comes from a create call or wraps an existing font dictionary, and is then
// queried or handed on, for instance to a graphics state. Shaping leads from a font and a string
// to a VLM_ShapedText, whose status is read before its glyphs and positions and which is ended by
// its own Destroy. The final two calls take neither font nor document, as they concern substitutes
// and installed families for the whole library.
VLM_DECLARE_HANDLE(VLM_ShapedText);

VLM_BEGIN_DECLS

VLM_Exception VLM_FontCreateFromObj(VLM_Obj font_dict, VLM_Font* result);
// `type` is one of the standard 14.
VLM_Exception VLM_FontCreate(VLM_PDFDoc doc, int32_t type, VLM_Font* result);
// Takes the same arguments as VLM_FontCreate but puts the font program into the document, so that
// display does not depend on the viewer's own copy of a standard font.
VLM_Exception VLM_FontCreateAndEmbed(VLM_PDFDoc doc, int32_t type, VLM_Font* result);
// These two choose the closest font that has the characters of `char_set`.
VLM_Exception VLM_FontCreateFromFontDescriptor(VLM_PDFDoc doc, VLM_Font from, VLM_UString char_set,
                                               VLM_Font* result);
VLM_Exception VLM_FontCreateFromName(VLM_PDFDoc doc, const char* name, VLM_UString char_set,
                                     VLM_Font* result);
// These three have read the file when they return.
VLM_Exception VLM_FontCreateTrueTypeFont(VLM_PDFDoc doc, VLM_UString font_path, VLM_Bool embed,
                                         VLM_Bool subset, VLM_Font* result);
// A CID font uses codes of more than one byte and so gets past the 256 codes of a simple font. A
// TrueType collection holds several fonts in one file, and `ttc_font_index` picks one of them.
VLM_Exception VLM_FontCreateCIDTrueTypeFont(VLM_PDFDoc doc, VLM_UString font_path, VLM_Bool embed,
                                            VLM_Bool subset, int32_t encoding, uint32_t ttc_font_index,
                                            VLM_Font* result);
// Unlike the two TrueType calls, this one has no `subset` choice.
VLM_Exception VLM_FontCreateType1Font(VLM_PDFDoc doc, VLM_UString font_path, VLM_Bool embed,
                                      VLM_Font* result);
// Ends the handle; the font stays in its document.
VLM_Exception VLM_FontDestroy(VLM_Font handle);

VLM_Exception VLM_FontGetType(VLM_Font font, int32_t* result);
// Simple fonts have single-byte codes. A Type 0 font is not simple, and its codes must be split by
// its encoding before they are looked up.
VLM_Exception VLM_FontIsSimple(VLM_Font font, VLM_Bool* result);
// Works on the dictionary itself, so the type can be checked before a VLM_Font is made from it.
VLM_Exception VLM_FontGetTypeFromObj(VLM_Obj font_dict, int32_t* result);
VLM_Exception VLM_FontGetSDFObj(VLM_Font font, VLM_Obj* result);
VLM_Exception VLM_FontGetDescriptor(VLM_Font font, VLM_Obj* result);
// Hands out a const pointer that the caller must not free; copy the text if it has to outlast the
// font handle.
VLM_Exception VLM_FontGetName(VLM_Font font, const char** result);
VLM_Exception VLM_FontGetFamilyName(VLM_Font font, const char** result);
VLM_Exception VLM_FontIsFixedWidth(VLM_Font font, VLM_Bool* result);
VLM_Exception VLM_FontIsSerif(VLM_Font font, VLM_Bool* result);
VLM_Exception VLM_FontIsSymbolic(VLM_Font font, VLM_Bool* result);
VLM_Exception VLM_FontIsItalic(VLM_Font font, VLM_Bool* result);
VLM_Exception VLM_FontIsAllCap(VLM_Font font, VLM_Bool* result);
VLM_Exception VLM_FontIsForceBold(VLM_Font font, VLM_Bool* result);
VLM_Exception VLM_FontIsHorizontalMode(VLM_Font font, VLM_Bool* result);
VLM_Exception VLM_FontGetStandardType1FontType(VLM_Font font, int32_t* result);

// `char_code` is a code in the font's own encoding, not a Unicode value. A width of 500 at size 12
// comes to 500 / 1000 * 12 = 6.
VLM_Exception VLM_FontGetWidth(VLM_Font font, uint32_t char_code, double* result);
VLM_Exception VLM_FontGetMaxWidth(VLM_Font font, double* result);
VLM_Exception VLM_FontGetMissingWidth(VLM_Font font, double* result);
VLM_Exception VLM_FontGetBBox(VLM_Font font, VLM_Rect* result);
VLM_Exception VLM_FontGetAscent(VLM_Font font, double* result);
VLM_Exception VLM_FontGetDescent(VLM_Font font, double* result);
// Fills three outputs: the two parts of the position vector and, in `result`, the advance. They
// matter for vertical writing.
VLM_Exception VLM_FontGetVerticalAdvance(VLM_Font font, uint32_t char_code, double* pos_vect_x,
                                         double* pos_vect_y, double* result);
VLM_Exception VLM_FontGetCharCodeIterator(VLM_Font font, VLM_Iterator* result);
// Null for any but a Type 0 font.
VLM_Exception VLM_FontGetDescendant(VLM_Font font, VLM_Font* result);
// In a Type 0 font the character code and the CID are different numberings, so one can't stand in
// for the other.
VLM_Exception VLM_FontMapToCID(VLM_Font font, uint32_t char_code, uint32_t* result);
// A Type 3 font defines its own glyph space, and this matrix takes it to text space.
VLM_Exception VLM_FontGetType3FontMatrix(VLM_Font font, VLM_Matrix2D* result);
VLM_Exception VLM_FontGetType3GlyphStream(VLM_Font font, uint32_t char_code, VLM_Obj* result);

VLM_Exception VLM_FontIsEmbedded(VLM_Font font, VLM_Bool* result);
VLM_Exception VLM_FontGetEmbeddedFontName(VLM_Font font, const char** result);
VLM_Exception VLM_FontGetEmbeddedFont(VLM_Font font, VLM_Obj* result);
VLM_Exception VLM_FontGetEmbeddedFontBufSize(VLM_Font font, int32_t* result);
// Needed to scale numbers from the font program: with 2048 units to the em, 1024 units make 500
// thousandths.
VLM_Exception VLM_FontGetUnitsPerEm(VLM_Font font, uint16_t* result);
VLM_Exception VLM_FontIsCFF(VLM_Font font, VLM_Bool* result);

VLM_Exception VLM_FontGetShapedText(VLM_Font font, VLM_UString text_to_shape, VLM_ShapedText* result);
// What turns the positions into multiples of the font size.
VLM_Exception VLM_ShapedTextGetScale(VLM_ShapedText self, double* result);
// Shaping has a status besides the VLM_Exception, so look at both before using the glyphs.
VLM_Exception VLM_ShapedTextGetShapingStatus(VLM_ShapedText self, int32_t* result);
VLM_Exception VLM_ShapedTextGetFailureReason(VLM_ShapedText self, int32_t* result);
VLM_Exception VLM_ShapedTextGetText(VLM_ShapedText self, VLM_UString* result);
// Loop by this count and not by the length of the text, since shaping can join characters into one
// glyph or split one into several.
VLM_Exception VLM_ShapedTextGetNumGlyphs(VLM_ShapedText self, int32_t* result);
VLM_Exception VLM_ShapedTextGetGlyph(VLM_ShapedText self, size_t index, uint32_t* result);
// To place a glyph, multiply by the scale and the font size: 1200 with a scale of 0.001 at size 10
// gives 12.
VLM_Exception VLM_ShapedTextGetGlyphXPos(VLM_ShapedText self, size_t index, double* result);
VLM_Exception VLM_ShapedTextGetGlyphYPos(VLM_ShapedText self, size_t index, double* result);
VLM_Exception VLM_ShapedTextDestroy(VLM_ShapedText handle);

// For the whole library, in drawing and in embedding. False if the file is no font.
VLM_Exception VLM_CorvexAddFontSubstFromName(const char* fontname, VLM_UString fontpath, VLM_Bool* result);
// The installed families, one on each line.
VLM_Exception VLM_CorvexGetSystemFontList(VLM_UString* result);

VLM_END_DECLS
