/*
 * Turns a page into text by replaying its display list into a device that records each glyph with
 * its place, size and style. TextSourceOf makes the list and settles the clip; ExtractText then
 * lets the collector gather glyphs, joins them into fragments, numbers and orders these, and
 * spells them out as words and lines. The style table lies in the result and is filled while
 * glyphs are collected, which refer to it by index. The search for a font by name stands apart and
 * walks the resource dictionaries instead.
 */
#include "text/extraction.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "base/mudevice.h"
#include "base/mufields.h"
#include "base/workbudget.h"
#include "graphics/font.h"
#include "render/displaylist.h"
#include "text/replacement.h"
#include "text/unicode.h"

namespace corvex {
namespace {

// More glyphs on a page are refused, rather than some of them.
constexpr size_t kMaxGlyphs = 1 << 20;
constexpr size_t kUsualGlyphs = 4096;
// Finding a style again is not worth a long search.
constexpr size_t kRecentStyles = 256;

// Only the name is put into lower case, so the words must be given that way. They match anywhere:
// "Arial-BoldMT" holds "bold".
bool NameHolds(std::string_view name, std::initializer_list<std::string_view> words) {
  const std::string lower = ToLower(name);
  return std::ranges::any_of(words, [&](std::string_view word) { return lower.find(word) != lower.npos; });
}

// How far a font's glyphs reach above and below the baseline, in its own units.
struct Extent {
  explicit Extent(fz_font* font) : ascent(Mu(fz_font_ascender, font)), descent(Mu(fz_font_descender, font)) {
    const double height = ascent - descent;
    // A Type 3 font chooses its own units.
    if (MuTraitsOf(font).is_type3 && height > 0 && (height < 0.4 || height > 2.5)) em = height;
    // Implausible values give way to typical ones, so that a quad always has some height: an
    // ascent and descent of 0 become 0.85 and -0.22. A Type 3 font with 750 and -250 gets an em of
    // 1000 and keeps both, since the limits grow with the em.
    if (ascent < 0.6 * em || ascent > 1.1 * em) ascent = 0.85 * em;
    if (descent > -0.1 * em || descent < -0.35 * em) descent = -0.22 * em;
  }

  double ascent, descent, em = 1;
};

// A device that keeps the glyphs that are sent to it.
class GlyphCollector final : public DeviceSink {
 public:
  GlyphCollector(const ExtractionOptions& options, std::optional<Rect> clip,
                 std::vector<ExtractedStyle>& styles)
      : DeviceSink(kFillText | kStrokeText | kClipText | kIgnoreText | kBeginMask | kEndMask | kBeginTile |
                   kEndTile | kBeginLayer | kEndLayer),
        m_options(options),
        m_clip(clip),
        m_styles(styles) {}

  // Works once for each collector, because the glyphs are moved out at the end. The list must live
  // through the call, as m_actualTexts points into it.
  std::vector<DrawnGlyph> Collect(const DisplayList& list) {
    m_actualTexts = &list.actual_texts();
    m_glyphs.reserve(kUsualGlyphs);
    list.Play(device(), {}, m_options.cancel);
    Mu(fz_close_device, device());
    // A conversion's cancel stopped it, and what it found is not the page's text.
    WorkBudget::Spend(0);
    Require(!m_overflowed && !list.left_out_glyphs(), "The page shows more than ", kMaxGlyphs,
            " glyphs, more than text extraction takes");
    return std::move(m_glyphs);
  }

 private:
  // An /ActualText for the glyphs from `first` on; `depth` further sequences are open within its own.
  struct Replacement {
    std::string_view text;
    // An index and not an iterator, since m_glyphs may reallocate while the sequence is open.
    size_t first;
    int depth = 0;
  };

  void FillText(const fz_text* text, fz_matrix matrix, Ink ink) override {
    // Text without a colour space counts as black. An alpha of zero makes it unpainted, which
    // matters under kVisibleOnly.
    float rgb[3] = {};
    if (ink.space) Mu(fz_convert_color, ink.space, ink.color, Mu(fz_device_rgb), rgb, nullptr, ink.params);
    Add(text, FromMu(matrix), rgb, ink.alpha > 0);
  }
  void StrokeText(const fz_text* text, const fz_stroke_state*, fz_matrix matrix, Ink ink) override {
    FillText(text, matrix, ink);
  }
  void IgnoreText(const fz_text* text, fz_matrix matrix) override {
    Add(text, FromMu(matrix), {0, 0, 0}, false);
  }
  // Text that is filled with a pattern arrives as a clip.
  void ClipText(const fz_text* text, fz_matrix matrix, fz_rect) override {
    Add(text, FromMu(matrix), {0, 0, 0}, true);
  }
  // What a mask or a pattern's cell draws is not the page's text.
  void BeginMask(fz_rect, bool, fz_colorspace*, const float*, fz_color_params) override { ++m_hidden; }
  int BeginTile(fz_rect, fz_rect, float, float, fz_matrix, int) override { return ++m_hidden, 0; }
  void EndMask(MaskTransfer) override { --m_hidden; }
  void EndTile() override { --m_hidden; }
  // The layer's name is the key under which a replacement is looked up; a name without one opens
  // nothing.
  void BeginLayer(const char* name) override { BeginSequence(name); }
  void EndLayer() override { EndSequence(); }

  // Of replacements that lie within each other, the outermost counts.
  void BeginSequence(std::string_view name) {
    if (m_replacement) {
      ++m_replacement->depth;
    } else if (const std::string* text = m_actualTexts->Find(name)) {
      m_replacement = Replacement{*text, m_glyphs.size()};
    }
  }

  void EndSequence() {
    // An inner end only lowers the depth. With one sequence inside the replacement, its end finds
    // depth 1 and returns, and the next end finds 0 and closes the replacement.
    if (!m_replacement || m_replacement->depth-- > 0) return;
    const auto [utf8, first, depth] = *std::exchange(m_replacement, std::nullopt);
    std::u32string text;
    for (const char32_t character : DecodeUtf8(utf8)) {
      // Control characters other than white space are dropped here, as Spelling would turn them
      // into U+FFFD.
      if (character >= ' ' || IsSpace(character)) text += Spelling(character);
    }
    // The total runs over the whole page. Once it passes the limit, the glyphs keep the text that
    // they were drawn with.
    if ((m_replacedChars += text.size()) > kMaxGlyphs) return;
    // The span looks into m_glyphs, so the new glyphs must be complete before the resize cuts the
    // old ones off.
    const std::vector<DrawnGlyph> glyphs = Respelled(std::span(m_glyphs).subspan(first), text);
    m_glyphs.resize(first);
    m_glyphs.insert(m_glyphs.end(), glyphs.begin(), glyphs.end());
  }

  void Add(const fz_text* text, const Matrix& matrix, const float (&rgb)[3], bool visible) {
    // Text that is filled and then stroked arrives twice in a row and is taken once, with the
    // colour of the first call. The exchange comes before the other tests, so text that they skip
    // is remembered too.
    const bool repeats = std::exchange(m_lastText, text) == text;
    if (repeats || m_hidden > 0 || (!visible && m_options.flags & ExtractionOptions::kVisibleOnly)) return;
    for (const MuGlyphRun& span : MuRunsOf(text)) {
      const MuFontTraits flags = MuTraitsOf(span.font);
      const std::string_view name = WithoutSubsetTag(flags.name);
      // Bold, italic and monospaced hold if either the font's flags or its name say so. For serif
      // the name can only overrule the flag.
      ExtractedStyle style{
          .font_name = std::string(name),
          .bold = flags.is_bold || NameHolds(name, {"bold", "black", "heavy", "demi", "-medi"}),
          .italic = flags.is_italic || NameHolds(name, {"ital", "oblique"}),
          .serif = flags.is_serif && !NameHolds(name, {"sans", "helvet", "arial", "calibri", "verdana"}),
          .monospaced = flags.is_mono || NameHolds(name, {"courier", "mono"}),
          .visible = visible};
      // Clamped first, so that each part fits 0 to 255; 0.5 becomes 127.5 and rounds to 128.
      std::ranges::transform(rgb, style.rgb.begin(),
                             [](float part) { return std::lround(std::clamp(part, 0.f, 1.f) * 255); });
      AddSpan(span, matrix, std::move(style));
    }
  }

  void AddSpan(const MuGlyphRun& span, const Matrix& matrix, ExtractedStyle style) {
    const Extent extent(span.font);
    const Matrix shape = FromMu(span.trm) * matrix;
    // In vertical writing the line runs down the page, through the middle of its glyphs.
    const Point forward = span.wmode ? Point{-shape.c, -shape.d} : Point{shape.a, shape.b};
    // The area that the matrix spans, divided by the length along the line, is the height across
    // it, so a slant does not change the size. With a = 10, b = 0, c = 3 and d = 12 the
    // determinant is 120, the scale 10 and the size 12.
    const double scale = forward.Length(), size = std::abs(shape.Determinant()) / scale * extent.em;
    // Refuses zero, infinity and NaN, which a flattened or broken matrix gives, before the scale
    // is used as a divisor below.
    if (!std::isnormal(scale) || !std::isnormal(size)) return;
    // `up` is one font unit and not one em long, because the extent is in font units. With an em
    // of 1000, an ascent of 750 reaches 0.75 of the size.
    const Point direction = forward * (1 / scale), up = Point{-direction.y, direction.x} * (size / extent.em);
    // Mirrored text hangs from its baseline.
    const bool mirrored = shape.Determinant() < 0 && !MuTraitsOf(span.font).is_type3;
    const Point top = up * (span.wmode ? 0.5 : mirrored ? -extent.descent : extent.ascent);
    const Point bottom = up * (span.wmode ? -0.5 : mirrored ? -extent.ascent : extent.descent);
    // Rounded so that tiny differences between matrices do not each make a new style. The glyphs
    // keep the exact size.
    style.size = std::round(size * 1000) / 1000;
    const uint32_t style_index = IndexOf(std::move(style));

    bool kept = false;
    for (const fz_text_item& item : span.items) {
      // An item without a glyph is a further character of the glyph before it.
      if (item.gid < 0) {
        // If the glyph before was left out, its further characters go with it; otherwise they
        // would end up on an unrelated glyph.
        if (kept && item.ucs > 0) m_glyphs.back().text += Spelling(item.ucs);
        continue;
      }
      Point origin = matrix.Apply(Point{item.x, item.y});
      // Moves the origin from the left end of the baseline to the middle of the glyph's top, where
      // a line that runs down the page enters it.
      if (span.wmode) origin = origin + up * 0.5 - forward * 0.88;
      const double advance = span.wmode ? scale : AdvanceOf(span.font, item.gid) * scale;
      const Point end = origin + direction * advance;
      // The mean of the quad's four corners. Adding its coordinates lets a single test below catch
      // an infinity or NaN in either.
      const Point center = (origin + end + top + bottom) * 0.5;
      kept = std::isfinite(center.x + center.y) && (!m_clip || m_clip->Contains(center));
      // Only sets a flag, which stops further glyphs from being added; Collect refuses the page
      // once the playback has ended.
      if (kept && m_glyphs.size() == kMaxGlyphs) m_overflowed = true;
      if (!kept || m_overflowed) continue;
      m_glyphs.push_back({Spelling(item.ucs),
                          {{origin + bottom, end + bottom, end + top, origin + top}},
                          origin,
                          direction,
                          advance,
                          size,
                          style_index});
      JoinAccent();
    }
  }

  // What is no character becomes U+FFFD and not an empty text, because later steps read text[0]
  // without a check.
  std::u32string Spelling(int unicode) const {
    const bool is_character = unicode >= ' ' ? unicode <= 0x10FFFF : IsSpace(unicode);
    if (!is_character) return U"\uFFFD";
    return m_options.flags & ExtractionOptions::kKeepLigatures ? std::u32string(1, unicode)
                                                               : Expanded(unicode);
  }

  // Some typesetters draw an accent as a glyph of its own, just before or after its letter.
  void JoinAccent() {
    // Both glyphs must lie within an open replacement, or neither. If it starts at glyph 5,
    // nothing is joined until there are 7; a join across its start would shift the glyphs that
    // EndSequence cuts off.
    if (m_glyphs.size() < 2 + (m_replacement ? m_replacement->first : 0)) return;
    DrawnGlyph &first = m_glyphs.end()[-2], &second = m_glyphs.back();
    const bool accent_first = CombiningFormOf(first.text[0]);
    const DrawnGlyph &accent = accent_first ? first : second, &letter = accent_first ? second : first;
    const char32_t mark = CombiningFormOf(accent.text[0]);
    if (!mark || letter.text.size() != 1) return;
    const char32_t both = Composed(letter.text[0], mark);
    // The distance between the middles of the two glyphs. An accent 4 wide that starts 1 after a
    // letter 6 wide gives 1 + (4 - 6) / 2 = 0, so it is centred.
    const Point offset =
        accent.origin - letter.origin + letter.direction * ((accent.advance - letter.advance) / 2);
    if (!both || offset.Length() > 0.3 * letter.size) return;
    // `letter` and `accent` refer to these same two slots, so neither may be read after this. The
    // joined glyph keeps the letter's quad, advance and style.
    first = DrawnGlyph(letter);
    first.text = both;
    m_glyphs.pop_back();
  }

  // MuPDF looks an advance up under a lock that all threads share, so pages read at once would wait on it.
  float AdvanceOf(fz_font* font, int glyph) {
    constexpr int kMostKept = 1 << 16;
    if (glyph >= kMostKept) return std::max(0.f, Mu(fz_advance_glyph, font, glyph, 0));
    std::vector<float>& known = m_advances[font];
    if (static_cast<size_t>(glyph) >= known.size()) known.resize(glyph + 1, -1);
    // Negative advances are stored as 0, so -1 can only mean that the glyph was not looked up yet.
    if (known[glyph] < 0) known[glyph] = std::max(0.f, Mu(fz_advance_glyph, font, glyph, 0));
    return known[glyph];
  }

  uint32_t IndexOf(ExtractedStyle style) {
    // Goes from the newest style back: with 300 styles it looks at 299 down to 44. A style that
    // was last seen earlier is added again, so different indices do not prove different styles.
    for (size_t index = m_styles.size(); index-- > 0 && m_styles.size() - index <= kRecentStyles;) {
      if (m_styles[index] == style) return index;
    }
    m_styles.push_back(std::move(style));
    return m_styles.size() - 1;
  }

  const ExtractionOptions& m_options;
  std::optional<Rect> m_clip;
  std::vector<ExtractedStyle>& m_styles;
  std::vector<DrawnGlyph> m_glyphs;
  std::unordered_map<const fz_font*, std::vector<float>> m_advances;
  const fz_text* m_lastText = nullptr;
  bool m_overflowed = false;
  // A depth, since masks and tiles can nest; glyphs are taken only at zero.
  int m_hidden = 0;
  const ActualTexts* m_actualTexts = nullptr;
  std::optional<Replacement> m_replacement;
  size_t m_replacedChars = 0;
};

// MuPDF cuts long names short, and calls a composite font by its descendant's name.
bool IsCalled(const Obj& font, std::string_view name) {
  // The name is cut before the subset tag comes off, so a tag such as "ABCDEF+" uses up part of
  // the room.
  for (const Obj& own : {font["BaseFont"], font["DescendantFonts"].At(0)["BaseFont"], font["Name"]}) {
    if (own && WithoutSubsetTag(own.AsName().substr(0, sizeof fz_font::name - 1)) == name) return true;
  }
  return false;
}

}  // namespace

TextSource TextSourceOf(const Page& page, const ExtractionOptions& options) {
  std::optional<Rect> clip = options.clip ? std::optional(options.clip->Normalized()) : std::nullopt;
  // A clip and the crop box together leave their intersection. With neither, glyphs are taken
  // wherever they lie.
  if (options.flags & ExtractionOptions::kWithinCropBox)
    clip = clip ? clip->Intersected(page.CropBox()) : page.CropBox();
  return {
      DisplayList::Of(page, {.layers = options.layers, .annotations = options.annotations}, options.cancel),
      clip, options};
}

PageText ExtractText(const TextSource& source) {
  PageText text;
  // The fragments hold pointers into this vector, so it must stay unchanged until SpellOut is
  // done.
  const std::vector<DrawnGlyph> glyphs =
      GlyphCollector(source.options, source.clip, text.styles).Collect(*source.list);
  std::vector<Fragment> fragments = FindFragments(glyphs);
  ArrangeFragments(fragments, !(source.options.flags & ExtractionOptions::kDrawingOrder),
                   source.options.right_to_left);
  text.glyphs.reserve(glyphs.size());
  SpellOut(fragments, source.options.right_to_left, text);
  return text;
}

PageText ExtractText(const Page& page, const ExtractionOptions& options) {
  const TextSource source = TextSourceOf(page, options);
  // The document has been read by now, so the lock is given up for the rest; nothing after this
  // may touch `page`.
  const Call::Unlocked unlocked;
  return ExtractText(source);
}

Highlight HighlightOf(const PageText& text, int page_number, Span chars) {
  return {page_number, static_cast<int>(chars.first), static_cast<int>(chars.count), text.QuadsOf(chars)};
}

Obj FindFontByName(const Page& page, std::string_view font_name) {
  Obj unnamed;
  std::unordered_set<uintptr_t> seen;
  for (std::vector<Obj> pending{page.Resources()}; !pending.empty();) {
    const Obj resources = pending.back();
    pending.pop_back();
    // Forms may share resources or refer back to themselves. Visiting each dictionary once avoids
    // repeated work and ends such a cycle.
    if (!resources || !seen.insert(resources.Identity()).second) continue;
    for (const auto& [key, font] : resources["Font"].Entries()) {
      if (IsCalled(font, font_name)) return font;
      // The first font without a BaseFont is only a fallback, returned when the whole search finds
      // no match.
      if (!unnamed && !font["BaseFont"]) unnamed = font;
    }
    for (const auto& [key, form] : resources["XObject"].Entries()) pending.push_back(form["Resources"]);
  }
  return unnamed;
}

}  // namespace corvex
