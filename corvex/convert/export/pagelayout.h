// What a page consists of for those who read or edit it: paragraphs, tables and figures. Boxes are on the
// page as it is shown, from its upper left corner.
#pragma once

#include "convert/export/navigation.h"
#include "convert/export/scene.h"
#include "convert/tables.h"

namespace corvex {

// Characters of the page's text that look alike.
struct TextPiece {
  enum class Rise { kNone, kSuperscript, kSubscript };

  Span chars;
  const ExtractedStyle* style;
  Rise rise;
  const PageLink* link;
};

struct TextParagraph {
  enum class Alignment { kLeft, kCenter, kRight, kJustified };

  std::vector<TextPiece> pieces;
  Rect box;
  int lines = 0;
  double size = 0;      // Of most of its text.
  double baseline = 0;  // Of the first line.
  double leading = 0;
  double indent = 0;  // Of the first line, from the others.
  double angle = 0;   // Clockwise, in degrees.
  // What to add to each character so that the lines are no longer in the fonts of FamilyOf; at most 0.
  double tracking = 0;
  Alignment alignment = Alignment::kLeft;
  int heading = 0;  // 1 to 3 for a heading.
  bool is_bulleted = false, right_to_left = false;
};

struct TextTable {
  struct Cell {
    FoundCell place;
    TextParagraph text;
    std::optional<Rgb> shading;
    double inset = 0;  // From the left edge, where no rule keeps the text off its neighbour's.
  };

  // The cell that covers each place, row by row.
  std::vector<std::vector<const Cell*>> Grid() const;

  Rect box;
  bool ruled;
  std::vector<double> xs, ys;  // The edges of the columns and rows.
  std::vector<Cell> cells;
};

using TextBlock = std::variant<TextParagraph, TextTable>;
const Rect& BoxOf(const TextBlock& block);

// An image, or graphics that lie close together.
struct Figure {
  Rect box;
  bool is_background = false;
  bool has_image = false;
  // More than rules and boxes.
  bool has_drawing = false;
  size_t marks = 0;
  const SceneMark* sole_mark = nullptr;
};

class PageLayout {
 public:
  using WordChoice = std::function<bool(const Rect& box)>;

  PageLayout(const Page& page, const PictureOptions& options, bool annotations);
  PageLayout(const PageLayout&) = delete;

  // In reading order, of the chosen words or of all.
  std::vector<TextBlock> Blocks(const WordChoice& choice = {}) const;
  // From the back to the front.
  const std::vector<Figure>& figures() const { return m_figures; }
  // Without the text that lies over it.
  Picture PictureOf(const Figure& figure) const;

  struct Overlay {
    std::string text;
    double share = 0;  // Of the box's area.
    bool is_invisible = false;
  };
  Overlay TextOver(const Rect& box) const;
  // Whether it is a picture of the text that lies unseen over it.
  bool IsScan(const Figure& figure) const { return figure.has_image && TextOver(figure.box).is_invisible; }

  // With spaces for line ends.
  std::string TextOf(Span chars) const;
  const PageText& text() const { return m_text; }
  const ShownPage& page() const { return m_page; }

 private:
  struct Line;

  void FindFigures();
  std::vector<Line> LinesOf(const std::vector<uint32_t>& words) const;
  bool StartsParagraph(const Line& upper, const Line& line, const Rect& column) const;
  TextParagraph ParagraphOf(std::span<const Line> lines) const;
  double TrackingFor(const Line& line) const;
  void AddPieces(const Line& line, const Line* next, std::vector<TextPiece>& pieces) const;
  TextTable TableOf(const FoundTable& found) const;

  PictureOptions m_options;
  ShownPage m_page;
  Scene m_scene;
  PageText m_text;
  std::vector<Rect> m_wordBoxes;
  double m_bodySize;
  std::vector<PageLink> m_links;
  std::vector<FoundTable> m_tables;
  std::vector<Figure> m_figures;
};

// A family that a reader is likely to have: the font's own, or a common one of its kind.
std::string_view FamilyOf(const ExtractedStyle& style);

}  // namespace corvex
