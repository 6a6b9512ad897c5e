/*
 * Turns plain text into PDF pages, one for each call of `Next`. The constructor decodes the whole
 * file, and `m_position` marks how far it has been read. `Next` takes lines from the queue
 * `m_lines` and refills it with one paragraph whenever it runs empty, so lines that don't fit on a
 * page wait there for the next call.
 */
#include <deque>

#include "content/contentwriter.h"
#include "convert/import/formats.h"
#include "graphics/textlayout.h"

namespace corvex {
namespace {

constexpr double kDefaultMargin = 54, kDefaultFontSize = 10, kDefaultLineSpacing = 1.2;
constexpr size_t kTabColumns = 8;
// A longer line is laid out in pieces, so that the work for one page stays bounded.
constexpr size_t kMaxParagraph = 20000;

class TextPages final : public PageSource {
 public:
  TextPages(ByteView file, const Options& options, Warnings& warnings)
      : m_text(DecodeUtf8(DecodeText(file))),
        m_warnings(warnings),
        m_paper(ChosenPaper(options, kDefaultMediaBox)),
        m_face(options["FontFace"].Text("Courier")),
        m_size(options["FontSize"].Number(kDefaultFontSize)),
        m_leading(m_size * options["LineSpacing"].Number(kDefaultLineSpacing)) {
    // A side's own option wins over `Margin`, and that over the default. Negative values become 0.
    const auto margin = [&](const char* key) {
      return std::max(0.0, options[key].Number(options["Margin"].Number(kDefaultMargin)));
    };
    m_area = {margin("MarginLeft"), margin("MarginBottom"), m_paper.x2 - margin("MarginRight"),
              m_paper.y2 - margin("MarginTop")};
    // A step of at least one point makes the loop in `Next` end.
    Require(m_size >= 1 && m_leading >= 1, "The font size and the line spacing must be at least one point");
    Require(m_area.Width() >= m_size && m_area.Height() >= m_size, "The margins leave no room for the text");
  }

  double Progress() const override {
    // Each waiting line holds back one character, so the text isn't done before its last line is
    // drawn: with all 10 characters read and 3 lines waiting, this gives 0.7. The `min` keeps the
    // unsigned difference from wrapping.
    const double done = m_position - std::min(m_position, m_lines.size());
    return m_text.empty() ? 1 : done / m_text.size();
  }

  Page Next(Document& target) override {
    if (!m_font.obj()) m_font = Font::Named(target, m_face);
    ContentWriter content(target);
    for (double top = m_area.y2; top - m_size >= m_area.y1 && Progress() < 1; top -= m_leading) {
      if (m_lines.empty()) LayOutParagraph();
      const TextLine& line = m_lines.front();
      // Cancels the line's height within its paragraph: with `top` 700, size 10 and origin -12,
      // the shift is 702 and the line lands at 690.
      content.DrawText(line, Matrix::Translation(m_area.x1, top - m_size - line.origin.y));
      m_lines.pop_front();
      if (m_lines.empty() && Skip('\f')) break;
    }
    const Page page = Page::Create(target, m_paper);
    content.PlaceOnPage(page.obj(), Placement::kReplace);
    return page;
  }

 private:
  bool Skip(char32_t character) {
    return m_position < m_text.size() && m_text[m_position] == character && ++m_position;
  }

  // Up to the end of the line, with tabs as spaces.
  std::u32string TakeParagraph() {
    std::u32string paragraph;
    // The form feed stays unread, since `Next` looks for it once the paragraph's lines are used
    // up.
    while (m_position < m_text.size() && m_text[m_position] != '\f' && paragraph.size() < kMaxParagraph) {
      const char32_t character = m_text[m_position++];
      if (character == '\r') Skip('\n');
      if (character == '\r' || character == '\n') break;
      if (character == '\t') {
        // Fills up to the next stop: after 3 characters a tab adds 5 spaces, after 8 it adds 8.
        paragraph.append(kTabColumns - paragraph.size() % kTabColumns, ' ');
      } else if (character >= ' ') {
        paragraph += character;
      } else {
        m_warnings.Add("Control characters were left out");
      }
    }
    return paragraph;
  }

  void LayOutParagraph() {
    const std::u32string paragraph = TakeParagraph();
    for (const char32_t character : paragraph) {
      if (character > '~' && !m_font.CanEncode(character) && !m_font.FallbackFor(character))
        m_warnings.Add("No installed font has the character ", EncodeUtf8({&character, 1}));
    }
    const TextLayout layout =
        LayOutText({{EncodeUtf8(paragraph), m_font, m_size}}, {.width = m_area.Width()});
    // Replaces the queue, so this may be called only when no line is waiting.
    m_lines.assign(layout.lines.begin(), layout.lines.end());
  }

  std::u32string m_text;
  size_t m_position = 0;
  Warnings& m_warnings;
  Rect m_paper, m_area;
  std::string m_face;
  double m_size, m_leading;
  Font m_font;
  // Laid out, but on no page yet.
  std::deque<TextLine> m_lines;
};

}  // namespace

PageSourcePtr OpenText(ByteView file, const Options& options, Warnings& warnings) {
  Require(IsPlainText(file), "The input is not plain text");
  return std::make_unique<TextPages>(file, options, warnings);
}

}  // namespace corvex
