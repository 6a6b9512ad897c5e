/*
 * Unpacks an XPS package into its parts and refuses it when a path, a list of glyph indices or a
 * rotation angle in the markup breaks the limits set here. The caller unpacks first, charges its
 * budget by the size of the parts, and has them checked before MuPDF opens the file. The check
 * finds attributes by plain text search, then reads each value by the rules of its own small
 * language.
 */
#include "convert/import/xpscheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>

#include "base/error.h"
#include "base/zip.h"

namespace corvex {
namespace {

constexpr char kNumber = '0';
constexpr double kMaxAngle = 1e6;
constexpr size_t kMaxCluster = 1000;

struct Token {
  char kind;  // A command's letter in capitals, or kNumber.
  double value;
};

// Resolves numeric references only and keeps the low byte of the code: "&#x4D;0" becomes "M0".
// Without a semicolon, the rest of the text is dropped.
std::string WithoutReferences(std::string_view text) {
  std::string plain;
  for (size_t at = 0; at < text.size(); ++at) {
    if (!text.substr(at).starts_with("&#")) {
      plain += text[at];
      continue;
    }
    const std::string digits(text.substr(at + 2, 16));
    const bool is_hex = digits.starts_with('x');
    plain += static_cast<char>(std::strtol(digits.c_str() + is_hex, nullptr, is_hex ? 16 : 10));
    at = std::min(text.find(';', at), text.size());
  }
  return plain;
}

// The tokens of a path one at a time, so that a path of megabytes is not held as tokens of 16 bytes each.
class Tokens {
 public:
  explicit Tokens(std::string_view path) : m_path(path) {}

  // The token `ahead` places on from the next one, if there is one.
  const Token* Peek(size_t ahead) {
    while (m_ahead.size() <= ahead && Read()) {
    }
    return ahead < m_ahead.size() ? &m_ahead[ahead] : nullptr;
  }
  void Skip(size_t count) {
    m_ahead.erase(m_ahead.begin(), m_ahead.begin() + std::min(count, m_ahead.size()));
  }

 private:
  bool Read() {
    for (; m_at < m_path.size(); ++m_at) {
      const uint8_t c = m_path[m_at];
      // An E continues a number but cannot begin one, so "1e5" is one token and a lone E is a
      // letter. A sign within a run does not split it.
      const bool is_numeric =
          std::isdigit(c) || c == '.' || c == '+' || c == '-' || (m_inNumber && std::toupper(c) == 'E');
      const bool begins = is_numeric ? !m_inNumber : std::isalpha(c);
      m_inNumber = is_numeric;
      if (!begins) continue;
      m_ahead.push_back({is_numeric ? kNumber : static_cast<char>(std::toupper(c)), NumberAt(m_at++)});
      return true;
    }
    return false;
  }

  double NumberAt(size_t at) const {
    const char* const end = m_path.data() + m_path.size();
    const char* from = m_path.data() + at;
    double value = 0;
    std::from_chars(from + (*from == '+'), end, value);
    return value;
  }

  std::string_view m_path;
  size_t m_at = 0;
  bool m_inNumber = false;
  std::deque<Token> m_ahead;
};

// A number in place of a command repeats the one before.
bool IsSoundPath(std::string_view path) {
  // The digit at a command's position is its operand count: C, the ninth, takes 6.
  constexpr std::string_view kCommands = "ZFHVMLQSCA", kOperands = "0111224467";
  Tokens tokens(path);
  size_t command = kCommands.npos;
  while (const Token* token = tokens.Peek(0)) {
    const bool repeats = token->kind == kNumber;
    // Skip destroys what `token` points to, so its kind is read before.
    if (!repeats) command = kCommands.find(token->kind), tokens.Skip(1);
    if (command == kCommands.npos) {
      tokens.Skip(repeats);
      continue;
    }
    const size_t count = kOperands[command] - '0';
    const bool has_operands = !count || tokens.Peek(count - 1);
    // In "M0 0L1 2 3" the 3 would repeat L, which needs two operands, so the path is refused. So
    // is a number after Z, which takes none.
    if (repeats && (count == 0 || !has_operands)) return false;
    if (has_operands && kCommands[command] == 'A' && std::abs(tokens.Peek(2)->value) > kMaxAngle)
      return false;
    // A letter short of operands is not refused at once: a number right after it comes round as a
    // repeat and fails above.
    if (has_operands) tokens.Skip(count);
  }
  return true;
}

// "(characters:glyphs)index,advance,across,up;" for each glyph. The numbers are read in place: what follows a
// value is its closing quote, or the end of the part.
bool AreSoundIndices(std::string_view indices) {
  const char* const end = indices.data() + indices.size();
  for (const char* at = indices.data(); at < end;) {
    const char c = *at++;
    // Signs, points and exponents pass only after a comma, where strtod consumes them:
    // "(2:1)5,-50.5" is sound, "-5" is not.
    if (!std::isdigit(static_cast<uint8_t>(c)) && !std::strchr("(:),;", c)) return false;
    if ((c == '(' || c == ':') && std::strtoul(at, nullptr, 10) > kMaxCluster) return false;
    if (c != ',') continue;
    char* after = nullptr;
    std::strtod(at, &after);
    at = std::min<const char*>(after, end);
  }
  return true;
}

bool IsSound(std::string_view attribute, std::string_view value) {
  if (attribute == "Indices") return AreSoundIndices(value);
  if (attribute == "RotationAngle") return std::abs(std::strtod(value.data(), nullptr)) <= kMaxAngle;
  return value.starts_with("{StaticResource ") || IsSoundPath(value);
}

// By text and not as XML, since MuPDF reads markup that is malformed too.
void CheckPart(std::string_view part) {
  constexpr std::string_view kSpace = " \t\r\n";
  for (const std::string_view attribute : {"Data", "Clip", "Figures", "RotationAngle", "Indices"}) {
    // The name matches anywhere, even as the tail of a longer one. An npos from the searches below
    // ends this loop too.
    for (size_t at = 0; (at = part.find(attribute, at)) != part.npos;) {
      at = part.find_first_not_of(kSpace, at + attribute.size());
      if (at == part.npos || part[at] != '=') continue;
      at = part.find_first_not_of(kSpace, at + 1);
      if (at == part.npos || (part[at] != '"' && part[at] != '\'')) continue;
      // Without a closing quote the length is cut by substr, and the rest of the part is the
      // value.
      const std::string_view value = part.substr(at + 1, part.find(part[at], at + 1) - at - 1);
      const bool is_sound = value.find("&#") == value.npos ? IsSound(attribute, value)
                                                           : IsSound(attribute, WithoutReferences(value));
      Require(is_sound, "The XPS document has a damaged path or text");
    }
  }
}

}  // namespace

std::vector<Bytes> ReadXpsParts(ByteView package) {
  std::vector<Bytes> parts;
  std::map<std::string, std::map<long, Bytes>> pieces;
  for (ZipEntry& entry : ReadZip(package)) {
    const size_t mark = entry.name.rfind("/[");
    if (mark == entry.name.npos) {
      parts.push_back(std::move(entry.data));
    } else {
      // Pieces are joined by number and not by their order in the package, so [10] follows [2].
      // Those that share a name, whatever its case, and a number are appended as they come.
      pieces[ToLower(entry.name.substr(0, mark))][std::strtol(&entry.name[mark + 2], nullptr, 10)] +=
          entry.data;
    }
  }
  for (auto& [name, numbered] : pieces) {
    Bytes& part = parts.emplace_back();
    for (const auto& [number, piece] : numbered) part += piece;
  }
  return parts;
}

void CheckXps(const std::vector<Bytes>& parts) {
  // The parts no longer have names, so fonts and images are searched like markup.
  for (const Bytes& part : parts) {
    // Read as UTF-8, UTF-16 comes without its zeros.
    if (part.find('\0') == part.npos) {
      CheckPart(part);
    } else {
      Bytes narrow = part;
      std::erase(narrow, '\0');
      CheckPart(narrow);
    }
  }
}

}  // namespace corvex
