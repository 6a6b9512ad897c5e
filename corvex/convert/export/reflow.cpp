/*
 * Turns a page into an HTML section of flowing paragraphs, tables and pictures, and on request
 * into a whole file. Reflow::Section runs a SectionWriter, which takes the zones in turn, picks
 * the figures worth showing, has the layout build text blocks from the words that are left, and
 * weaves the two together. What a zone has covered is remembered, so a later zone does not repeat
 * it. Inside the writer boxes are on the page as shown; zones come in, and data-bbox goes out, in
 * default user space.
 */
#include "convert/export/reflow.h"

#include <cmath>
#include <set>

#include "base/xml.h"
#include "convert/export/markup.h"
#include "convert/export/pagelayout.h"
#include "convert/export/reflowannots.h"
#include "sdf/options.h"

namespace corvex {
namespace {

// In points. Anything smaller is an ornament.
constexpr double kMinFigureSide = 10;
// A drawing with less of its area under text is a diagram with labels, and not a frame around prose.
constexpr double kMaxLabelShare = 0.25;
// Lighter text stood on a ground that it has lost.
constexpr int kMaxBrightness = 3 * 200;

// A part of the page that is shown as a picture.
struct Illustration {
  Rect box;
  // Null where the text within is part of the picture.
  const Figure* figure;
};

// The attributes must begin with a space, and the content is taken as markup, so text has to be
// escaped before.
std::string Wrapped(std::string_view tag, std::string_view attributes, std::string_view content) {
  return Concat('<', tag, attributes, '>', content, "</", tag, '>');
}

// An escape has six hex digits, the most that CSS reads, so a following digit cannot become part
// of it: a quote gives \000022. The less-than sign is escaped as well because the string stands
// within a style element.
std::string CssString(std::string_view text) {
  std::string quoted = "\"";
  for (const char character : text) {
    const bool is_special = std::string_view("\"\\<\n\r").find(character) != std::string::npos;
    quoted +=
        is_special ? Concat('\\', HexColor({0, 0, static_cast<uint8_t>(character)})) : Concat(character);
  }
  return quoted + '"';
}

// Good for one Write, which moves the gathered HTML out.
class SectionWriter {
 public:
  explicit SectionWriter(const Reflow& reflow)
      : m_reflow(reflow), m_layout(reflow.page, reflow.pictures, false) {
    // Found in the layout's own text, so that their character ranges can be compared with those of
    // the pieces.
    if (reflow.include_markup) m_annots = ReflowAnnotsOf(reflow.page, m_layout.text());
  }

  std::string Write() {
    std::vector<ReflowZone> zones = m_reflow.zones;
    // A zone that lies off the page becomes empty here.
    for (ReflowZone& zone : zones)
      zone.box = m_layout.page().matrix.Apply(zone.box).Intersected(m_layout.page().box);
    // Ignored zones are entered before any content is added, so they also hold against zones that
    // precede them in the list.
    for (const ReflowZone& zone : zones) {
      if (zone.type == ReflowZone::Type::kIgnored) m_done.push_back(zone.box);
    }
    // True if all zones are ignored ones, and also if there are none. The whole page is then the
    // content, less what is ignored.
    if (m_done.size() == zones.size()) zones.push_back({m_layout.page().box, ReflowZone::Type::kContent});
    for (const ReflowZone& zone : zones) {
      if (zone.type == ReflowZone::Type::kContent) AddContent(zone.box);
      if (zone.type == ReflowZone::Type::kImage && m_reflow.include_images && !zone.box.IsEmpty())
        Add(Illustration{zone.box});
      // Marked only after its own content is added, as IsOpen would otherwise refuse everything in
      // it.
      m_done.push_back(zone.box);
    }
    // Annotations on text have become marks around it. Those without any, such as notes, follow at
    // the end, if they say something.
    for (const ReflowAnnot& annot : m_annots) {
      if (annot.chars.empty() && !annot.contents.empty())
        m_html += Wrapped("aside", Attributes("data-annot", annot.id), EscapeXml(annot.contents)) + '\n';
    }
    return std::move(m_html);
  }

 private:
  // The centre decides, so a word across an edge is not split or doubled. With a zone that ends at
  // 100, a word from 90 to 120 has its centre at 105 and is outside.
  bool IsOpen(const Rect& zone, const Rect& box) const {
    return zone.Contains(box.Center()) &&
           std::ranges::none_of(m_done, [&](const Rect& done) { return done.Contains(box.Center()); });
  }

  // Decides from the text over a figure whether it is shown alone, shown with that text drawn into
  // it, or left out. The order of the tests matters: keeping text on images, for example, wins
  // over hiding backgrounds.
  std::optional<Illustration> IllustrationOf(const Figure& figure) const {
    if (!(figure.has_image || figure.has_drawing) ||
        std::min(figure.box.Width(), figure.box.Height()) < kMinFigureSide)
      return std::nullopt;
    const PageLayout::Overlay overlay = m_layout.TextOver(figure.box);
    const Illustration bare{figure.box, &figure}, with_text{figure.box};
    if (overlay.text.empty()) return bare;
    // Invisible text is usual over a scanned page. The image shows the same words, so it is either
    // hidden or stands beside the flowing text.
    if (overlay.is_invisible)
      return m_reflow.hide_images_under_invisible_text ? std::nullopt : std::optional(bare);
    if (figure.has_image && m_reflow.keep_text_on_images) return with_text;
    // A background that is only drawn goes in any case, one with an image only on request.
    if (figure.is_background && (m_reflow.hide_background_images || !figure.has_image)) return std::nullopt;
    if (figure.has_image) return m_reflow.hide_images_under_text ? std::nullopt : std::optional(bare);
    // With a tenth of its area under text a drawing is shown with its labels; with four tenths it
    // is dropped and the text flows.
    return overlay.share < kMaxLabelShare ? std::optional(with_text) : std::nullopt;
  }

  void AddContent(const Rect& zone) {
    std::vector<Illustration> waiting;
    for (const Figure& figure : m_layout.figures()) {
      if (!m_reflow.include_images || !IsOpen(zone, figure.box)) continue;
      if (const auto illustration = IllustrationOf(figure)) waiting.push_back(*illustration);
    }
    std::ranges::stable_sort(waiting, {}, [](const Illustration& one) { return one.box.y1; });
    // Words within a picture that is drawn with its text are left out of the flow, or they would
    // appear twice. That is why the pictures are chosen before the blocks are built.
    const std::vector<TextBlock> blocks = m_layout.Blocks([&](const Rect& word) {
      return IsOpen(zone, word) && std::ranges::none_of(waiting, [&](const Illustration& one) {
               return !one.figure && one.box.Contains(word.Center());
             });
    });
    for (const TextBlock& block : blocks) {
      // A picture goes before the first text that lies below its top.
      const Rect& box = BoxOf(block);
      // Moves to the front the pictures that start no lower than the block and overlap it
      // sideways, both groups keeping their order. A picture at 310 to 550 does not go before a
      // block at 50 to 290, even if it is higher up, since it belongs to another column.
      const auto later = std::ranges::stable_partition(waiting, [&](const Illustration& one) {
        return one.box.y1 <= box.y1 && one.box.x1 < box.x2 && box.x1 < one.box.x2;
      });
      for (auto at = waiting.begin(); at != later.begin(); ++at) Add(*at);
      waiting.erase(waiting.begin(), later.begin());
      std::visit([&](const auto& either) { Add(either); }, block);
    }
    // Pictures below all text, or beside it in a column without any.
    for (const Illustration& illustration : waiting) Add(illustration);
    SetInList(false);
  }

  // Writes a tag only when the state changes, so bulleted paragraphs in a row share one list.
  // Whatever is not a list item has to call it with false first.
  void SetInList(bool in_list) {
    if (std::exchange(m_inList, in_list) != in_list) m_html += in_list ? "<ul>\n" : "</ul>\n";
  }

  std::string BoxAttribute(const Rect& shown) const {
    const Rect box = m_layout.page().matrix.Inverse().Apply(shown);
    return m_reflow.include_boxes ? Attributes("data-bbox", Concat(Rounded(box.x1), ' ', Rounded(box.y1), ' ',
                                                                   Rounded(box.x2), ' ', Rounded(box.y2)))
                                  : "";
  }

  void Add(const Illustration& illustration) {
    SetInList(false);
    const auto& [box, figure] = illustration;
    // Without a figure the region is drawn afresh, text included.
    const Picture picture =
        figure ? m_layout.PictureOf(*figure)
               : Picture::Of(m_layout.page().Draw(box, m_reflow.pictures), m_reflow.pictures);
    // Text that became part of the picture is kept as its alternative text. The aspect ratio keeps
    // the shape when the style sheet narrows the image. The height is not zero here: figures have
    // a least side, and empty image zones are skipped.
    m_html += Wrapped("figure", BoxAttribute(box),
                      Tag("img", "alt", figure ? "" : m_layout.TextOver(box).text, "style",
                          Concat("width:", Rounded(box.Width()),
                                 "pt;aspect-ratio:", Rounded(box.Width() / box.Height(), 3)),
                          "src", m_reflow.picture_address(picture))) +
              '\n';
  }

  void Add(const TextParagraph& paragraph) {
    SetInList(paragraph.is_bulleted);
    const std::string tag = paragraph.is_bulleted ? "li"
                            : paragraph.heading   ? Concat('h', paragraph.heading)
                                                  : "p";
    // The list draws its own bullet, so the first two characters are left out.
    m_html += Wrapped(tag, LookOf(paragraph) + BoxAttribute(paragraph.box),
                      ContentOf(paragraph, paragraph.is_bulleted ? 2 : 0)) +
              '\n';
  }

  void Add(const TextTable& table) {
    SetInList(false);
    // One row fewer than there are edges. A cell is written only in the row where it starts, so a
    // row that is wholly covered from above stays empty but is still written, as the row spans
    // count it.
    std::vector<std::string> rows(table.ys.size() - 1);
    for (const auto& [place, text, shading, inset] : table.cells) {
      rows[place.row] +=
          Wrapped("td",
                  (place.row_span > 1 ? Attributes("rowspan", place.row_span) : "") +
                      (place.column_span > 1 ? Attributes("colspan", place.column_span) : "") + LookOf(text),
                  ContentOf(text, 0));
    }
    m_html += Concat("<table", table.ruled ? " class=\"ruled\"" : "", BoxAttribute(table.box), ">\n");
    for (const std::string& row : rows) m_html += Wrapped("tr", "", row) + '\n';
    m_html += "</table>\n";
  }

  static std::string LookOf(const TextParagraph& paragraph) {
    if (paragraph.pieces.empty()) return {};
    constexpr const char* kAlignments[] = {"", " center", " right", ""};
    // The piece with the most characters sets the font class for the whole paragraph. A paragraph
    // without pieces has returned above, since there would be no largest.
    const ExtractedStyle& style = *std::ranges::max(paragraph.pieces, {}, [](const TextPiece& piece) {
                                     return piece.chars.count;
                                   }).style;
    return Attributes("class", Concat(style.monospaced ? "mono"
                                      : style.serif    ? "serif"
                                                       : "sans",
                                      kAlignments[static_cast<int>(paragraph.alignment)])) +
           (paragraph.right_to_left ? " dir=\"rtl\"" : "");
  }

  // Without its first `skipped` characters.
  std::string ContentOf(const TextParagraph& paragraph, uint32_t skipped) const {
    std::string html;
    for (const TextPiece& piece : paragraph.pieces) {
      // Counted from the start of the paragraph and not of the piece, so the skipped characters
      // may spread over several. In a paragraph that begins at 100, skipping two drops a first
      // piece of one character and starts the next at 102.
      const uint32_t start = std::max(piece.chars.first, paragraph.pieces.front().chars.first + skipped),
                     end = piece.chars.end();
      if (start >= end) continue;
      // Cuts the piece wherever an annotation begins or ends. A piece from 10 to 20 and an
      // annotation from 14 to 30 give cuts at 14 and 20, so runs of 10 to 14 and 14 to 20. The set
      // sorts them and drops duplicates; a cut at the start itself makes no run.
      std::set<uint32_t> cuts{end};
      for (const ReflowAnnot& annot : m_annots) {
        for (const Span chars : annot.chars)
          cuts.insert({std::clamp(chars.first, start, end), std::clamp(chars.end(), start, end)});
      }
      std::string content;
      for (uint32_t from = start; const uint32_t cut : cuts) {
        if (cut > from) content += Marked({from, cut - from});
        from = cut;
      }
      html += Styled(piece, std::move(content));
    }
    return html;
  }

  // Expects a run that no annotation begins or ends within, so its first character speaks for all.
  // Where annotations overlap, the marks nest, with later ones outside.
  std::string Marked(Span chars) const {
    std::string html =
        Wrapped("span", Attributes("data-start", chars.first), EscapeXml(m_layout.TextOf(chars)));
    for (const ReflowAnnot& annot : m_annots) {
      if (std::ranges::none_of(annot.chars,
                               [&](Span own) { return own.first <= chars.first && chars.first < own.end(); }))
        continue;
      html = Wrapped("mark",
                     Attributes("class", ToLower(annot.type), "data-annot", annot.id, "style",
                                "--color:" + annot.color) +
                         (annot.contents.empty() ? "" : Attributes("title", annot.contents)),
                     html);
    }
    return html;
  }

  std::string Styled(const TextPiece& piece, std::string html) const {
    const ExtractedStyle& style = *piece.style;
    if (piece.rise != TextPiece::Rise::kNone)
      html = Wrapped(piece.rise == TextPiece::Rise::kSuperscript ? "sup" : "sub", "", html);
    if (style.italic) html = Wrapped("i", "", html);
    if (style.bold) html = Wrapped("b", "", html);
    // Black is the default and is not written. A gray of 210 adds up to 630, over the limit of
    // 600, and is left out too, so the text stays legible on the white page.
    if (style.rgb != Rgb{} && style.rgb[0] + style.rgb[1] + style.rgb[2] < kMaxBrightness)
      html = Wrapped("span", Attributes("style", "color:#" + HexColor(style.rgb)), html);
    const std::string address = piece.link ? AddressOf(*piece.link, m_reflow.page_address) : "";
    return address.empty() ? html : Wrapped("a", Attributes("href", address), html);
  }

  const Reflow& m_reflow;
  PageLayout m_layout;
  std::vector<ReflowAnnot> m_annots;
  // What earlier zones have taken, and what is ignored.
  std::vector<Rect> m_done;
  std::string m_html;
  bool m_inList = false;
};

std::string Message(std::string_view text) {
  return text.empty() ? "" : Wrapped("p", " class=\"message\"", EscapeXml(text));
}

}  // namespace

// The font classes stand in :where, which gives them no weight, so that the rule for a chosen font
// family in Html overrides them.
const std::string_view kReflowStyles = R"(
body { max-width: 45em; margin: 1em auto; padding: 0 1em; line-height: 1.4; overflow-wrap: break-word }
:where(.serif) { font-family: serif } :where(.sans) { font-family: sans-serif } :where(.mono) { font-family: monospace }
.center, figure { text-align: center } .right { text-align: right }
figure { margin: 1em 0 } img { max-width: 100% }
table { border-collapse: collapse; margin: 1em 0 } td { padding: 0.2em 0.5em } .ruled td { border: 1px solid #888 }
mark { color: inherit; background: none; text-decoration-color: var(--color) }
.highlight { background: var(--color) } .underline, .squiggly { text-decoration-line: underline }
.squiggly { text-decoration-style: wavy } .strikeout { text-decoration-line: line-through }
aside { margin: 1em 0; padding: 0.5em; background: #FFF8C4; white-space: pre-wrap }
)";

// Takes a list of zones or an object with one under "zones"; blank input gives none, which stands
// for the whole page. The choices of a type must be in the order of the enum, as their index is
// cast to it.
std::vector<ReflowZone> ReflowZone::Parse(std::string_view json) {
  if (Trimmed(json).empty()) return {};
  const Options all = Options::ParseValue(json);
  std::vector<ReflowZone> zones;
  for (const Options& zone : (all.IsList() ? all : all["zones"]).Items()) {
    const std::vector<double> corners = zone["rect"] ? zone["rect"].Numbers()
                                                     : std::vector{zone["x1"].Number(), zone["y1"].Number(),
                                                                   zone["x2"].Number(), zone["y2"].Number()};
    // Normalizing lets the corners come in any order: 100, 200, 50, 20 becomes 50, 20, 100, 200.
    // Any other count of numbers gives an empty box and is refused below.
    const Rect box =
        corners.size() == 4 ? Rect{corners[0], corners[1], corners[2], corners[3]}.Normalized() : Rect{};
    Require(!box.IsEmpty(), "A zone needs a \"rect\" of four numbers that is not empty");
    zones.push_back({box, static_cast<Type>(zone["type"].Choice({"text", "image", "ignore"}))});
  }
  return zones;
}

Reflow::Reflow(const Page& reflowed, std::string_view json_zones)
    : document(reflowed.document().Share()), page(reflowed), zones(ReflowZone::Parse(json_zones)) {}

std::string Reflow::Section() const {
  std::string content;
  try {
    // Assigned only once the writer has finished, so a failure midway leaves no partial content
    // before the message.
    content = SectionWriter(*this).Write();
    if (content.empty()) content = Message(message_when_empty);
  } catch (const Error&) {
    // Without a message the error goes on to the caller.
    if (message_when_failed.empty()) throw;
    content = Message(message_when_failed);
  }
  return Wrapped("section", Attributes("id", Concat("page", page.Index())), '\n' + content) + '\n';
}

std::string Reflow::Html() const {
  // Among rules of equal weight the last one wins, so the custom styles come after the built-in
  // ones and the font family.
  std::string styles(kReflowStyles);
  if (!font_family.empty())
    styles += Concat("section * { font-family: ", CssString(font_family), ", sans-serif }\n");
  // Nothing in them may end the style element.
  for (const char character : custom_styles) styles += character == '<' ? "\\3C " : Concat(character);
  return HtmlFile(TitleOf(*document), styles, Section());
}

// Only the title is escaped here. Styles and body go in as they are, so the caller must have made
// them fit for their places.
std::string HtmlFile(std::string_view title, std::string_view styles, std::string_view body,
                     std::string_view viewport) {
  return Concat(
      "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n<meta charset=\"utf-8\"/>\n",
      Tag("meta", "name", "viewport", "content", viewport), '\n', Wrapped("title", "", EscapeXml(title)),
      '\n', Wrapped("style", "", styles), "\n</head>\n<body>\n", body, "</body>\n</html>\n");
}

}  // namespace corvex
