/*
 * Finds a font program for text that has no embedded one, by name, by language or by the
 * characters it must have, and lends such programs to MuPDF through its font loading hooks. A
 * lookup by name tries the client's substitutions, then the installed fonts, then the web fonts;
 * the search for the closest font goes on to coverage and to MuPDF's built-in fonts. One catalog
 * behind one mutex holds the fontconfig state, its indexes and the programs loaded so far. That
 * mutex is not recursive, so code that holds an Access must not call Catalog::Get again.
 */
#include "graphics/systemfonts.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdlib>
#include <map>

#include "base/files.h"
#include "base/mupdf.h"
#include "base/owning.h"
#include "base/settings.h"
#include "graphics/fontprogram.h"
#include "graphics/webfonts.h"

namespace corvex {
namespace {

using Pattern = Owning<FcPattern, FcPatternDestroy>;
using FontSet = Owning<FcFontSet, FcFontSetDestroy>;
using Config = Owning<FcConfig, FcConfigDestroy>;

// Documents choose the names that are looked up, so what is remembered of them is bounded.
constexpr size_t kMaxRankings = 256;

const FcChar8* ToFc(const std::string& text) {
  return reinterpret_cast<const FcChar8*>(text.c_str());
}

std::string TextOf(const FcPattern* pattern, const char* property, int index = 0) {
  FcChar8* text = nullptr;
  FcPatternGetString(pattern, property, index, &text);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Names are compared without case, spaces and punctuation.
std::string Folded(std::string_view name) {
  std::string folded;
  for (const unsigned char c : name) {
    // Bytes from 0x80 up are kept, so that a name in another script does not fold to nothing.
    // "DejaVu Sans-Bold" becomes "dejavusansbold".
    if (c >= 0x80 || std::isalnum(c)) folded += std::tolower(c);
  }
  return folded;
}

bool IsSfntOutline(const FcPattern* font) {
  const std::string format = TextOf(font, FC_FONTFORMAT);
  FcBool color = false;
  FcPatternGetBool(font, FC_COLOR, 0, &color);
  return !color && (format == "TrueType" || format == "CFF");
}

// A system without fontconfig's own files (the module carries the library) still has its fonts where
// fontconfig would look; fontconfig itself would only complain on stderr.
FcConfig* Unconfigured() {
  FcConfig* config = FcConfigCreate();
  std::vector<std::string> folders = {"/usr/share/fonts", "/usr/local/share/fonts"};
  if (const char* home = std::getenv("HOME"))
    folders.insert(folders.end(), {Concat(home, "/.local/share/fonts"), Concat(home, "/.fonts")});
  for (const std::string& folder : folders) FcConfigAppFontAddDir(config, ToFc(folder));
  return config;
}

class Catalog {
 public:
  // Holds the one catalog's mutex for as long as it lives.
  struct Access {
    // In `Catalog::Get()->Named(request)` the lock lasts to the end of the full expression, in a
    // named variable to the end of its scope.
    Catalog* operator->() const { return catalog; }
    std::unique_lock<std::mutex> lock;
    Catalog* catalog;
  };

  static Access Get() {
    // Never destroyed, so that code which runs while the process exits can still look fonts up.
    static Catalog& catalog = *new Catalog;
    return {std::unique_lock(catalog.m_mutex), &catalog};
  }

  // An exact PostScript or full name wins if its style will do, else the first font in
  // fontconfig's order whose family is equivalent to the one asked for. The sorted list goes on to
  // unrelated families, hence the check against the equivalents.
  FontProgramPtr Named(const FontRequest& request) {
    Refresh();
    if (const auto exact = m_byName.find(Folded(request.name)); exact != m_byName.end()) {
      const FontProgramPtr program = Load(exact->second);
      // A font may have more style than was asked for, but not less: "Arial" requested in bold
      // finds the regular font by its name, fails here, and goes on to the ranking of the family.
      const auto fits = [&](const auto& d) { return d.bold >= request.bold && d.italic >= request.italic; };
      if (program && fits(program->description())) return program;
    }
    const Ranking& ranking = Ranked(request);
    for (int i = 0; ranking.fonts && i < ranking.fonts->nfont; ++i) {
      const FcPattern* font = ranking.fonts->fonts[i];
      if (!ranking.equivalents.contains(Folded(TextOf(font, FC_FAMILY)))) continue;
      if (FontProgramPtr program = Load(font)) return program;
    }
    return nullptr;
  }

  FontProgramPtr Covering(const FontRequest& request, std::u32string_view characters) {
    Refresh();
    const FontSet& fonts = Ranked(request).fonts;
    FontProgramPtr best;
    // Below any count, so that the first font that loads is taken even if it has none of the
    // characters, or if there are none to look for.
    ptrdiff_t most = -1;
    for (int i = 0; fonts && i < fonts->nfont && most < std::ssize(characters); ++i) {
      FcCharSet* has = nullptr;
      FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has);
      // Counted from fontconfig's character set, so that a file is read only if it would beat the
      // best so far. With three characters and fonts that have 2, 2 and 3 of them, the first is
      // loaded, the second is passed over as a tie, and the third ends the loop.
      const auto count =
          std::ranges::count_if(characters, [&](char32_t c) { return FcCharSetHasChar(has, c); });
      if (count <= most || (count == 0 && best)) continue;
      if (FontProgramPtr program = Load(fonts->fonts[i])) std::tie(best, most) = std::pair(program, count);
    }
    return best;
  }

  FontProgramPtr BuiltIn(const unsigned char* data, int size, int index) {
    if (!data) return nullptr;
    FontProgramPtr& program = m_builtIn[{data, index}];
    if (!program)
      program = FontProgram::LoadStatic({reinterpret_cast<const char*>(data), size_t(size)}, index);
    return program;
  }

  // The installed font that the system ranks first for a language, "ja" say, among those that cover it.
  FontProgramPtr ForLanguage(const std::string& language, bool serif) {
    Refresh();
    // The entry is made before the search, so that a language for which nothing is found is
    // remembered as null and not searched for again until the folders change.
    const auto [known, is_new] = m_byLanguage.try_emplace({language, serif});
    if (!is_new) return known->second;
    const Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, ToFc(serif ? "serif" : "sans-serif"));
    FcPatternAddString(pattern.get(), FC_LANG, ToFc(language));
    FcConfigSubstitute(m_config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result;
    const FontSet fonts(FcFontSort(m_config.get(), pattern.get(), false, nullptr, &result));
    for (int i = 0; fonts && i < fonts->nfont && !known->second; ++i) {
      FcLangSet* languages = nullptr;
      // FcLangEqual leaves out fonts that match the language but not the territory, so that one
      // for "zh-cn" does not serve "zh-tw".
      if (FcPatternGetLangSet(fonts->fonts[i], FC_LANG, 0, &languages) == FcResultMatch &&
          FcLangSetHasLang(languages, ToFc(language)) == FcLangEqual)
        known->second = Load(fonts->fonts[i]);
    }
    return known->second;
  }

  std::vector<std::string> Families() {
    Refresh();
    std::set<std::string> names;
    for (const auto& [folded, family] : m_families) names.insert(family);
    return {names.begin(), names.end()};
  }

  // Keyed by folded name. Refresh leaves these alone, so they outlast a change of the resource
  // folders.
  std::map<std::string, FontProgramPtr> substitutions;

 private:
  struct Ranking {
    FontSet fonts;
    // The family and those that the configuration binds to it as strongly.
    std::set<std::string> equivalents;
  };

  void Refresh() {
    std::vector<std::string> folders = settings::resource_folders.Get();
    if (m_config && folders == m_folders) return;
    // m_byName points to patterns that the old configuration owns, so it is emptied before that is
    // replaced. m_loaded can stay, as it goes by file and not by pattern.
    m_rankings.clear();
    m_byName.clear();
    m_families.clear();
    m_folders = std::move(folders);
    m_byLanguage.clear();
    m_config.reset(FcConfigFilename(nullptr) ? FcInitLoadConfigAndFonts() : Unconfigured());
    Require(m_config, "The system's font configuration cannot be read");
    for (const std::string& folder : m_folders) FcConfigAppFontAddDir(m_config.get(), ToFc(folder));
    // The application's set comes first: Index keeps the first font of a name, so one from the
    // resource folders wins over a system font called the same.
    for (const FcSetName set : {FcSetApplication, FcSetSystem}) {
      const FcFontSet* fonts = FcConfigGetFonts(m_config.get(), set);
      for (int i = 0; fonts && i < fonts->nfont; ++i) Index(fonts->fonts[i]);
    }
  }

  void Index(const FcPattern* font) {
    if (!IsSfntOutline(font)) return;
    const std::string family = TextOf(font, FC_FAMILY);
    m_families.emplace(Folded(family), family);
    for (const char* property : {FC_POSTSCRIPT_NAME, FC_FULLNAME}) {
      if (const std::string name = Folded(TextOf(font, property)); !name.empty())
        m_byName.emplace(name, font);
    }
  }

  const Ranking& Ranked(const FontRequest& request) {
    const std::string key =
        Concat(request.family, request.bold, request.italic, request.serif, request.fixed_pitch);
    if (const auto known = m_rankings.find(key); known != m_rankings.end()) return known->second;
    // Done before the new entry is made, so that the reference returned stays good until the next
    // call.
    if (m_rankings.size() >= kMaxRankings) m_rankings.clear();

    const Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, ToFc(request.family));
    const std::string generic = request.fixed_pitch ? "monospace" : request.serif ? "serif" : "";
    // Bound weakly, so that it helps to order the fonts but is not taken for an equivalent of the
    // family below.
    if (!generic.empty())
      FcPatternAddWeak(pattern.get(), FC_FAMILY, {FcTypeString, {.s = ToFc(generic)}}, true);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(m_config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    Ranking& ranking = m_rankings[key];
    FcResult result;
    ranking.fonts.reset(FcFontSort(m_config.get(), pattern.get(), false, nullptr, &result));
    FcValue value;
    FcValueBinding binding;
    // FcConfigSubstitute has put the configuration's aliases into the pattern. Those not bound
    // weakly, such as replacements with the same metrics, count as equivalents; the weak ones only
    // affect the order.
    for (int i = 0; FcPatternGetWithBinding(pattern.get(), FC_FAMILY, i, &value, &binding) == FcResultMatch;
         ++i) {
      if (binding != FcValueBindingWeak)
        ranking.equivalents.insert(Folded(TextOf(pattern.get(), FC_FAMILY, i)));
    }
    return ranking;
  }

  // Null for a file that is of no use.
  FontProgramPtr Load(const FcPattern* font) {
    if (!IsSfntOutline(font)) return nullptr;
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    // The upper bits name an instance of a variable font, of which only the default can be embedded.
    const auto [entry, is_new] = m_loaded.try_emplace({TextOf(font, FC_FILE), index & 0xFFFF});
    try {
      // If this throws, the entry stays null, so later calls return null without reading the file
      // again. An index of 0x20001 was masked to 1, the second font of the file.
      if (is_new) entry->second = FontProgram::Load(ReadFile(entry->first.first), entry->first.second);
    } catch (const Error&) {
      return nullptr;
    }
    return entry->second && entry->second->IsSfnt() ? entry->second : nullptr;
  }

  std::mutex m_mutex;
  std::vector<std::string> m_folders;
  Config m_config;
  std::map<std::string, const FcPattern*> m_byName;
  std::map<std::string, std::string> m_families;
  std::map<std::string, Ranking> m_rankings;
  std::map<std::pair<std::string, bool>, FontProgramPtr> m_byLanguage;
  std::map<std::pair<std::string, int>, FontProgramPtr> m_loaded;
  std::map<std::pair<const void*, int>, FontProgramPtr> m_builtIn;
};

FontProgramPtr BuiltInFontWith(char32_t character) {
  // The numbers are taken by reference because one call below lets Mu write `size` among the
  // arguments of the same call; taken by value, it could be read before it is written.
  const auto having = [&](const unsigned char* data, const int& size, const int& index) {
    FontProgramPtr program = Catalog::Get()->BuiltIn(data, size, index);
    return program && program->IsSfnt() && program->GlyphOf(character) ? program : nullptr;
  };
  int size = 0, index = 0;
  for (const int script : {ucdn_get_script(character), UCDN_SCRIPT_LATIN, UCDN_SCRIPT_HAN}) {
    // The default, Traditional Chinese, centres punctuation as no other use of ideographs does.
    const unsigned char* data = Mu(fz_lookup_noto_font, script, FZ_LANG_zh_Hans, &size, &index);
    if (FontProgramPtr program = having(data, size, index)) return program;
  }
  for (const auto look_up : {fz_lookup_noto_math_font, fz_lookup_noto_music_font, fz_lookup_noto_symbol1_font,
                             fz_lookup_noto_symbol2_font, fz_lookup_noto_emoji_font}) {
    if (FontProgramPtr program = having(Mu(look_up, &size), size, 0)) return program;
  }
  return nullptr;
}

bool TakeSuffix(std::string& text, std::string_view suffix) {
  // A name that is nothing but the suffix stays, so that a font called "Bold" still has a family.
  if (text.size() <= suffix.size() || !text.ends_with(suffix)) return false;
  text.resize(text.size() - suffix.size());
  while (text.ends_with(' ') || text.ends_with('-') || text.ends_with(',')) text.pop_back();
  return true;
}

// MuPDF keeps pointing at the program's bytes, so every program that gets here must live for ever.
fz_font* ToMuFont(const FontProgramPtr& program) {
  static Setting<std::set<FontProgramPtr>>& lent = *new Setting<std::set<FontProgramPtr>>;
  if (!program) return nullptr;
  // A program that is lent again is in the set already and adds nothing.
  lent.Update([&](auto& programs) { programs.insert(program); });
  const ByteView file = program->file();
  return Mu(fz_new_font_from_memory, nullptr, reinterpret_cast<const unsigned char*>(file.data()),
            file.size(), program->index(), 0);
}

fz_font* LoadForMuPdf(fz_context* context, const char* name, int bold, int italic, int) {
  return MuCallback(context, [&] {
    // MuPDF's own standard fonts have the right metrics, and need no search.
    if (StandardFontNamed(name)) return ToMuFont(SubstitutionFor(name));
    return ToMuFont(FindFont(FontRequest::Named(name, bold, italic)));
  });
}

// A CJK font that is not embedded draws with the installed font of its name, else with the system's first
// font for the language of its character collection, else with MuPDF's Droid Sans Fallback.
fz_font* LoadCjkForMuPdf(fz_context* context, const char* name, int collection, int serif) {
  if (fz_font* named = LoadForMuPdf(context, name, false, false, false)) return named;
  static constexpr std::array<const char*, 4> kLanguages = {"zh-tw", "zh-cn", "ja", "ko"};
  static_assert(FZ_ADOBE_CNS == 0 && FZ_ADOBE_GB == 1 && FZ_ADOBE_JAPAN == 2 && FZ_ADOBE_KOREA == 3);
  if (collection < 0 || collection >= std::ssize(kLanguages)) return nullptr;
  return MuCallback(context,
                    [&] { return ToMuFont(Catalog::Get()->ForLanguage(kLanguages[collection], serif)); });
}

const MuSetup kHooks([](fz_context* context) {
  fz_install_load_system_font_funcs(context, LoadForMuPdf, LoadCjkForMuPdf, nullptr);
});

}  // namespace

FontRequest FontRequest::Named(std::string_view name, bool bold, bool italic) {
  FontRequest request{std::string(WithoutSubsetTag(name)), std::string(WithoutSubsetTag(name)), bold, italic};
  std::string& family = request.family;
  // Runs until a pass cuts nothing, since style words come in any order. "Arial-BoldItalicMT"
  // loses "MT", "Italic" and "Bold" in one pass; "Arial-ItalicBold" loses "Bold" in the first and
  // "Italic" in the second.
  for (size_t before = 0; std::exchange(before, family.size()) != family.size();) {
    for (const char* suffix : {"MT", "PS", "Regular", "-Roman", "-Book", "Identity-H", "Identity-V"}) {
      TakeSuffix(family, suffix);
    }
    request.italic |=
        TakeSuffix(family, "Italic") || TakeSuffix(family, "Oblique") || TakeSuffix(family, "-It");
    request.bold |= TakeSuffix(family, "Bold");
  }
  return request;
}

FontRequest FontRequest::Like(const Font& font) {
  FontRequest request = Named(font.name(), font.IsBold(), font.IsItalic());
  request.serif = font.Has(Font::kSerif);
  request.fixed_pitch = font.Has(Font::kFixedPitch);
  return request;
}

bool AddFontSubstitution(std::string_view name, const std::string& path) {
  Require(!name.empty(), "A font substitution needs the name of a font");
  try {
    // Loaded before the lock is taken, so that reading the file holds up no other lookup. If it
    // fails, an earlier substitution for the name remains.
    FontProgramPtr program = FontProgram::Load(ReadFile(path));
    Catalog::Get()->substitutions[Folded(name)] = std::move(program);
  } catch (const Error&) {
    return false;
  }
  ++settings::drawing_revision;
  return true;
}

FontProgramPtr SubstitutionFor(std::string_view name) {
  // Kept in a variable because `found` points into the map until the return.
  const Catalog::Access catalog = Catalog::Get();
  const auto found = catalog->substitutions.find(Folded(WithoutSubsetTag(name)));
  return found == catalog->substitutions.end() ? nullptr : found->second;
}

FontProgramPtr FindFont(const FontRequest& request) {
  if (FontProgramPtr substitution = SubstitutionFor(request.name)) return substitution;
  // The lock ends with this statement, so the search for a web font does not hold up the catalog.
  const FontProgramPtr installed = Catalog::Get()->Named(request);
  return installed ? installed : web_fonts::Find(request.name);
}

FontProgramPtr FindClosestFont(const FontRequest& request, std::u32string_view characters) {
  FontProgramPtr best;
  std::u32string missing(characters);
  // Keeps the program that lacks the fewest characters, the earlier one on a tie, and tells
  // whether none is lacking. A font that lacks 4 does not replace one that lacks 1, even if it has
  // that one.
  const auto consider = [&](const FontProgramPtr& program) {
    if (!program || !program->IsSfnt()) return false;
    std::u32string lacks(characters);
    std::erase_if(lacks, [&](char32_t c) { return program->GlyphOf(c); });
    if (!best || lacks.size() < missing.size()) std::tie(best, missing) = std::pair(program, lacks);
    return missing.empty();
  };
  if (consider(FindFont(request))) return best;
  const FontProgramPtr installed = Catalog::Get()->Covering(request, characters);
  // `missing` is read after the installed font has been weighed, so the built-in font is sought
  // for the first character still lacking. It can be empty here only if `characters` is empty and
  // no usable font has turned up.
  if (consider(installed) || consider(BuiltInFontWith(missing.empty() ? 'a' : missing[0]))) return best;
  if (!best) consider(BuiltInFontWith('a'));
  Require(best, "No TrueType or OpenType font is installed");
  return best;
}

std::vector<std::string> InstalledFontFamilies() {
  return Catalog::Get()->Families();
}

}  // namespace corvex
