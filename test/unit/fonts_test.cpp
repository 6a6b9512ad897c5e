// The text layout and the embedding of fonts, which commands only reach through what is built on them.
#include <gtest/gtest.h>

#include "graphics/fontembedding.h"
#include "graphics/fontmodel.h"
#include "graphics/textlayout.h"
#include "sdf/document.h"

namespace corvex {
namespace {

// What each line shows, from left to right.
std::vector<std::string> Shown(const TextLayout& layout) {
  std::vector<std::string> lines;
  for (const TextLine& line : layout.lines) {
    std::string& text = lines.emplace_back();
    for (const GlyphRun& run : line.runs) {
      for (const GlyphRun::Piece& piece : run.pieces) text += run.font.ToText(piece.codes);
    }
  }
  return lines;
}

TEST(TextLayout, BreaksAndOrdersLines) {
  const DocumentPtr doc = Document::Create();
  // Each character is 6 points wide, so ten fit.
  const Font font = Font::Standard(*doc, StandardFont::kCourier);
  // "one two" takes 7 characters, and " three" would make 13, while "three four" fills the 10
  // exactly. A carriage return with its line feed is one break, and a break at the end opens an
  // empty line. The ideographic full stop may not begin a line, so the character before it moves
  // down with it. The last two cases differ in the direction of the paragraph, which the first
  // letter sets.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"", {""}},
      {"one two three four", {"one two", "three four"}},
      {"a\r\n\nb\n", {"a", "", "b", ""}},
      {"well-meaning folk", {"well-", "meaning", "folk"}},
      {"abcdefghijklm", {"abcdefghij", "klm"}},
      {"日本語の文章。", {"日本語の文", "章。"}},
      {"ab אבג 12", {"ab 12 גבא"}},
      {"אבג (ab)", {"(ab) גבא"}},
  };
  for (const auto& [text, lines] : cases)
    EXPECT_EQ(Shown(LayOutText({{text, font, 10}}, {.width = 60})), lines);
}

TEST(TextLayout, AlignsAndJustifies) {
  const DocumentPtr doc = Document::Create();
  const std::vector<TextSpan> spans{{"aa bb cc dddd", Font::Standard(*doc, StandardFont::kCourier), 10}};
  const TextLayout right = LayOutText(spans, {.width = 60, .align = TextAlign::kRight, .line_spacing = 2});
  // "aa bb cc" is 8 characters or 48 points wide, which leaves 12 to its left. The baselines are 2
  // * 10 points apart, and the second line begins at 9, past the space at 8 where the line was
  // broken.
  EXPECT_DOUBLE_EQ(right.lines[0].runs[0].origin.x, 12);
  EXPECT_DOUBLE_EQ(right.lines[0].origin.y - right.lines[1].origin.y, 20);
  EXPECT_EQ(right.lines[1].begin, 9u);
  const TextLayout justified = LayOutText(spans, {.width = 60, .align = TextAlign::kJustify});
  EXPECT_DOUBLE_EQ(justified.lines[0].width, 60);
  // The last line is not stretched and keeps its 4 * 6 points.
  EXPECT_DOUBLE_EQ(justified.lines[1].width, 24);
}

TEST(FontEmbedding, GivesCodesTheirGlyphsAndKeepsTheirMeaning) {
  const DocumentPtr doc = Document::Create();
  const Dict cid_font{{"Subtype", Name("CIDFontType0")},
                      {"CIDSystemInfo", Dict{{"Ordering", String("Japan1")}}}};
  const std::tuple<Dict, uint32_t, std::u32string> cases[] = {
      {{{"Subtype", Name("TrueType")}, {"BaseFont", Name("Arial")}, {"Encoding", Name("WinAnsiEncoding")}},
       0xE9,
       U"é"},
      {{{"Subtype", Name("Type1")}, {"BaseFont", Name("ZapfDingbats")}}, '4', U"✔"},
      {{{"Subtype", Name("Type0")}, {"Encoding", Name("90ms-RKSJ-H")}, {"DescendantFonts", Array{cid_font}}},
       0x82A0,
       U"あ"},
  };
  for (const auto& [entries, code, text] : cases) {
    const Obj dict = doc->NewIndirect(entries);
    // Taken before the embedding, which changes the dictionary. The font is then built anew from
    // it, so that the checks see the embedded state.
    const double width = Font(dict).Width(code);
    ASSERT_TRUE(EmbedFont({Font(dict), {code}}));
    const Font font(dict);
    EXPECT_TRUE(font.CanEncode(text[0]) && font.model().EmbeddedGlyph(code));
    // One code alone was asked for, so this letter must not count as encodable.
    EXPECT_FALSE(font.CanEncode(U'Ä'));
    EXPECT_EQ(font.ToUnicode(code), text);
    EXPECT_EQ(font.Width(code), width);
  }
}

}  // namespace
}  // namespace corvex
