/*
 * Reads the small languages found in SVG attributes: numbers, lengths, transforms, path data,
 * colours, view fitting and data addresses. Most of it rests on a few helpers that take a token
 * from the front of a string view and shorten the view, so callers simply go on with the rest. Bad
 * input does not throw in the parsers here: optional results come back empty, while lists,
 * transforms and paths keep what was read before the fault. Views returned by Split point into the
 * caller's text.
 */
#include "convert/import/svg/values.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>

#include "base/base64.h"

namespace corvex::svg {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr double kMaxMagnitude = 1e15;

// CSS Color, "Named Colors"; each "gray" may be spelled "grey".
constexpr std::string_view kNamedColors =
    " aliceblue#f0f8ff antiquewhite#faebd7 aqua#00ffff aquamarine#7fffd4 azure#f0ffff beige#f5f5dc"
    " bisque#ffe4c4 black#000000 blanchedalmond#ffebcd blue#0000ff blueviolet#8a2be2 brown#a52a2a"
    " burlywood#deb887 cadetblue#5f9ea0 chartreuse#7fff00 chocolate#d2691e coral#ff7f50"
    " cornflowerblue#6495ed cornsilk#fff8dc crimson#dc143c cyan#00ffff darkblue#00008b darkcyan#008b8b"
    " darkgoldenrod#b8860b darkgray#a9a9a9 darkgreen#006400 darkkhaki#bdb76b darkmagenta#8b008b"
    " darkolivegreen#556b2f darkorange#ff8c00 darkorchid#9932cc darkred#8b0000 darksalmon#e9967a"
    " darkseagreen#8fbc8f darkslateblue#483d8b darkslategray#2f4f4f darkturquoise#00ced1 darkviolet#9400d3"
    " deeppink#ff1493 deepskyblue#00bfff dimgray#696969 dodgerblue#1e90ff firebrick#b22222"
    " floralwhite#fffaf0 forestgreen#228b22 fuchsia#ff00ff gainsboro#dcdcdc ghostwhite#f8f8ff gold#ffd700"
    " goldenrod#daa520 gray#808080 green#008000 greenyellow#adff2f honeydew#f0fff0 hotpink#ff69b4"
    " indianred#cd5c5c indigo#4b0082 ivory#fffff0 khaki#f0e68c lavender#e6e6fa lavenderblush#fff0f5"
    " lawngreen#7cfc00 lemonchiffon#fffacd lightblue#add8e6 lightcoral#f08080 lightcyan#e0ffff"
    " lightgoldenrodyellow#fafad2 lightgray#d3d3d3 lightgreen#90ee90 lightpink#ffb6c1 lightsalmon#ffa07a"
    " lightseagreen#20b2aa lightskyblue#87cefa lightslategray#778899 lightsteelblue#b0c4de"
    " lightyellow#ffffe0 lime#00ff00 limegreen#32cd32 linen#faf0e6 magenta#ff00ff maroon#800000"
    " mediumaquamarine#66cdaa mediumblue#0000cd mediumorchid#ba55d3 mediumpurple#9370db"
    " mediumseagreen#3cb371 mediumslateblue#7b68ee mediumspringgreen#00fa9a mediumturquoise#48d1cc"
    " mediumvioletred#c71585 midnightblue#191970 mintcream#f5fffa mistyrose#ffe4e1 moccasin#ffe4b5"
    " navajowhite#ffdead navy#000080 oldlace#fdf5e6 olive#808000 olivedrab#6b8e23 orange#ffa500"
    " orangered#ff4500 orchid#da70d6 palegoldenrod#eee8aa palegreen#98fb98 paleturquoise#afeeee"
    " palevioletred#db7093 papayawhip#ffefd5 peachpuff#ffdab9 peru#cd853f pink#ffc0cb plum#dda0dd"
    " powderblue#b0e0e6 purple#800080 rebeccapurple#663399 red#ff0000 rosybrown#bc8f8f royalblue#4169e1"
    " saddlebrown#8b4513 salmon#fa8072 sandybrown#f4a460 seagreen#2e8b57 seashell#fff5ee sienna#a0522d"
    " silver#c0c0c0 skyblue#87ceeb slateblue#6a5acd slategray#708090 snow#fffafa springgreen#00ff7f"
    " steelblue#4682b4 tan#d2b48c teal#008080 thistle#d8bfd8 tomato#ff6347 turquoise#40e0d0 violet#ee82ee"
    " wheat#f5deb3 white#ffffff whitesmoke#f5f5f5 yellow#ffff00 yellowgreen#9acd32 transparent#00000000 ";

void SkipSeparators(std::string_view& text) {
  // Text made up of separators alone becomes empty. A run of commas counts as one gap.
  text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n,"), text.size()));
}

// Takes the longest number and leaves what follows: "10-5" yields 10 and then -5, and "2em" yields
// 2 and leaves "em". On failure just the separators are gone.
std::optional<double> TakeNumber(std::string_view& text) {
  SkipSeparators(text);
  double number = 0;
  // from_chars does not accept a leading plus sign, so it is stepped over.
  const auto [end, error] = std::from_chars(text.begin() + text.starts_with('+'), text.end(), number);
  // Written as a negated comparison so that NaN, which from_chars can read, is refused along with
  // infinity.
  if (error != std::errc() || !(std::abs(number) < kMaxMagnitude)) return std::nullopt;
  text.remove_prefix(end - text.begin());
  return number;
}

// An arc's flag needs nothing between it and the next number.
std::optional<double> TakeFlag(std::string_view& text) {
  SkipSeparators(text);
  if (!text.starts_with('0') && !text.starts_with('1')) return std::nullopt;
  // Takes a single digit, so "0110" in an arc reads as the flags 0 and 1 and the number 10.
  return std::exchange(text, text.substr(1))[0] - '0';
}

unsigned HexValue(std::string_view digits) {
  // Stays 0 if there are no hex digits to read.
  unsigned value = 0;
  std::from_chars(digits.begin(), digits.end(), value, 16);
  return value;
}

Matrix TransformOf(std::string_view name, std::vector<double> n) {
  // Must come before the resize, which would otherwise set the second factor to 0 and flatten the
  // drawing.
  if (name == "scale" && n.size() == 1) n.push_back(n[0]);
  if (n.empty()) return {};
  // Absent operands become 0: translate(5) moves along x alone, and rotate(90) turns about the
  // origin.
  n.resize(6);
  if (name == "matrix") return {n[0], n[1], n[2], n[3], n[4], n[5]};
  if (name == "translate") return Matrix::Translation(n[0], n[1]);
  if (name == "scale") return Matrix::Scaling(n[0], n[1]);
  if (name == "skewX") return {1, 0, std::tan(n[0] * kDegree), 1};
  if (name == "skewY") return {1, std::tan(n[0] * kDegree), 0, 1};
  if (name != "rotate") return {};
  // The leftmost matrix acts first: the centre is moved to the origin, the turn is made there, and
  // the centre is moved back.
  return Matrix::Translation(-n[1], -n[2]) * Matrix::Rotation(n[0] * kDegree) *
         Matrix::Translation(n[1], n[2]);
}

// Consumes the text command by command. Between commands it keeps the current point, the start of
// the subpath, the last control point and the last kind, on which relative, closing and smooth
// commands depend.
class PathReader {
 public:
  explicit PathReader(std::string_view text) : m_text(text) {}

  Path Read() {
    for (char command = 0; SkipSeparators(m_text), !m_text.empty();) {
      // Without a letter the previous command stays in force and takes the next numbers.
      if (std::isalpha(static_cast<uint8_t>(m_text[0]))) command = std::exchange(m_text, m_text.substr(1))[0];
      const char kind = static_cast<char>(std::tolower(command));
      // A path must begin with a move. At any fault reading stops, and the segments completed so
      // far are kept.
      if ((m_path.empty() && kind != 'm') || !TakeOperands(kind)) break;
      // Lower case means relative to the current point, upper case to the origin.
      Add(kind, command == kind ? m_current : Point{});
      // Further numbers repeat the command, but a move goes on as a line.
      if (kind == 'm') command += 'l' - 'm';
      // Closing takes no operands, so repeating it on a stray number would loop forever. A command
      // of 0 is no known kind and ends the reading instead.
      if (kind == 'z') command = 0;
    }
    return m_path;
  }

 private:
  bool TakeOperands(char kind) {
    // The two strings run in parallel: "z" takes 0 operands, "h" takes 1, "c" takes 6 and "a"
    // takes 7.
    constexpr std::string_view kKinds = "zhvmltqsca", kCounts = "0112224467";
    const size_t which = kKinds.find(kind);
    if (which == kKinds.npos) return false;
    for (int index = 0; index < kCounts[which] - '0'; ++index) {
      const bool is_flag = kind == 'a' && (index == 3 || index == 4);
      const std::optional<double> number = is_flag ? TakeFlag(m_text) : TakeNumber(m_text);
      if (!number) return false;
      m_operands[index] = *number;
    }
    return true;
  }

  void Add(char kind, Point origin) {
    const auto& n = m_operands;
    const auto point = [&](size_t first) { return origin + Point{n[first], n[first + 1]}; };
    const auto mirrored = [&](std::string_view after) {
      // Reflects the last control point about the current point: (8, 6) about (10, 10) gives (12,
      // 14). After a command of another family there is nothing to reflect, and the current point
      // serves.
      return after.find(m_last) == after.npos ? m_current : m_current * 2 - m_control;
    };
    const auto quadratic = [&](Point control, Point end) {
      m_control = control;
      // Raises the quadratic curve to the cubic with the same shape. On one axis, from 0 over 3 to
      // 6, the control points are 2 and 4.
      m_path.CurveTo((m_current + control * 2) * (1 / 3.0), (end + control * 2) * (1 / 3.0), end);
    };
    // A drawing command right after a close begins a new subpath at the old start, which needs a
    // move of its own.
    if (m_last == 'z' && kind != 'm') m_path.MoveTo(m_start);
    switch (kind) {
      case 'm': m_path.MoveTo(m_start = point(0)); break;
      case 'l': m_path.LineTo(point(0)); break;
      case 'h': m_path.LineTo({origin.x + n[0], m_current.y}); break;
      case 'v': m_path.LineTo({m_current.x, origin.y + n[0]}); break;
      case 'c': m_path.CurveTo(point(0), m_control = point(2), point(4)); break;
      case 's': {
        // Taken before the call, since the order in which arguments are evaluated is not fixed and
        // the next one overwrites m_control.
        const Point first = mirrored("cs");
        m_path.CurveTo(first, m_control = point(0), point(2));
        break;
      }
      case 'q': quadratic(point(0), point(2)); break;
      case 't': quadratic(mirrored("qt"), point(0)); break;
      case 'a': m_path.ArcTo({std::abs(n[0]), std::abs(n[1])}, n[2] * kDegree, n[3], n[4], point(5)); break;
      default: m_path.Close();
    }
    // Closing returns to the start of the subpath; otherwise the last point added is where the pen
    // stands.
    m_current = kind == 'z' ? m_start : m_path.points.back();
    m_last = kind;
  }

  std::string_view m_text;
  Path m_path;
  std::array<double, 7> m_operands{};
  Point m_start, m_current, m_control;
  char m_last = 0;
};

std::optional<Rgba> HexColor(std::string_view digits) {
  if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
    return std::nullopt;
  const size_t width = digits.size() > 4 ? 2 : 1;
  const auto part = [&](size_t i) {
    // One digit is divided by 15, which equals doubling it: "8" gives 8/15, the same as 0x88/255.
    return HexValue(digits.substr(i * width, width)) / (width == 2 ? 255.0 : 15.0);
  };
  return Rgba{{{part(0), part(1), part(2)}}, digits.size() / width == 4 ? part(3) : 1};
}

// rgb(), hsl() and their forms with alpha.
std::optional<Rgba> FunctionColor(std::string_view text) {
  // "rgba(255, 0, 0, 0.5)" splits into the name and four values, so the components start at index
  // 1 and alpha is at 4.
  const std::vector<std::string_view> parts = Split(text, "(), /");
  if (parts.size() < 4) return std::nullopt;
  const auto share = [&](size_t index, double whole) {
    // Dividing by the whole makes both notations agree: of 255, "50%" is 127.5 and thus 0.5.
    // Unreadable components count as 0.
    return std::clamp(ParseLength(parts[index], whole).value_or(0) / whole, 0.0, 1.0);
  };
  const auto of_hue = [&](double shift) {
    // The hue in twelfths of the circle, offset for the channel. The added 12 keeps a negative hue
    // in range: -30 degrees gives 11 for a shift of 0.
    const double sector = std::fmod(shift + 12 + std::fmod(ParseLength(parts[1]).value_or(0), 360) / 30, 12);
    const double light = share(3, 100), reach = share(2, 100) * std::min(light, 1 - light);
    // For hsl(120, 100%, 50%) light and reach are 0.5. Red is at sector 4 and blue at 8, which
    // both clamp to 1 and give 0; green is at 0, which clamps to -1 and gives 1.
    return light - reach * std::clamp(std::min(sector - 3, 9 - sector), -1.0, 1.0);
  };
  return Rgba{text.starts_with("hsl") ? Color{{of_hue(0), of_hue(8), of_hue(4)}}
                                      : Color{{share(1, 255), share(2, 255), share(3, 255)}},
              parts.size() > 4 ? share(4, 1) : 1};
}

}  // namespace

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> items;
  // After the last item end is npos, so start wraps round to 0 and the condition ends the loop.
  for (size_t start = 0, end = 0; end != text.npos; start = end + 1) {
    end = text.find_first_of(separators, start);
    // Items are trimmed and empty ones dropped, so a position in the result need not match the
    // count of separators.
    if (const std::string_view item = Trimmed(text.substr(start, end - start)); !item.empty())
      items.push_back(item);
  }
  return items;
}

std::vector<double> ParseNumbers(std::string_view text) {
  std::vector<double> numbers;
  // Letters behind a number are skipped, so "10px 20px" gives 10 and 20. Anything else unreadable
  // ends the list.
  while (const std::optional<double> number = TakeNumber(text)) {
    numbers.push_back(*number);
    while (!text.empty() && std::isalpha(static_cast<uint8_t>(text[0]))) text.remove_prefix(1);
  }
  return numbers;
}

std::optional<double> ParseLength(std::string_view text, double whole, double font_size) {
  const std::optional<double> number = TakeNumber(text);
  if (!number) return std::nullopt;
  // Factors to pixels: "12pt" gives 16. A number with "px", an unknown unit or none is returned as
  // it is.
  const std::pair<std::string_view, double> units[] = {
      {"%", whole / 100}, {"em", font_size}, {"ex", font_size / 2}, {"rem", 16},      {"pt", 96 / 72.0},
      {"pc", 16},         {"in", 96},        {"cm", 96 / 2.54},     {"mm", 96 / 25.4}};
  for (const auto& [unit, pixels] : units) {
    if (text.starts_with(unit)) return *number * pixels;
  }
  return number;
}

Matrix ParseTransform(std::string_view text) {
  Matrix matrix;
  for (std::string_view step : Split(text, ")")) {
    SkipSeparators(step);
    const size_t open = step.find('(');
    if (open == step.npos) break;
    // The new step goes on the left, so the one written last acts on points first:
    // "translate(10,0) scale(2)" takes x = 1 to 12.
    matrix = TransformOf(Trimmed(step.substr(0, open)), ParseNumbers(step.substr(open + 1))) * matrix;
  }
  return matrix;
}

Path ParsePathData(std::string_view text) {
  return PathReader(text).Read();
}

std::optional<Rgba> ParseColor(std::string_view given) {
  std::string text = ToLower(Trimmed(given));
  if (text.starts_with("rgb") || text.starts_with("hsl")) return FunctionColor(text);
  // Drops whatever follows the first word, such as a second colour specification.
  text.resize(std::min(text.find(' '), text.size()));
  if (text.starts_with('#')) return HexColor(text.substr(1));
  if (text.ends_with("grey")) text[text.size() - 2] = 'a';
  // The space and the "#" around the name force a whole match, so that "red" is not found within
  // "darkred".
  const size_t found = text.empty() ? text.npos : kNamedColors.find(' ' + text + '#');
  if (found == text.npos) return std::nullopt;
  // Skips the space, the name and the "#".
  const std::string_view digits = kNamedColors.substr(found + text.size() + 2);
  return HexColor(digits.substr(0, digits.find(' ')));
}

// The view must have a width and a height, as both are divisors. A view of 100 by 50 in a port of
// 200 by 200 gets the scale 2 and is 100 high, and the default of 0.5 puts half of the spare 100
// above it. With "slice" the scale is 4 and the width overflows by 100 on either side.
Matrix FitView(const Rect& view, const Rect& port, std::string_view aspect) {
  const auto says = [&](std::string_view word) { return aspect.find(word) != aspect.npos; };
  if (says("none")) return Matrix::Mapping(view, port);
  const double across = port.Width() / view.Width(), down = port.Height() / view.Height();
  const double scale = says("slice") ? std::max(across, down) : std::min(across, down);
  const double x = says("xMin") ? 0 : says("xMax") ? 1 : 0.5, y = says("YMin") ? 0 : says("YMax") ? 1 : 0.5;
  return {scale,
          0,
          0,
          scale,
          port.x1 - view.x1 * scale + x * (port.Width() - view.Width() * scale),
          port.y1 - view.y1 * scale + y * (port.Height() - view.Height() * scale)};
}

std::optional<Bytes> DataOfAddress(std::string_view address) {
  const size_t comma = address.find(',');
  if (!Trimmed(address).starts_with("data:") || comma == address.npos) return std::nullopt;
  Bytes data;
  // An escape such as "%20" takes three characters and gives one byte. One cut off at the end is
  // read from the digits that are left.
  for (size_t at = comma + 1; at < address.size(); at += address[at] == '%' ? 3 : 1)
    data += address[at] == '%' ? static_cast<char>(HexValue(address.substr(at + 1, 2))) : address[at];
  // Escapes are resolved before base64, whose own "+", "/" and "=" may have been escaped.
  return address.substr(0, comma).ends_with("base64") ? DecodeBase64(data) : data;
}

}  // namespace corvex::svg
