#pragma once

#include <mutex>
#include <set>

#include "graphics/font.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

namespace corvex {

// One face of a font file. It belongs to no document, and any thread may use it.
// Metrics are in thousandths of the font size, and glyph 0 stands for a missing one.
class FontProgram {
 public:
  enum class Format { kTrueType, kOpenTypeCff, kType1, kBareCff };

  struct Description {
    Format format{};
    std::string postscript_name, family;
    int units_per_em = 1000;
    uint32_t glyph_count = 0;
    Rect bbox;
    double ascent = 0, descent = 0, cap_height = 0, italic_angle = 0;
    bool bold = false, italic = false, fixed_pitch = false, serif = false;
    // Its glyphs are not those of Latin text, so it is used in its own encoding.
    bool symbolic = false;
  };

  // `index` picks a face of a collection. What is no outline font is an error.
  static FontProgramPtr Load(Bytes file, uint32_t index = 0);
  // For bytes that last as long as the process.
  static FontProgramPtr LoadStatic(ByteView file, uint32_t index = 0);
  static FontProgramPtr Standard(StandardFont which);
  // Null if the font has no program, or a damaged one.
  static FontProgramPtr EmbeddedIn(const Font& font);
  ~FontProgram();

  const Description& description() const { return m_description; }
  ByteView file() const { return m_file; }
  uint32_t index() const { return m_index; }
  // TrueType or OpenType; only these can be shaped.
  bool IsSfnt() const { return m_description.format <= Format::kOpenTypeCff; }
  hb_font_t* shaper() const { return m_shaper; }

  uint32_t GlyphOf(char32_t character) const;
  uint32_t GlyphNamed(const std::string& name) const;
  // In the program's own encoding of one-byte codes.
  uint32_t GlyphOfCode(uint8_t code) const { return m_builtinEncoding[code]; }
  std::string GlyphName(uint32_t glyph) const;
  // The lowest character that maps to the glyph; 0 for none.
  char32_t CharacterOf(uint32_t glyph) const;
  // The platform and the encoding of each subtable of a TrueType "cmap".
  std::vector<std::pair<int, int>> CharacterMaps() const;
  double Advance(uint32_t glyph) const;
  // A CFF program of this kind is the only one whose CIDs are not its glyph indices.
  bool IsKeyedByCids() const { return !m_cids.empty(); }
  uint32_t CidOf(uint32_t glyph) const;
  uint32_t GlyphOfCid(uint32_t cid) const;

  // What a PDF file embeds: the face alone, or its CFF table. With `glyphs`, as few others as can be;
  // all keep their CIDs. A Type 1 program stays whole, and so does one that cannot be cut.
  Bytes Extract(const std::set<uint32_t>* glyphs = nullptr) const;

 private:
  FontProgram() = default;
  void Open(ByteView file, uint32_t index);
  void Describe();
  void ReadEncodings();
  void ReadCids();
  bool SurviveIn(const Bytes& subset, const std::set<uint32_t>& glyphs) const;
  int CountPoints(uint32_t cid) const;

  Bytes m_storage;
  ByteView m_file;
  uint32_t m_index = 0;
  Description m_description;
  std::array<uint32_t, 256> m_builtinEncoding{};
  std::vector<uint16_t> m_cids, m_glyphsByCid;
  hb_font_t* m_shaper = nullptr;

  mutable std::mutex m_mutex;  // For all below.
  FT_LibraryRec_* m_library = nullptr;
  FT_FaceRec_* m_face = nullptr;
  mutable std::vector<char32_t> m_characters;
};

}  // namespace corvex
