#pragma once

#include "graphics/fontprogram.h"
#include "structure/pdfa/survey.h"

namespace corvex::pdfa {

// A font that content uses, held against its embedded program.
class UsedFont {
 public:
  explicit UsedFont(const Subject& subject);

  const Font& font() const { return m_facts.shown.font; }
  const FontProgram* program() const { return m_facts.program.get(); }
  bool IsSubset() const;
  bool IsTrueType() const { return font().type() == Font::Type::kTrueType; }
  bool IsSymbolic() const { return font().Descriptor()["Flags"].AsInt() & Font::kSymbolic; }

  bool LacksProgram() const;
  // Embeds the closest font at hand, also in place of a damaged program.
  void Embed() const;

  // Those that are drawn though the program has nothing for them.
  std::set<uint32_t> CodesWithoutGlyph() const;
  // Those that ask for the glyph .notdef, drawn or not.
  std::set<uint32_t> CodesOfNotdef() const;
  // Takes those of both kinds out of the text that stand for no character, or for white space.
  void RemoveBlanks() const;

  // The program's widths for the drawn codes that the dictionary gives others.
  std::map<uint32_t, double> DifferingWidths() const;
  // The text keeps its place.
  void AdoptWidths() const;

  // Whether /CharSet or /CIDSet, which may be missing, lists the glyphs of the program.
  bool IsCharSetComplete() const;
  bool IsCidSetComplete() const;
  void WriteCharSet() const;
  void WriteCidSet() const;

  // Whether ISO 19005 takes the meaning of all shown codes as known.
  bool MapsToUnicode() const;
  void WriteToUnicode() const;

  // Makes a simple TrueType font a composite one with the same codes and glyphs, which needs no encoding.
  void MakeComposite() const;

 private:
  uint32_t GlyphOf(uint32_t code) const;
  bool AsksForNotdef(uint32_t code) const;
  std::optional<double> ProgramWidth(uint32_t code) const;
  std::string NameOf(uint32_t code) const;
  std::set<uint32_t> Cids() const;
  bool HasKnownCharacters() const;

  const FontFacts& m_facts;
};

}  // namespace corvex::pdfa
