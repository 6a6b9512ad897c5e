/*
 * Lays out a paragraph once, when its box is made, and then gives out its lines page by page. The
 * constructor stores the lines and adds up their heights in m_tops, so the height of any stretch
 * of lines is the difference of two entries. Place chooses where to break, draws the lines up to
 * there and moves m_next on. Heights are measured from m_next, so they have to be taken before it
 * moves.
 */
#include "layout/paragraph.h"
#include "layout/typesetter.h"

namespace corvex::flow {
namespace {

// As a multiple of the font size.
constexpr double kLineSpacing = 1.2;
// Most of the space between lines lies above the letters, as the ascent of a standard font leaves out
// accents.
constexpr double kGapAbove = 0.75;
// Between a border and the text.
constexpr double kBorderPadding = 3;
// No fewer lines are left at the foot of a page or carried over to the next.
constexpr size_t kLinesTogether = 2;

// How far a line reaches above and below its baseline, with its share of the space between lines.
struct Reach {
  explicit Reach(const TextLine& line) {
    // The descent is negative. With size 10, ascent 7 and descent -2 the gap is 3, so the line
    // reaches 9.25 above and 2.75 below. A font taller than the spacing keeps its full height.
    const double gap = std::max(0.0, kLineSpacing * line.size - (line.ascent - line.descent));
    above = line.ascent + gap * kGapAbove;
    below = gap * (1 - kGapAbove) - line.descent;
  }

  double above, below;
};

// `styles` are those of the spans that the line was made from.
void DrawLine(ContentWriter& sheet, const TextLine& line, std::span<const TextStyle> styles, double left,
              double baseline) {
  if (line.runs.empty()) return;
  const Reach reach(line);
  // Backgrounds get a loop of their own because PDF allows no paths inside a text object, and so
  // that none covers the letters of a neighbouring run.
  for (const GlyphRun& run : line.runs) {
    const double x = left + run.origin.x;
    FillArea(sheet, {x, baseline - reach.below, x + run.width, baseline + reach.above},
             styles[run.span].background);
  }
  sheet.BeginText();
  for (const GlyphRun& run : line.runs)
    sheet.SetFillColor(styles[run.span].color)
        .ShowRun(run, Matrix::Translation(left, baseline - line.origin.y));
  sheet.EndText();
}

void DrawLabel(ContentWriter& sheet, const Label& label, double baseline) {
  // There is only one style, so the runs of a label must all have span 0.
  DrawLine(sheet, label.line, {&label.style, 1}, label.left, baseline);
}

class LabelBox final : public Box {
 public:
  explicit LabelBox(Label label) : m_label(std::move(label)), m_reach(m_label.line) {}

  bool IsDone() const override { return m_isDone; }
  double Height() const override { return m_reach.above + m_reach.below; }
  double Lead() const override { return Height(); }

  // The room is ignored, as a label cannot be split. Lead asks for the whole height, so a Stack
  // moves it to the next page if anything stands above it.
  double Place(ContentWriter& sheet, double top, double) override {
    DrawLabel(sheet, m_label, top - m_reach.above);
    m_isDone = true;
    return Height();
  }

 private:
  Label m_label;
  Reach m_reach;
  bool m_isDone = false;
};

class ParagraphBox final : public Box {
 public:
  ParagraphBox(Typesetter& typesetter, const Paragraph& paragraph, const Column& column,
               std::optional<Label> label)
      : m_paragraph(paragraph),
        m_label(std::move(label)),
        m_inset(paragraph.border.thickness > 0 ? paragraph.border.thickness + kBorderPadding : 0),
        m_frame(paragraph.right_to_left ? column.Narrowed(paragraph.end_indent, paragraph.start_indent)
                                        : column.Narrowed(paragraph.start_indent, paragraph.end_indent)),
        m_text(m_frame.Narrowed(m_inset, m_inset)) {
    // ReadRuns fills m_styles, and ReachOf needs the finished lines. m_tops ends up one entry
    // longer than m_lines: heights of 12 and 14 give 0, 12 and 26.
    m_lines = LayOutText(ReadRuns(typesetter), Options()).lines;
    for (size_t i = 0; i < m_lines.size(); ++i)
      m_tops.push_back(m_tops.back() + ReachOf(i).above + ReachOf(i).below);
  }

  bool IsDone() const override { return m_next == m_lines.size(); }
  double Height() const override {
    return SpaceBefore() + HeightUpTo(m_lines.size()) + m_paragraph.space_after;
  }

  double Lead() const override {
    // Of four lines left, two can stay and two go on; three have to stay together.
    const bool can_break = m_lines.size() - m_next >= 2 * kLinesTogether;
    return SpaceBefore() + HeightUpTo(can_break ? m_next + kLinesTogether : m_lines.size());
  }

  double Place(ContentWriter& sheet, double top, double room) override {
    // The space before shrinks to let the first line fit: with room for 30, a line of 25 and a
    // space of 12, only 5 remain of it.
    const double before = std::clamp(room - HeightUpTo(m_next + 1), 0.0, SpaceBefore());
    const size_t end = BreakWithin(room - before);
    const double used = before + HeightUpTo(end);
    Draw(sheet, top - before, end);
    m_next = end;
    // The space after is cut off at the foot of the page rather than carried over.
    return IsDone() ? used + std::clamp(room - used, 0.0, m_paragraph.space_after) : used;
  }

 private:
  std::vector<TextSpan> ReadRuns(Typesetter& typesetter) {
    std::vector<TextSpan> spans;
    const auto add = [&](const Node& node, const std::string& text) {
      // Spans and styles are added in step, so a run's `span` is also the index of its style.
      spans.push_back(typesetter.SpanOf(text, m_styles.emplace_back(node.Style())));
    };
    for (const auto& run : m_paragraph.children()) add(*run, static_cast<const Run&>(*run).text);
    if (spans.empty()) add(m_paragraph, "");
    return spans;
  }

  LayoutOptions Options() const {
    const TextAlign natural = m_paragraph.right_to_left ? TextAlign::kRight : TextAlign::kLeft;
    return {
        .width = m_text.width(),
        .align = m_paragraph.justification.value_or(m_text.align.value_or(natural)),
        .indent = std::min(m_paragraph.text_indent, m_text.Narrowed(m_text.width(), 0).left - m_text.left),
        .right_to_left = m_paragraph.right_to_left,
        .tab_width =
            [this](double position, double space) {
              // The layout measures from the start indent, tab stops from before it: with an
              // indent of 18, 10 becomes 28.
              return m_paragraph.TabWidth(m_paragraph.start_indent + position, space);
            },
    };
  }

  // Text and label share the first baseline, so the larger reach counts on each side: 9 and 3 with
  // 12 and 2 make 12 and 3.
  Reach ReachOf(size_t index) const {
    Reach reach(m_lines[index]);
    if (index > 0 || !m_label) return reach;
    const Reach label(m_label->line);
    reach.above = std::max(reach.above, label.above);
    reach.below = std::max(reach.below, label.below);
    return reach;
  }

  double SpaceBefore() const { return m_next == 0 ? m_paragraph.space_before : 0; }
  // Of the lines from the next to before `end`, within their border.
  double HeightUpTo(size_t end) const { return m_tops[end] - m_tops[m_next] + 2 * m_inset; }

  // At least one line is taken, fitting or not, so that each page makes progress. If nine of ten
  // lines fit, only eight are taken, to leave two for the next page. A break after one or two
  // lines stays as it is, since holding lines back there could leave none to place.
  size_t BreakWithin(double room) const {
    size_t end = m_next + 1;
    while (end < m_lines.size() && Fits(HeightUpTo(end + 1), room)) ++end;
    if (end == m_lines.size() || end <= m_next + kLinesTogether) return end;
    return std::min(end, m_lines.size() - kLinesTogether);
  }

  void Draw(ContentWriter& sheet, double top, size_t end) const {
    for (size_t i = m_next; i < end; ++i) {
      const double baseline = top - m_inset - (m_tops[i] - m_tops[m_next]) - ReachOf(i).above;
      if (i == 0 && m_label) DrawLabel(sheet, *m_label, baseline);
      DrawLine(sheet, m_lines[i], m_styles, m_text.left, baseline);
    }
    Rect frame{m_frame.left, top - HeightUpTo(end), m_frame.right, top};
    // A hanging first line starts outside m_frame, so the border is widened on the side where
    // lines start.
    const double hang = std::max(0.0, -m_paragraph.text_indent), half = m_paragraph.border.thickness / 2;
    m_paragraph.right_to_left ? frame.x2 += hang : frame.x1 -= hang;
    // The stroke is centred on its path, so moving it in by half its thickness keeps it inside the
    // frame.
    DrawBorder(sheet, frame.Inflated(-half, -half), m_paragraph.border);
  }

  // Read again on each page, so the paragraph has to outlive the box.
  const Paragraph& m_paragraph;
  std::optional<Label> m_label;
  double m_inset;
  // The constructor derives m_text from m_inset and m_frame, so it must be declared after both.
  Column m_frame, m_text;
  std::vector<TextStyle> m_styles;
  std::vector<TextLine> m_lines;
  // How far below the first each line begins, and where the last ends.
  std::vector<double> m_tops{0};
  size_t m_next = 0;
};

}  // namespace

std::unique_ptr<Box> SetParagraph(Typesetter& typesetter, const Paragraph& paragraph, const Column& column,
                                  std::optional<Label> label) {
  return std::make_unique<ParagraphBox>(typesetter, paragraph, column, std::move(label));
}

std::unique_ptr<Box> SetAlone(Label label) {
  return std::make_unique<LabelBox>(std::move(label));
}

}  // namespace corvex::flow
