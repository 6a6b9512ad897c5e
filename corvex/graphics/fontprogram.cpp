/*
 * Opens font files with FreeType, answers questions about their glyphs, and has HarfBuzz cut them
 * down. Open fills the description, the built-in encoding and the CID tables in that order, and
 * gives files with sfnt tables a HarfBuzz font, whose face Extract uses again. Glyphs go by their
 * index in the program and, in CID-keyed programs, also by CID; CidOf and GlyphOfCid convert
 * between the two, and a bare CFF program needs the CID when FreeType loads a glyph. The glyph
 * queries share one FreeType face, so they take m_mutex.
 */
#include "graphics/fontprogram.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftcid.h>
#include <freetype/ftfntfmt.h>
#include <freetype/t1tables.h>
#include <freetype/tttables.h>
#include <hb-subset.h>

#include <cmath>
#include <span>

#include "base/mupdf.h"
#include "base/owning.h"

namespace corvex {
namespace {

using HbBlob = Owning<hb_blob_t, hb_blob_destroy>;
using HbFace = Owning<hb_face_t, hb_face_destroy>;
using HbSubsetInput = Owning<hb_subset_input_t, hb_subset_input_destroy>;

// Symbolic TrueType fonts keep their codes here (ISO 32000-1, 9.6.6.4).
constexpr char32_t kSymbolArea = 0xF000;

hb_tag_t Tag(const char* name) {
  return hb_tag_from_string(name, -1);
}

Bytes BytesOf(const HbBlob& blob) {
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob.get(), &length);
  // An empty blob may come with a null pointer, which is not passed on.
  return length ? Bytes(data, length) : Bytes();
}

FontProgram::Format FormatOf(FT_Face face, ByteView file) {
  using Format = FontProgram::Format;
  const std::string_view format = FT_Get_Font_Format(face);
  // FreeType can open such files itself and would report the format of the outlines inside, so the
  // signature is looked at first.
  Require(!file.starts_with("wOF"), "A WOFF font must be unpacked before it is used");
  if (format == "TrueType") return Format::kTrueType;
  FT_ULong length = 0;
  // The call returns an error, which is nonzero, where the font has no such table, and that is
  // what is required here.
  Require(FT_Load_Sfnt_Table(face, Tag("CFF2"), 0, nullptr, &length), "PDF cannot embed CFF2 outlines");
  if (format == "CFF") return FT_IS_SFNT(face) ? Format::kOpenTypeCff : Format::kBareCff;
  Require(format == "Type 1", "The font is not a TrueType, OpenType or Type 1 font");
  return Format::kType1;
}

bool LooksSerif(const TT_OS2* os2, std::string_view family) {
  // This comes first because a family called "Sans Serif" contains "Serif" as well.
  if (family.find("Sans") != family.npos) return false;
  // PANOSE: a Latin text face whose serif style is one of the styles that have serifs.
  if (os2 && os2->panose[0] == 2 && os2->panose[1] >= 2) return os2->panose[1] <= 10;
  // Reached without an OS/2 table, for faces of another PANOSE kind, and for the serif styles 0
  // and 1, which state nothing. A style of 11 or more has already given false above.
  return family.find("Serif") != family.npos || family.find("Roman") != family.npos;
}

HbFace Subset(hb_face_t* face, const std::set<uint32_t>& glyphs, bool keep_indices) {
  const HbSubsetInput input(hb_subset_input_create_or_fail());
  if (!input) throw std::bad_alloc();
  hb_set_t* kept = hb_subset_input_glyph_set(input.get());
  for (const uint32_t glyph : glyphs) hb_set_add(kept, glyph);
  hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
  // Layout tables serve shaping, while text in a PDF already names its glyphs by code.
  for (const char* table : {"GSUB", "GPOS", "GDEF", "MATH", "BASE"}) hb_set_add(dropped, Tag(table));
  // Simple fonts find their glyphs through "cmap" subtables of every kind, and by name. The subsetter would
  // drop most of both, so they pass through where the indices stay.
  hb_set_t* whole = hb_subset_input_set(input.get(), HB_SUBSET_SETS_NO_SUBSET_TABLE_TAG);
  if (keep_indices) hb_set_add(whole, Tag("cmap"));
  // With retained indices, a glyph that was number 40 is still number 40, so codes that lead there
  // by index stay valid. Without them the glyphs move up, and only their CIDs still lead to them.
  hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_NOTDEF_OUTLINE | HB_SUBSET_FLAGS_GLYPH_NAMES |
                                             (keep_indices ? HB_SUBSET_FLAGS_RETAIN_GIDS : 0));
  // Null if the subsetter fails, in which case Extract goes on with the whole program.
  return HbFace(hb_subset_or_fail(face, input.get()));
}

Bytes CffTable(hb_face_t* face) {
  return BytesOf(HbBlob(hb_face_reference_table(face, Tag("CFF "))));
}

// The least of an OpenType file that the subsetter needs around a bare CFF program.
HbFace Wrap(ByteView cff, uint32_t glyph_count) {
  // Version 0.5 of the table holds just the version and the glyph count, high byte first: 300
  // glyphs, 0x012C, give the bytes 0x01 and 0x2C.
  const char maxp[] = {0, 0, 0x50, 0, static_cast<char>(glyph_count >> 8), static_cast<char>(glyph_count)};
  const HbFace builder(hb_face_builder_create());
  for (const auto& [name, table] : {std::pair("CFF ", cff), {"maxp", {maxp, sizeof maxp}}}) {
    // The blob refers to the bytes without a copy, so they must last until the builder has put the
    // file together.
    const HbBlob blob(hb_blob_create(table.data(), table.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    hb_face_builder_add_table(builder.get(), Tag(name), blob.get());
  }
  // Putting the file together copies the tables, so the face that is returned no longer depends on
  // `maxp` or on the builder.
  return HbFace(hb_face_create(HbBlob(hb_face_reference_blob(builder.get())).get(), 0));
}

// A file of one face of a collection.
Bytes Separate(hb_face_t* face) {
  // Called without room for tags, the function only returns their number; the second call fills
  // the vector.
  std::vector<hb_tag_t> tags(hb_face_get_table_tags(face, 0, nullptr, nullptr));
  unsigned count = tags.size();
  hb_face_get_table_tags(face, 0, &count, tags.data());
  const HbFace builder(hb_face_builder_create());
  for (const hb_tag_t tag : tags) {
    hb_face_builder_add_table(builder.get(), tag, HbBlob(hb_face_reference_table(face, tag)).get());
  }
  return BytesOf(HbBlob(hb_face_reference_blob(builder.get())));
}

}  // namespace

FontProgramPtr FontProgram::Load(Bytes file, uint32_t index) {
  std::shared_ptr<FontProgram> program(new FontProgram);
  // The bytes go into the member before Open, which keeps a view of them. FreeType and HarfBuzz
  // read from that memory for as long as the object lives.
  program->m_storage = std::move(file);
  program->Open(program->m_storage, index);
  return program;
}

// Nothing is copied here, so the caller's bytes must outlive the program.
FontProgramPtr FontProgram::LoadStatic(ByteView file, uint32_t index) {
  std::shared_ptr<FontProgram> program(new FontProgram);
  program->Open(file, index);
  return program;
}

FontProgramPtr FontProgram::Standard(StandardFont which) {
  static std::mutex mutex;
  // Allocated and never freed, so the programs can still be used while other static objects are
  // destroyed at exit.
  static auto& programs = *new std::array<FontProgramPtr, static_cast<size_t>(StandardFont::kLast) + 1>;
  // Held while the program loads as well, so two threads cannot load the same one twice.
  const std::lock_guard lock(mutex);
  FontProgramPtr& program = programs.at(static_cast<size_t>(which));
  if (!program) {
    int size = 0;
    const unsigned char* data = Mu(fz_lookup_base14_font, NameOf(which), &size);
    // MuPDF has these fonts in its own constant data, which needs no copy.
    program = LoadStatic({reinterpret_cast<const char*>(data), static_cast<size_t>(size)});
  }
  return program;
}

FontProgramPtr FontProgram::EmbeddedIn(const Font& font) {
  const Obj stream = font.ProgramStream();
  // Reading the stream and opening the font may both throw. The caller gets null for either, just
  // as for a font without a program.
  try {
    return stream ? Load(stream.StreamData()) : nullptr;
  } catch (const Error&) {
    return nullptr;
  }
}

FontProgram::~FontProgram() {
  hb_font_destroy(m_shaper);
  // This also frees every face that was opened with the library. The file's bytes are a member, so
  // they are still there at this point.
  FT_Done_FreeType(m_library);
}

void FontProgram::Open(ByteView file, uint32_t index) {
  m_file = file;
  m_index = index;
  if (FT_Init_FreeType(&m_library)) throw std::bad_alloc();
  const auto open = [&](FT_Long face) {
    return !FT_New_Memory_Face(m_library, reinterpret_cast<const FT_Byte*>(file.data()), file.size(), face,
                               &m_face);
  };
  // Face 0 is opened first, whatever the index, because the number of faces is known only from an
  // open face.
  Require(!file.empty() && open(0), "The file is not a font that can be read");
  Require(index < m_face->num_faces, "The font file has no face with the index ", index);
  // This replaces m_face; the first face stays with the library until that is freed.
  Require(index == 0 || open(index), "The face ", index, " of the font file is damaged");
  // Describe and Advance divide by units_per_EM, so zero must not get past here.
  Require(FT_IS_SCALABLE(m_face) && m_face->units_per_EM > 0, "The font has no outlines");
  // Describe goes first, since ReadCids sizes its table by the glyph count.
  Describe();
  ReadEncodings();
  ReadCids();
  if (!IsSfnt()) return;
  // The blob shares the file's bytes too.
  const HbBlob blob(hb_blob_create(file.data(), file.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
  m_shaper = hb_font_create(HbFace(hb_face_create(blob.get(), index)).get());
  hb_font_make_immutable(m_shaper);
}

void FontProgram::Describe() {
  // Converts font units to thousandths of an em: with 2048 units per em, 1900 becomes 927.7 and is
  // rounded to 928.
  const auto scaled = [&](double units) { return std::round(units * 1000 / m_face->units_per_EM); };
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_POST));
  const char* postscript_name = FT_Get_Postscript_Name(m_face);
  // Cleared because the call fails and leaves it alone for fonts without PostScript data, which
  // then get an italic angle of 0.
  PS_FontInfoRec info{};
  FT_Get_PS_Font_Info(m_face, &info);

  Description& d = m_description;
  d.format = FormatOf(m_face, m_file);
  d.family = m_face->family_name ? m_face->family_name : "Unnamed";
  d.postscript_name = postscript_name ? postscript_name : d.family;
  // The family may stand in for the name, and a PostScript name has no spaces: "My Font" becomes
  // "MyFont".
  std::erase(d.postscript_name, ' ');
  d.units_per_em = m_face->units_per_EM;
  d.glyph_count = m_face->num_glyphs;
  const FT_BBox& box = m_face->bbox;
  d.bbox = {scaled(box.xMin), scaled(box.yMin), scaled(box.xMax), scaled(box.yMax)};
  d.ascent = scaled(m_face->ascender);
  // Fonts state the descender with either sign; from here on it is never positive.
  d.descent = -std::abs(scaled(m_face->descender));
  // The OS/2 table has this field only from its version 2 on; 700 stands in for a missing or zero
  // value.
  d.cap_height = os2 && os2->version >= 2 && os2->sCapHeight > 0 ? scaled(os2->sCapHeight) : 700;
  // The angle in "post" is a 16.16 fixed-point number: -786432 / 65536 is -12 degrees.
  d.italic_angle = post ? post->italicAngle / 65536.0 : info.italic_angle;
  d.bold = m_face->style_flags & FT_STYLE_FLAG_BOLD;
  d.italic = m_face->style_flags & FT_STYLE_FLAG_ITALIC;
  d.fixed_pitch = FT_IS_FIXED_WIDTH(m_face);
  d.serif = LooksSerif(os2, d.family);
}

// Leaves the Unicode map selected, if there is one.
void FontProgram::ReadEncodings() {
  bool has_own = false;
  for (const FT_Encoding encoding :
       {FT_ENCODING_MS_SYMBOL, FT_ENCODING_ADOBE_CUSTOM, FT_ENCODING_ADOBE_STANDARD, FT_ENCODING_ADOBE_EXPERT,
        FT_ENCODING_ADOBE_LATIN_1, FT_ENCODING_APPLE_ROMAN}) {
    // A nonzero result means that the font has no such map. The first one found, in the order
    // above, fills the built-in encoding and ends the search.
    if (FT_Select_Charmap(m_face, encoding)) continue;
    has_own = true;
    for (char32_t code = 0; code < 256; ++code) {
      // For code 0x41 this tries 0xF041 and then 0x41 itself. Glyph 0 means that the map has no
      // entry.
      const uint32_t in_area = FT_Get_Char_Index(m_face, kSymbolArea + code);
      m_builtinEncoding[code] = in_area ? in_area : FT_Get_Char_Index(m_face, code);
    }
    break;
  }
  // If there is no Unicode map, the one selected above stays in force, and GlyphOf relies on that
  // for symbol fonts.
  const bool has_unicode = !FT_Select_Charmap(m_face, FT_ENCODING_UNICODE);
  // A font with an encoding of its own still counts as nonsymbolic if Unicode leads to an "a" or
  // an "A" in it.
  m_description.symbolic = has_own && (!has_unicode || !(GlyphOf('a') || GlyphOf('A')));
}

void FontProgram::ReadCids() {
  FT_Bool keyed = false;
  // Other programs leave both tables empty, and the conversions then take index and CID as the
  // same number.
  if (FT_Get_CID_Is_Internally_CID_Keyed(m_face, &keyed) || !keyed) return;
  m_cids.resize(m_description.glyph_count);
  // CIDs go up to 65535, so the table has a place for each. Those that no glyph claims stay at 0.
  m_glyphsByCid.resize(0x10000);
  for (uint32_t glyph = 1; glyph < m_cids.size(); ++glyph) {
    FT_UInt cid = 0;
    if (FT_Get_CID_From_Glyph_Index(m_face, glyph, &cid)) continue;
    m_cids[glyph] = cid;
    m_glyphsByCid[m_cids[glyph]] = glyph;
  }
}

uint32_t FontProgram::GlyphOf(char32_t character) const {
  const std::lock_guard lock(m_mutex);
  const uint32_t glyph = FT_Get_Char_Index(m_face, character);
  const bool is_symbol_map = m_face->charmap && m_face->charmap->encoding == FT_ENCODING_MS_SYMBOL;
  // With a symbol map selected, a plain code such as 0x41 finds nothing when its glyph stands at
  // 0xF041, so the built-in encoding is asked.
  return !glyph && is_symbol_map && character < 256 ? m_builtinEncoding[character] : glyph;
}

uint32_t FontProgram::GlyphNamed(const std::string& name) const {
  if (name.empty()) return 0;
  // Files with sfnt tables are searched by the character that the name stands for first, then by
  // the name itself.
  const char32_t character = IsSfnt() ? fz_unicode_from_glyph_name_strict(name.c_str()) : 0;
  if (const uint32_t glyph = character ? GlyphOf(character) : 0) return glyph;
  // Taken only now, because GlyphOf above takes the same lock.
  const std::lock_guard lock(m_mutex);
  return FT_Get_Name_Index(m_face, name.c_str());
}

std::string FontProgram::GlyphName(uint32_t glyph) const {
  const std::lock_guard lock(m_mutex);
  char name[128];
  // Glyph 0 and glyphs without a name give an empty string.
  return glyph && !FT_Get_Glyph_Name(m_face, glyph, name, sizeof name) ? name : "";
}

char32_t FontProgram::CharacterOf(uint32_t glyph) const {
  const std::lock_guard lock(m_mutex);
  // The table is built on the first call, under the lock, and serves all later ones.
  if (m_characters.empty()) {
    m_characters.resize(m_description.glyph_count);
    FT_UInt found = 0;
    for (FT_ULong c = FT_Get_First_Char(m_face, &found); found && c <= 0x10FFFF;
         c = FT_Get_Next_Char(m_face, c, &found)) {
      // Characters come in ascending order and the first one stays, unless it is a control
      // character. A glyph for U+000D, U+0020 and U+00A0 ends up with U+0020.
      if (found < m_characters.size() && m_characters[found] < ' ') m_characters[found] = c;
    }
  }
  return glyph < m_characters.size() ? m_characters[glyph] : 0;
}

std::vector<std::pair<int, int>> FontProgram::CharacterMaps() const {
  std::vector<std::pair<int, int>> maps;
  for (const FT_CharMap map : std::span(m_face->charmaps, m_face->num_charmaps)) {
    // FreeType makes up a map from the glyph names where the font has none for Unicode.
    if (FT_Get_CMap_Format(map) >= 0) maps.emplace_back(map->platform_id, map->encoding_id);
  }
  return maps;
}

double FontProgram::Advance(uint32_t glyph) const {
  const std::lock_guard lock(m_mutex);
  FT_Fixed units = 0;
  // FreeType finds the glyphs of a bare CFF program by their CIDs.
  if (FT_Get_Advance(m_face, IsSfnt() ? glyph : CidOf(glyph), FT_LOAD_NO_SCALE, &units)) return 0;
  // Whole thousandths, as many readers take no others.
  return std::round(units * 1000.0 / m_description.units_per_em);
}

uint32_t FontProgram::CidOf(uint32_t glyph) const {
  // Without a CID table, and for an index beyond it, the number comes back unchanged.
  return glyph < m_cids.size() ? m_cids[glyph] : glyph;
}

uint32_t FontProgram::GlyphOfCid(uint32_t cid) const {
  // Unlike CidOf, this gives 0 for a CID that the program does not have.
  if (!m_glyphsByCid.empty()) return cid < m_glyphsByCid.size() ? m_glyphsByCid[cid] : 0;
  return cid < m_description.glyph_count ? cid : 0;
}

Bytes FontProgram::Extract(const std::set<uint32_t>* glyphs) const {
  if (m_description.format == Format::kType1) return Bytes(m_file);
  // The shaper's face gets a further reference, which `whole` gives up at the end. A bare CFF
  // program has no such face and is wrapped for the occasion.
  const HbFace whole(IsSfnt() ? hb_face_reference(hb_font_get_face(m_shaper))
                              : Wrap(m_file, m_description.glyph_count).release());
  const bool is_truetype = m_description.format == Format::kTrueType;
  // CID-keyed programs may renumber their glyphs, as the CIDs still find them. Others must keep
  // the indices.
  if (const HbFace builder = glyphs ? Subset(whole.get(), *glyphs, !IsKeyedByCids()) : nullptr) {
    const HbBlob file(hb_face_reference_blob(builder.get()));
    // For OpenType with CFF outlines the result is the bare CFF table, not an OpenType file; the
    // uncut return below does the same.
    Bytes subset = is_truetype ? BytesOf(file) : CffTable(HbFace(hb_face_create(file.get(), 0)).get());
    if (SurviveIn(subset, *glyphs)) return subset;
  }
  if (!is_truetype) return CffTable(whole.get());
  // One face has to be taken out of a collection; any other TrueType file is returned as it is.
  return m_file.starts_with("ttcf") ? Separate(whole.get()) : Bytes(m_file);
}

// The subsetter silently drops the outlines of some damaged fonts that FreeType can draw.
bool FontProgram::SurviveIn(const Bytes& subset, const std::set<uint32_t>& glyphs) const {
  try {
    const FontProgramPtr cut = Load(subset);
    // The comparison goes by CID because the indices may differ between the two programs. An empty
    // subset cannot be loaded and so counts as failed.
    return std::ranges::all_of(
        glyphs, [&](uint32_t glyph) { return cut->CountPoints(CidOf(glyph)) == CountPoints(CidOf(glyph)); });
  } catch (const Error&) {
    return false;
  }
}

int FontProgram::CountPoints(uint32_t cid) const {
  // FreeType itself takes CIDs for a bare CFF program.
  const uint32_t index = IsSfnt() ? GlyphOfCid(cid) : cid;
  const std::lock_guard lock(m_mutex);
  // A glyph that fails to load counts as having no points, so one that neither program can load
  // does not spoil the subset. The count is in a slot that the next load overwrites, so it is read
  // under the lock.
  return FT_Load_Glyph(m_face, index, FT_LOAD_NO_SCALE) ? 0 : m_face->glyph->outline.n_points;
}

}  // namespace corvex
