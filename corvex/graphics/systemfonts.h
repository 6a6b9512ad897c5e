// Fonts that are not in a document: the client's substitutions, the resource folders and the system's fonts
// (through fontconfig), and those built into MuPDF. MuPDF draws fonts that are not embedded with them too.
#pragma once

#include "graphics/font.h"

namespace corvex {

struct FontRequest {
  // Takes the family and the style from a name such as "ABCDEF+Arial-BoldItalicMT" or "DejaVu Sans Bold".
  static FontRequest Named(std::string_view name, bool bold = false, bool italic = false);
  static FontRequest Like(const Font& font);

  std::string name, family;
  bool bold = false, italic = false, serif = false, fixed_pitch = false;
};

// From now on the file stands in for every font of that name. False if it is no font.
bool AddFontSubstitution(std::string_view name, const std::string& path);
// Null if the client has named none.
FontProgramPtr SubstitutionFor(std::string_view name);

// The substitution, the installed font of that name, or one that the system declares to have its metrics.
// Null if there is none.
FontProgramPtr FindFont(const FontRequest& request);
// The closest TrueType or OpenType font among those that have the most of `characters`; never null.
FontProgramPtr FindClosestFont(const FontRequest& request, std::u32string_view characters = {});

// The installed families, sorted.
std::vector<std::string> InstalledFontFamilies();

}  // namespace corvex
