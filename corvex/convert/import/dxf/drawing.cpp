/*
 * Splits the text of a DXF file into records and sorts them into header variables, entities and
 * named tables, which the drawing then looks up. The constructor drives it: RecordsOf cuts the
 * text, and the loop files each record by its type and the section it stands in. Types and values
 * are views into m_text, so they are valid only as long as the drawing is. PlainText works apart
 * from this, on one string at a time.
 */
#include "convert/import/dxf/drawing.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

#include "base/error.h"

namespace corvex::dxf {
namespace {

constexpr double kMaxMagnitude = 1e15;

// A last line without a line feed is taken whole and leaves `text` empty.
std::string_view TakeLine(std::string_view& text) {
  std::string_view line = text.substr(0, text.find('\n'));
  text.remove_prefix(std::min(line.size() + 1, text.size()));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

std::vector<Record> RecordsOf(std::string_view text) {
  std::vector<Record> records;
  // Looking at 64 characters only keeps this test cheap on a long file.
  while (!Trimmed(text.substr(0, 64)).empty()) {
    // The declarators are evaluated from left to right, so the code's line is taken before the
    // value's. The value keeps its blanks, which may belong to a text.
    const std::string_view digits = Trimmed(TakeLine(text)), value = TakeLine(text);
    int code = 0;
    Require(std::from_chars(digits.begin(), digits.end(), code).ec == std::errc(), "The DXF file is damaged");
    if (code == 0 && Trimmed(value) == "EOF") return records;
    if (code == 0) {
      records.push_back({Trimmed(value)});
    } else if (!records.empty()) {
      records.back().groups.push_back({code, value});
    }
  }
  // A file that lacks only its EOF record still passes, since its last section was closed.
  Require(!records.empty() && records.back().type == "ENDSEC", "The DXF file is cut short");
  return records;
}

char32_t CharacterOf(std::string_view digits, int base) {
  // Stays if there are no valid digits, since from_chars then leaves it alone.
  uint32_t code = '?';
  std::from_chars(digits.begin(), digits.end(), code, base);
  return code;
}

// Each takes a code off the text and appends what it stands for.

void TakePercentCode(std::string_view& text, std::string& plain) {
  const char letter = static_cast<char>(std::tolower(text[2]));
  const bool is_number = std::isdigit(static_cast<uint8_t>(letter));
  if (is_number) AppendUtf8(plain, CharacterOf(text.substr(2, 3), 10));
  plain += letter == 'd' ? "°" : letter == 'p' ? "±" : letter == 'c' ? "Ø" : letter == '%' ? "%" : "";
  // "%%065" takes five characters and gives "A", and "%%c" takes three. A number may be cut short
  // by the end of the text.
  text.remove_prefix(std::min<size_t>(is_number ? 5 : 3, text.size()));
}

void TakeFormatCode(std::string_view& text, std::string& plain) {
  const char letter = text[1];
  text.remove_prefix(2);
  const auto is_one_of = [&](std::string_view letters) { return letters.find(letter) != letters.npos; };
  if (is_one_of("PXN")) plain += '\n';
  if (is_one_of("\\{}~")) plain += letter == '~' ? ' ' : letter;
  // Codes outside this list have no argument. For the others it runs to the semicolon, so "\H2.5;"
  // vanishes and "\S1^2;" gives "1/2".
  if (!is_one_of("ACcFfHQTWpS")) return;
  const std::string_view argument = text.substr(0, text.find(';'));
  text.remove_prefix(std::min(argument.size() + 1, text.size()));
  for (const char c : letter == 'S' ? argument : "") plain += c == '^' || c == '#' ? '/' : c;  // A fraction.
}

}  // namespace

double Group::Number() const {
  const std::string_view digits = Trimmed(value);
  double number = 0;
  std::from_chars(digits.begin() + digits.starts_with('+'), digits.end(), number);
  // The comparison is false for NaN too, which thus becomes 0.
  return std::abs(number) < kMaxMagnitude ? number : 0;
}

std::string_view Record::Text(int code, std::string_view fallback) const {
  const auto found = std::ranges::find(groups, code, &Group::code);
  return found == groups.end() ? fallback : found->value;
}

double Record::Number(int code, double fallback) const {
  const auto found = std::ranges::find(groups, code, &Group::code);
  // The fallback is for a missing code only; a value that can't be read gives 0.
  return found == groups.end() ? fallback : found->Number();
}

int Record::Int(int code, int fallback) const {
  // Clamped first, since converting a double beyond the range of int is undefined.
  return static_cast<int>(std::clamp(Number(code, fallback), -1e9, 1e9));
}

std::vector<double> Record::Numbers(int code) const {
  std::vector<double> numbers;
  for (const Group& group : groups) {
    if (group.code == code) numbers.push_back(group.Number());
  }
  return numbers;
}

std::vector<Point> Record::Points(int code) const {
  std::vector<Point> points;
  for (const Group& group : groups) {
    if (group.code == code) points.push_back({group.Number()});
    // A y belongs to the latest x, so the codes 10, 20, 10, 20 give two points. One before any x
    // is ignored.
    if (group.code == code + 10 && !points.empty()) points.back().y = group.Number();
  }
  return points;
}

Drawing::Drawing(std::string text) : m_text(std::move(text)) {
  // Where entities go at present.
  std::vector<Record>* entities = nullptr;
  for (Record& record : RecordsOf(m_text)) {
    const std::string_view type = record.type, name = Trimmed(record.Text(2));
    if (type == "SECTION" || type == "ENDSEC" || type == "ENDBLK") {
      entities = name == "ENTITIES" ? &m_entities : nullptr;
      if (name == "HEADER") m_header = std::move(record.groups);
    } else if (type == "LAYER" || type == "LTYPE" || type == "BLOCK") {
      // Elements of a std::map keep their address, so `entities` may point into one while others
      // are added.
      Record& named = m_named[{type, ToLower(name)}] = std::move(record);
      if (type == "BLOCK") entities = &named.parts;
    } else if (entities && type != "SEQEND") {
      (type == "VERTEX" && !entities->empty() ? entities->back().parts : *entities)
          .push_back(std::move(record));
    }
  }
}

const Record& Drawing::Find(std::string_view type, std::string_view name) const {
  static const Record kNone;
  const auto found = m_named.find({type, ToLower(Trimmed(name))});
  return found == m_named.end() ? kNone : found->second;
}

double Drawing::Variable(std::string_view name, double fallback) const {
  const auto found = std::ranges::find(m_header, name, &Group::value);
  // The value is in the group after the name, so a name in the last group gives the fallback.
  return m_header.end() - found > 1 ? found[1].Number() : fallback;
}

std::string PlainText(std::string_view text, bool is_multiline) {
  std::string plain;
  while (!text.empty()) {
    if (text.size() > 2 && text.starts_with("%%")) {
      TakePercentCode(text, plain);
    } else if (text.size() > 6 && text.starts_with("\\U+")) {
      // Tested before the format codes, which would take "\U" for a code of two characters.
      AppendUtf8(plain, CharacterOf(std::exchange(text, text.substr(7)).substr(3, 4), 16));
    } else if (is_multiline && text.size() > 1 && text[0] == '\\') {
      TakeFormatCode(text, plain);
    } else if (const char c = std::exchange(text, text.substr(1))[0];
               !is_multiline || (c != '{' && c != '}')) {
      plain += c;
    }
  }
  return plain;
}

}  // namespace corvex::dxf
