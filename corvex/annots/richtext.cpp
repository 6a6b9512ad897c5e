/*
 * Turns XHTML with inline CSS into a StyledText. ParseRichText parses the markup and hands the
 * root to RichTextReader, which walks the tree depth first and adds a span for each piece of text
 * or line break. Each level works on its own copy of the TextStyle, changed first by the tag and
 * then by the CSS in its style attribute. All CSS strings are cut up by TakeItem, which consumes
 * its input from the front.
 */
#include "annots/richtext.h"

#include <charconv>
#include <utility>

#include "base/xml.h"

namespace corvex {
namespace {

constexpr double kMaxFontSize = 10000;

// Takes the text up to a separator off `text`, without the spaces and quotes around it.
std::string_view TakeItem(std::string_view& text, const char* separators) {
  constexpr std::string_view kPadding = " \t\r\n'\"";
  // A text of nothing but padding finds npos here, which the minimum turns into removing
  // everything.
  text.remove_prefix(std::min(text.find_first_not_of(kPadding), text.size()));
  const std::string_view item = text.substr(0, text.find_first_of(separators));
  // The separator goes too, so each call on a text that is not empty shortens it, and the loops
  // that run until it is empty come to an end.
  text.remove_prefix(std::min(item.size() + 1, text.size()));
  // For an item that is empty or all padding, npos + 1 wraps to 0 and gives an empty item.
  return item.substr(0, item.find_last_not_of(kPadding) + 1);
}

// A number without a unit, or with one other than pt or px, is refused; both units count alike,
// without conversion. Where no number can be read, `size` stays 0 and fails the range test.
std::optional<double> ParseSize(std::string_view text) {
  double size = 0;
  std::from_chars(text.begin(), text.end(), size);
  return size > 0 && size < kMaxFontSize && (text.ends_with("pt") || text.ends_with("px"))
             ? std::optional(size)
             : std::nullopt;
}

// At size 12, "super" gives 3.96 and "sub" gives -2.4. Lengths keep their sign, and what cannot be
// read leaves the text on the baseline.
double ParseRise(std::string_view text, double font_size) {
  if (text == "super" || text == "sub") return font_size * (text == "super" ? 0.33 : -0.2);
  const bool is_lowered = text.starts_with('-');
  // The sign is cut off first because from_chars accepts no plus, and ParseSize refuses negative
  // sizes.
  return ParseSize(text.substr(is_lowered || text.starts_with('+'))).value_or(0) * (is_lowered ? -1 : 1);
}

// Writers put the parts of the shorthand `font` in any order.
void ApplyFont(TextStyle& style, std::string_view value) {
  std::string family;
  while (!value.empty()) {
    const std::string_view word = TakeItem(value, " ");
    if (const auto size = ParseSize(word)) {
      style.size = *size;
    } else if (word == "bold" || word == "italic") {
      (word == "bold" ? style.bold : style.italic) = true;
    } else if (word != "normal") {
      // Any other word belongs to the family, whose name may have spaces: "bold 12pt Times New
      // Roman, serif" collects "Times New Roman, serif ", of which the part before the comma is
      // kept.
      family += Concat(word, ' ');
    }
  }
  std::string_view families = family;
  if (const std::string_view first = TakeItem(families, ","); !first.empty()) style.font_name = first;
}

class RichTextReader {
 public:
  explicit RichTextReader(const Annot& annot) : m_annot(annot) {}

  // `style` is taken by value, so what an element changes reaches its descendants but not its
  // siblings.
  void Read(const XmlNode& node, TextStyle style) {
    if (node.IsText()) return AddText(node.text, style);
    const std::string_view tag = node.LocalName();
    style.bold |= tag == "b" || tag == "strong";
    style.italic |= tag == "i" || tag == "em";
    style.underline |= tag == "u";
    // After the tag's own effect, so that CSS wins: a b element with "font-weight: normal" is not
    // bold.
    style.Apply(node.Get("style").value_or(""));
    // The first p only sets the flag, and each later one begins with a break, so two paragraphs
    // "a" and "b" read "a\nb" without an empty line in front.
    if (tag == "br" || (tag == "p" && std::exchange(m_hasParagraph, true))) Add("\n", style);
    for (const XmlNode& child : node.children) Read(child, style);
  }

  StyledText text;
  std::optional<TextAlign> align;

 private:
  void AddText(const std::string& characters, const TextStyle& style) {
    // White space with a line break in it is taken for the layout of the markup. A lone space
    // between two elements is kept, for it separates words.
    const bool is_indentation =
        characters.find_first_not_of(" \t\n") == characters.npos && characters.find('\n') != characters.npos;
    if (is_indentation) return;
    // Set by the first real text only. If it is still empty after reading, there was no text, and
    // ParseRichText returns nothing.
    if (!align) align = style.align;
    Add(characters, style);
  }

  void Add(const std::string& characters, const TextStyle& style) {
    text.Add({.text = characters, .font = style.FontFor(m_annot), .size = style.size, .rise = style.rise},
             {style.color, style.underline, style.line_through, style.align});
  }

  const Annot& m_annot;
  bool m_hasParagraph = false;
};

}  // namespace

std::optional<Color> ParseCssColor(std::string_view text) {
  const bool is_hex = text.starts_with('#') && (text.size() == 4 || text.size() == 7);
  if (!is_hex && !text.starts_with("rgb(")) return std::nullopt;
  // 4 / 3 = 1 digit per component for #rgb, and 7 / 3 = 2 for #rrggbb.
  const size_t digits = text.size() / 3;
  text.remove_prefix(is_hex ? 1 : 4);
  Color color;
  for (size_t i = 0; i < 3; ++i) {
    const std::string_view part = is_hex ? text.substr(i * digits, digits) : TakeItem(text, ",)");
    int value = 0;
    const char* end = std::from_chars(part.begin(), part.end(), value, is_hex ? 16 : 10).ptr;
    if (is_hex && end != part.end()) return std::nullopt;
    // One digit is a share of 15 and two are a share of 255, so #f80 and #ff8800 both give 1,
    // 0.533, 0.
    color.components.push_back(value / (is_hex && digits == 1 ? 15.0 : 255.0));
  }
  return DeviceColor(color, 3);
}

// Declarations take effect in their order, so a later one overrides an earlier one. A size or
// colour that cannot be read keeps the value it had.
void TextStyle::Apply(std::string_view css) {
  constexpr std::string_view kAlignments[] = {"left", "center", "right", "justify"};
  while (!css.empty()) {
    std::string_view declaration = TakeItem(css, ";");
    const std::string_view name = TakeItem(declaration, ":");
    // No separator is given, so this takes all that is left, colons included, and only trims it.
    std::string_view value = TakeItem(declaration, "");
    if (name == "font") ApplyFont(*this, value);
    if (name == "font-family") font_name = TakeItem(value, ",");
    if (name == "font-size") size = ParseSize(value).value_or(size);
    // The comparison is one of text, which puts three-digit weights in their numeric order: 700 is
    // bold, 400 is not.
    if (name == "font-weight") bold = value.starts_with("bold") || (value >= "600" && value <= "900");
    if (name == "font-style") italic = value != "normal";
    if (name == "color") color = ParseCssColor(value).value_or(color);
    // "super" and "sub" are shares of the size in force at this point: after "font-size: 20pt",
    // "super" gives 6.6.
    if (name == "vertical-align") rise = ParseRise(value, size);
    if (name == "text-decoration") {
      underline = value.find("underline") != value.npos || value.find("word") != value.npos;
      line_through = value.find("line-through") != value.npos;
    }
    // The position in kAlignments is cast to TextAlign, so the two must keep the same order.
    if (const auto found = std::ranges::find(kAlignments, value);
        name == "text-align" && found != std::end(kAlignments))
      align = static_cast<TextAlign>(found - kAlignments);
  }
}

Font TextStyle::FontFor(const Annot& annot) const {
  const Font plain = FindFont(annot, font_name);
  // Only the family name of the font found is carried over here; the bold or italic face is looked
  // up by that name.
  return bold || italic ? Font::Named(annot.document(), plain.FamilyName(), bold, italic) : plain;
}

// On entry `style` holds the defaults that the root element inherits. Only its alignment is ever
// changed, and only on success.
std::optional<StyledText> ParseRichText(const Annot& annot, std::string_view xhtml, TextStyle& style) {
  if (xhtml.empty()) return std::nullopt;
  XmlNode body;
  try {
    body = XmlNode::Parse(xhtml);
  } catch (const Error&) {
    return std::nullopt;
  }
  RichTextReader reader(annot);
  reader.Read(body, style);
  if (!reader.align) return std::nullopt;
  style.align = *reader.align;
  // A member of a local object is not moved by a plain return, so without std::move all the spans
  // would be copied.
  return std::move(reader.text);
}

}  // namespace corvex
