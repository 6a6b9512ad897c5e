/*
 * Turns a paragraph of characters into positioned glyphs and then into runs for a PDF content
 * stream. Itemize splits by bidirectional level and script, Reorder puts a line's items in visual
 * order, and Shape uses HarfBuzz where the font has a shaping program or maps characters one by
 * one where it has none. Glyphs shaped by HarfBuzz are given the characters they stand for while
 * their clusters still index the text. KeepGlyphs and AppendRuns both add the same filler blanks
 * first, so the codes recorded for the font match those that are shown.
 */
#include "graphics/shaper.h"

#include <hb.h>

#include <cmath>

#include "base/mupdf.h"
#include "base/owning.h"
#include "graphics/fontmodel.h"
#include "graphics/fontprogram.h"

namespace corvex {
namespace {

hb_script_t ScriptOf(char32_t character) {
  return hb_unicode_script(hb_unicode_funcs_get_default(), character);
}

char32_t Mirrored(char32_t character) {
  return hb_unicode_mirroring(hb_unicode_funcs_get_default(), character);
}

bool TurnsDirection(char32_t character) {
  const int kind = ucdn_get_bidi_class(character);
  return kind == UCDN_BIDI_CLASS_R || kind == UCDN_BIDI_CLASS_AL || kind == UCDN_BIDI_CLASS_RLE ||
         kind == UCDN_BIDI_CLASS_RLO;
}

struct Levels {
  std::vector<uint32_t> text;
  std::vector<int> levels;
  fz_bidi_direction base = FZ_BIDI_LTR;
};

Levels ResolveLevels(std::u32string_view paragraph, bool right_to_left) {
  Levels result{.levels = std::vector<int>(paragraph.size())};
  // Text with no character that turns the direction keeps level 0 and a left-to-right base without
  // running the algorithm.
  if (!right_to_left && std::ranges::none_of(paragraph, TurnsDirection)) return result;
  result.text.assign(paragraph.begin(), paragraph.end());
  result.base = right_to_left ? FZ_BIDI_RTL : FZ_BIDI_NEUTRAL;
  const auto note = [](const uint32_t* fragment, size_t length, int level, int, void* data) {
    Levels& found = *static_cast<Levels*>(data);
    // Fragments point into `text`, so the distance from its start is the index: one of length 2 at
    // offset 3 sets levels 3 and 4. The buffer must not be reallocated meanwhile.
    std::fill_n(found.levels.begin() + (fragment - found.text.data()), length, level);
  };
  Mu(fz_bidi_fragment_text, result.text.data(), result.text.size(), &result.base, note, &result, 0);
  return result;
}

// Gives one glyph per visible character, without `text` or an offset. A character that the font
// lacks becomes a question mark, or code 0 if that is lacking too, and is marked as missing.
std::vector<ShapedGlyph> MapCharacters(const FontModel& font, std::u32string_view text,
                                       const TextItem& item) {
  std::vector<ShapedGlyph> glyphs;
  for (size_t i = item.begin; i < item.end; ++i) {
    if (IsInvisible(text[i])) continue;
    const char32_t character = item.IsRightToLeft() ? Mirrored(text[i]) : text[i];
    const std::optional<uint32_t> own = font.CodeFor(character);
    const uint32_t code = own ? *own : font.CodeFor('?').value_or(0);
    glyphs.push_back({.code = code, .cluster = i, .advance = font.Width(code), .is_missing = !own});
  }
  if (item.IsRightToLeft()) std::ranges::reverse(glyphs);
  return glyphs;
}

// A glyph that is the plain form of one of the cluster's characters stands for that one, and the first of the
// others for the rest. Readers reverse right-to-left text character by character, ligatures included.
void ShareText(std::span<ShapedGlyph> cluster, std::u32string text, const FontProgram& program,
               bool right_to_left) {
  std::erase_if(text, IsInvisible);
  if (right_to_left) {
    std::ranges::reverse(text);
    std::ranges::transform(text, text.begin(), Mirrored);
  }
  // Each match uses up one occurrence, so two equal glyphs need the character twice. A base and an
  // accent with glyphs of their own each take theirs; a ligature of f and i matches neither and
  // gets both below.
  for (ShapedGlyph& glyph : cluster) {
    const auto own =
        std::ranges::find(text, glyph.code, [&](char32_t c) { return program.CidOf(program.GlyphOf(c)); });
    if (own == text.end()) continue;
    glyph.text = *own;
    text.erase(own);
  }
  const auto other =
      std::ranges::find_if(cluster, [](const ShapedGlyph& glyph) { return glyph.text.empty(); });
  if (other != cluster.end()) other->text = text;
}

void AssignTexts(std::vector<ShapedGlyph>& glyphs, std::u32string_view text, const TextItem& item,
                 const FontProgram& program) {
  for (auto first = glyphs.begin(); first != glyphs.end();) {
    const size_t begin = first->cluster;
    const auto last =
        std::find_if(first, glyphs.end(), [&](const ShapedGlyph& g) { return g.cluster != begin; });
    // A cluster reaches to the start of the logically next one, which is the following group of
    // glyphs from left to right but the preceding one from right to left. In a right-to-left item
    // from 0 to 5 with clusters 3, 1 and 0, the ranges are 3 to 5, 1 to 3 and 0 to 1.
    size_t end = item.end;
    if (item.IsRightToLeft() && first != glyphs.begin()) end = std::prev(first)->cluster;
    if (!item.IsRightToLeft() && last != glyphs.end()) end = last->cluster;
    ShareText({first, last}, std::u32string(text.substr(begin, end - begin)), program, item.IsRightToLeft());
    first = last;
  }
}

// Readers take the glyphs' characters as they come, and break the word at one that is moved from its place.
void SpellSyllable(std::span<ShapedGlyph> glyphs, std::u32string text) {
  std::erase_if(text, IsInvisible);
  std::u32string read;
  for (const ShapedGlyph& glyph : glyphs) read += glyph.text;
  const bool is_shared_out = std::ranges::none_of(glyphs, &std::u32string::empty, &ShapedGlyph::text);
  const bool is_in_line =
      std::ranges::all_of(glyphs, [](const ShapedGlyph& g) { return g.offset == Point{}; });
  // The glyphs' own characters suffice when each glyph has some, they join up to the syllable, and
  // no glyph is moved. Otherwise the first glyph carries the whole spelling and the last one
  // closes it.
  if (text.empty() || (read == text && is_shared_out && is_in_line)) return;
  glyphs.front().spelling.text = EncodeUtf8(text);
  glyphs.back().spelling.ends = true;
  if (is_shared_out) return;
  // A glyph that took another's characters here must not keep them wherever else it is used.
  for (ShapedGlyph& glyph : glyphs) glyph.text.clear();
}

// A syllable is a cluster and the marks that follow it, in the scripts from Devanagari on.
void SpellSyllables(std::vector<ShapedGlyph>& glyphs, std::u32string_view text, const TextItem& item) {
  if (item.IsRightToLeft()) return;
  for (auto first = glyphs.begin(); first != glyphs.end();) {
    const size_t begin = first->cluster;
    // Marks with clusters of their own are drawn into the syllable before them, so a moved mark is
    // spelled together with its base.
    const auto last = std::find_if(first, glyphs.end(), [&](const ShapedGlyph& glyph) {
      return glyph.cluster != begin && !IsMark(text[glyph.cluster]);
    });
    const size_t end = last == glyphs.end() ? item.end : last->cluster;
    if (text[begin] >= 0x0900 && NeedsShaping(text[begin]))
      SpellSyllable({first, last}, std::u32string(text.substr(begin, end - begin)));
    first = last;
  }
}

std::vector<ShapedGlyph> ShapeWithProgram(const FontProgram& program, std::u32string_view text,
                                          const TextItem& item, bool ligatures) {
  const Owning<hb_buffer_t, hb_buffer_destroy> owner(hb_buffer_create());
  hb_buffer_t* buffer = owner.get();
  // Passes the whole text with the item as a window, so that HarfBuzz sees the neighbouring
  // characters as context.
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), text.size(), item.begin,
                      item.end - item.begin);
  hb_buffer_set_direction(buffer, item.IsRightToLeft() ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, static_cast<hb_script_t>(item.script));
  // This level keeps cluster values monotone, which AssignTexts relies on, but does not merge
  // marks into their base's cluster from the outset, so that they can be given their own
  // characters.
  hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
  hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
  const hb_feature_t liga{HB_TAG('l', 'i', 'g', 'a'), ligatures, HB_FEATURE_GLOBAL_START,
                          HB_FEATURE_GLOBAL_END};
  // The feature is passed only to switch ligatures off; otherwise HarfBuzz's defaults apply.
  hb_shape(program.shaper(), buffer, &liga, ligatures ? 0 : 1);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
  // Font units become whole thousandths: 1024 units at 2048 per em give 500.
  const auto scaled = [&](double units) {
    return std::round(units * 1000 / program.description().units_per_em);
  };
  std::vector<ShapedGlyph> glyphs;
  for (unsigned i = 0; i < count; ++i) {
    // An invisible character that got glyph 0 is dropped rather than reported as missing.
    if (infos[i].codepoint == 0 && IsInvisible(text[infos[i].cluster])) continue;
    glyphs.push_back({.code = program.CidOf(infos[i].codepoint),
                      .cluster = infos[i].cluster,
                      .advance = scaled(places[i].x_advance),
                      .offset = {scaled(places[i].x_offset), scaled(places[i].y_offset)},
                      .is_missing = infos[i].codepoint == 0});
  }
  AssignTexts(glyphs, text, item, program);
  SpellSyllables(glyphs, text, item);
  return glyphs;
}

// Readers take a spelled syllable to end where its last glyph does, and would break the word after a mark
// that is set back. A blank that takes no room carries such a syllable to its end.
std::vector<ShapedGlyph> WithFilledSyllables(const FontModel& font, std::span<const ShapedGlyph> glyphs) {
  constexpr double kHarmlessGap = 20;
  std::vector<ShapedGlyph> filled;
  for (const ShapedGlyph& glyph : glyphs) {
    filled.push_back(glyph);
    if (!glyph.spelling.ends) continue;
    // How far the pen's next place lies beyond the end of the shown glyph. A mark with advance 0,
    // offset -300 and width 0 leaves a gap of 300.
    const double gap = glyph.advance - glyph.offset.x - font.Width(glyph.code);
    const std::optional<uint32_t> blank = font.CodeFor(' ');
    if (!blank || std::abs(gap) <= kHarmlessGap) continue;
    filled.back().spelling.ends = false;
    // Set back by its own width, the blank ends exactly at the pen and adds no advance. It takes
    // over the end of the syllable from the glyph before it.
    filled.push_back({.code = *blank, .offset = {-font.Width(*blank), 0}, .spelling = {.ends = true}});
  }
  return filled;
}

}  // namespace

ItemizedText Itemize(std::u32string_view paragraph, bool right_to_left) {
  const Levels resolved = ResolveLevels(paragraph, right_to_left);
  ItemizedText result{.right_to_left = resolved.base == FZ_BIDI_RTL};
  std::vector<TextItem>& items = result.items;
  for (size_t i = 0; i < paragraph.size(); ++i) {
    const hb_script_t script = ScriptOf(paragraph[i]);
    const bool is_neutral =
        script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
    // Neutral characters join the item before them if the level is the same, and an item that is
    // still common takes on the first real script that follows: in "(abc" the bracket becomes part
    // of the Latin item.
    const bool continues =
        !items.empty() && items.back().level == resolved.levels[i] &&
        (is_neutral || items.back().script == script || items.back().script == HB_SCRIPT_COMMON);
    if (!continues) items.push_back({i, i, resolved.levels[i], HB_SCRIPT_COMMON});
    if (!is_neutral) items.back().script = script;
    ++items.back().end;
  }
  return result;
}

// Rule L2 of the bidirectional algorithm.
void Reorder(std::vector<TextItem>& items) {
  if (items.empty()) return;
  // Reverses stretches from the highest level down to 1: items a b c d with levels 0 1 2 1 end as
  // a d c b. Only whole items move; Shape puts the glyphs within each in order.
  for (int level = std::ranges::max(items, {}, &TextItem::level).level; level > 0; --level) {
    const auto is_within = [&](const TextItem& item) { return item.level >= level; };
    for (auto first = items.begin(); (first = std::find_if(first, items.end(), is_within)) != items.end();) {
      const auto last = std::find_if_not(first, items.end(), is_within);
      std::reverse(first, last);
      first = last;
    }
  }
}

bool IsInvisible(char32_t character) {
  const int category = ucdn_get_general_category(character);
  return category == UCDN_GENERAL_CATEGORY_CC || category == UCDN_GENERAL_CATEGORY_CF ||
         (character >= 0xFE00 && character <= 0xFE0F);
}

bool IsMark(char32_t character) {
  // Counts on ucdn numbering the spacing, enclosing and nonspacing mark categories consecutively.
  const int category = ucdn_get_general_category(character);
  return category >= UCDN_GENERAL_CATEGORY_MC && category <= UCDN_GENERAL_CATEGORY_MN;
}

// From Arabic through the scripts of India to Myanmar; Khmer and Mongolian.
bool NeedsShaping(char32_t character) {
  return (character >= 0x0600 && character < 0x10A0) || (character >= 0x1780 && character < 0x18B0);
}

std::vector<ShapedGlyph> Shape(const Font& font, std::u32string_view text, const TextItem& item,
                               bool ligatures) {
  const FontProgram* program = font.model().ShapingProgram();
  // A reader finds the glyphs of a font that is not embedded by their characters, which a ligature lacks.
  return program ? ShapeWithProgram(*program, text, item, ligatures && font.IsEmbedded())
                 : MapCharacters(font.model(), text, item);
}

void SpellCluster(std::span<ShapedGlyph> glyphs, std::u32string_view text, const FontProgram& program) {
  if (glyphs.empty()) return;
  // Sharing comes first, since the spelling is decided from the text that each glyph received.
  ShareText(glyphs, std::u32string(text), program, false);
  SpellSyllable(glyphs, std::u32string(text));
}

void KeepGlyphs(const Font& font, std::span<const ShapedGlyph> glyphs) {
  for (const ShapedGlyph& glyph : WithFilledSyllables(font.model(), glyphs))
    font.model().NoteUse(glyph.code, glyph.text);
}

double AppendRuns(std::vector<GlyphRun>& runs, const GlyphRun& start, std::span<const ShapedGlyph> glyphs) {
  const FontModel& font = start.font.model();
  const double scale = start.size / 1000;
  // In thousandths from the start: where the next glyph belongs, and where showing the last one has led.
  double pen = 0, reached = 0;
  std::optional<double> height;
  // A spelled syllable stays within one run, and shares no piece with other glyphs.
  bool in_syllable = false;
  for (const ShapedGlyph& glyph : WithFilledSyllables(font, glyphs)) {
    const double x = pen + glyph.offset.x;
    // The first glyph opens a run, as an unset height differs from any number, and so does a
    // change of height outside a syllable. Inside one, the difference becomes the piece's rise
    // instead.
    if (height != glyph.offset.y && !in_syllable) {
      height = glyph.offset.y;
      runs.push_back(start);
      runs.back().origin = start.origin + Point{x, *height} * scale;
      reached = x;
    }
    GlyphRun& run = runs.back();
    // After a glyph of width 600 that advances only 550, the pen is at 550 but 600 has been
    // reached, so the adjustment is 50, a move to the left.
    const double adjustment = std::round((reached - x) * 100) / 100;
    const double rise = glyph.offset.y - *height;
    const bool starts_syllable = !glyph.spelling.text.empty();
    if (run.pieces.empty() || adjustment != 0 || starts_syllable || run.pieces.back().spelling.ends ||
        run.pieces.back().rise != rise)
      run.pieces.push_back({adjustment, {}, rise, glyph.spelling});
    run.pieces.back().spelling.ends = glyph.spelling.ends;
    in_syllable = (in_syllable || starts_syllable) && !glyph.spelling.ends;
    run.pieces.back().codes += font.BytesOf(glyph.code);
    // Subtracts the rounded adjustment, as a viewer will, so that rounding errors do not add up.
    reached += font.Width(glyph.code) - adjustment;
    run.advance = start.origin.x + reached * scale - run.origin.x;
    pen += glyph.advance;
    run.width = std::max(0.0, start.origin.x + pen * scale - run.origin.x);
  }
  return pen * scale;
}

}  // namespace corvex
