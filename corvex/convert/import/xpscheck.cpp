#include "convert/import/xpscheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

std::vector<Token> TokensOf(const std::string& path) {
  std::vector<Token> tokens;
  bool in_number = false;
  for (const char& at : path) {
    const uint8_t c = at;
    const bool is_numeric =
        std::isdigit(c) || c == '.' || c == '+' || c == '-' || (in_number && std::toupper(c) == 'E');
    if (is_numeric ? !in_number : std::isalpha(c))
      tokens.push_back(
          {is_numeric ? kNumber : static_cast<char>(std::toupper(c)), std::strtod(&at, nullptr)});
    in_number = is_numeric;
  }
  return tokens;
}

// A number in place of a command repeats the one before.
bool IsSound(const std::vector<Token>& tokens) {
  constexpr std::string_view kCommands = "ZFHVMLQSCA", kOperands = "0111224467";
  size_t command = kCommands.npos;
  for (size_t at = 0; at < tokens.size();) {
    const bool repeats = tokens[at].kind == kNumber;
    if (!repeats) command = kCommands.find(tokens[at++].kind);
    if (command == kCommands.npos) {
      at += repeats;
      continue;
    }
    const size_t count = kOperands[command] - '0';
    const bool has_operands = count <= tokens.size() - at;
    if (repeats && (count == 0 || !has_operands)) return false;
    if (has_operands && kCommands[command] == 'A' && std::abs(tokens[at + 2].value) > kMaxAngle) return false;
    if (has_operands) at += count;
  }
  return true;
}

// "(characters:glyphs)index,advance,across,up;" for each glyph.
bool AreSoundIndices(const std::string& indices) {
  for (const char* at = indices.c_str(); *at;) {
    const char c = *at++;
    if (!std::isdigit(static_cast<uint8_t>(c)) && !std::strchr("(:),;", c)) return false;
    if ((c == '(' || c == ':') && std::strtoul(at, nullptr, 10) > kMaxCluster) return false;
    if (c != ',') continue;
    char* end = nullptr;
    std::strtod(at, &end);
    at = end;
  }
  return true;
}

bool IsSound(std::string_view attribute, const std::string& value) {
  if (attribute == "Indices") return AreSoundIndices(value);
  if (attribute == "RotationAngle") return std::abs(std::strtod(value.c_str(), nullptr)) <= kMaxAngle;
  return value.starts_with("{StaticResource ") || IsSound(TokensOf(value));
}

// By text and not as XML, since MuPDF reads markup that is malformed too.
void CheckPart(Bytes part) {
  constexpr std::string_view kSpace = " \t\r\n";
  std::erase(part, '\0');  // For UTF-16.
  for (const std::string_view attribute : {"Data", "Clip", "Figures", "RotationAngle", "Indices"}) {
    for (size_t at = 0; (at = part.find(attribute, at)) != part.npos;) {
      at = part.find_first_not_of(kSpace, at + attribute.size());
      if (at == part.npos || part[at] != '=') continue;
      at = part.find_first_not_of(kSpace, at + 1);
      if (at == part.npos || (part[at] != '"' && part[at] != '\'')) continue;
      const std::string_view value = ByteView(part).substr(at + 1, part.find(part[at], at + 1) - at - 1);
      Require(IsSound(attribute, WithoutReferences(value)), "The XPS document has a damaged path or text");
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
  for (const Bytes& part : parts) CheckPart(part);
}

}  // namespace corvex
