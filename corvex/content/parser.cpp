/*
 * Splits a content stream into operations, collecting operands until a keyword names the operator.
 * Next calls Read for one token at a time; Read sends words to ReadWord and containers to
 * ReadItems, which calls Read again for each item. All of them advance the shared m_position, and
 * ReadWord leaves the keyword in m_operation.name, where Next and ReadItems look for it. Damaged
 * input ends a token early or is skipped, so parsing goes on to the end of the content.
 */
#include "content/parser.h"

#include <cfloat>
#include <cmath>

#include "content/inlineimage.h"

namespace corvex {
namespace {

using Type = Obj::Type;

// Bounds the recursion between Read and ReadItems; a container nested deeper comes back empty.
constexpr int kMaxNesting = 32;
constexpr size_t kMaxOperands = 128;
// The operands of one operation, with all their items.
constexpr size_t kMaxItems = 1 << 20;

enum CharacterClass : uint8_t { kRegular, kSpace, kDelimiter };

// The table starts as all zeros, which is kRegular, so only white space and delimiters need an
// entry.
constexpr auto kClasses = [] {
  std::array<CharacterClass, 256> classes{};
  for (const char space : kWhiteSpace) classes[space] = kSpace;
  for (const char delimiter : std::string_view("()<>[]{}/%")) classes[delimiter] = kDelimiter;
  return classes;
}();

// Without the cast, bytes from 0x80 up could give a negative index where char is signed.
CharacterClass ClassOf(char character) {
  return kClasses[static_cast<unsigned char>(character)];
}

bool IsDigit(char character) {
  return character >= '0' && character <= '9';
}

bool IsNumeric(char character) {
  return IsDigit(character) || character == '.' || character == '-' || character == '+';
}

// Setting bit 0x20 turns upper case into lower: "A" is 0x41, becomes 0x61 and gives 10. Anything
// but a hex digit gives -1.
int HexValue(char character) {
  if (IsDigit(character)) return character - '0';
  const int lower = character | 0x20;
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Like other readers, this takes "--1" as -1 and "1.5-3" as 1.5.
double ParseNumber(std::string_view word) {
  // The word must not be empty. `scale` stays 0 up to the point and then grows tenfold with each
  // digit: "1.5" ends with digits 15 and scale 10. A second point, or a sign after the digits,
  // ends the number.
  const size_t signs = std::min(word.find_first_not_of("+-"), word.size());
  double digits = 0, scale = 0;
  for (const char character : word.substr(signs)) {
    if (character == '.' && scale == 0) {
      scale = 1;
    } else if (IsDigit(character) && scale < 1e20) {
      digits = digits * 10 + (character - '0');
      scale *= 10;
    } else {
      break;
    }
  }
  // The cap also turns an overflow to infinity into a finite number. Subtracting from 0 keeps "-0"
  // from becoming a negative zero.
  const double value = std::min<double>(scale > 0 ? digits / scale : digits, FLT_MAX);
  return word[0] == '-' ? 0 - value : value;
}

}  // namespace

// The first of several equal keys wins, and a last key without a value is not found.
const Operand* Operand::Find(std::string_view key) const {
  for (size_t i = 0; type == Type::kDict && i + 1 < items.size(); i += 2) {
    if (items[i].bytes == key) return &items[i + 1];
  }
  return nullptr;
}

Value Operand::ToValue() const {
  switch (type) {
    case Type::kBool: return number != 0;
    case Type::kNumber: return number;
    case Type::kName: return Name(bytes);
    case Type::kString: return String(bytes);
    case Type::kArray: {
      Array array;
      for (const Operand& item : items) array.items.push_back(item.ToValue());
      return array;
    }
    case Type::kDict: {
      Dict dict;
      for (size_t i = 0; i + 1 < items.size(); i += 2)
        dict.entries.emplace_back(items[i].bytes, items[i + 1].ToValue());
      return dict;
    }
    default: return nullptr;
  }
}

// Of five operands, At(0, 2) is the fourth. When there are fewer than `count`, they fill the first
// places and the rest read as a null operand with number 0.
const Operand& Operation::At(size_t index, size_t count) const {
  static const Operand kMissing;
  const size_t at = operands.size() - std::min(count, operands.size()) + index;
  return at < operands.size() ? operands[at] : kMissing;
}

const Operation* ContentParser::Next() {
  std::vector<Operand>& operands = m_operation.operands;
  operands.clear();
  m_operandsLeft = kMaxItems;
  for (;;) {
    // Dropping the older half at 256 bounds the memory and still leaves the latest 128 operands.
    if (operands.size() == 2 * kMaxOperands)
      operands.erase(operands.begin(), operands.begin() + kMaxOperands);
    const Token token = Read(operands.emplace_back(), 0);
    if (token == Token::kOperand) continue;
    // The slot was only there for Read to fill. A stray closing delimiter is dropped with it and
    // the loop goes on.
    operands.pop_back();
    if (token == Token::kEnd) return nullptr;
    if (token == Token::kKeyword) break;
  }
  m_operation.code = OperatorCode(m_operation.name);
  if (m_operation.code == "BI"_op) ReadInlineImage();
  return &m_operation;
}

ContentParser::Token ContentParser::Read(Operand& operand, int depth) {
  SkipSpace();
  if (m_position >= m_content.size()) return Token::kEnd;
  if (ClassOf(m_content[m_position]) == kRegular) return ReadWord(operand);

  const char delimiter = m_content[m_position++];
  // Taking both characters at once tells "<<" from a hex string, and makes ">>" close one
  // container rather than two.
  const bool doubled =
      (delimiter == '<' || delimiter == '>') && m_content.substr(m_position).starts_with(delimiter);
  m_position += doubled;
  switch (delimiter) {
    case '[': return ReadItems(operand, Type::kArray, depth);
    case '/': operand = {Type::kName, 0, ReadName()}; break;
    case '(': operand = {Type::kString, 0, ReadString()}; break;
    case '<':
      if (doubled) return ReadItems(operand, Type::kDict, depth);
      operand = {Type::kString, 0, ReadHexString()};
      break;
    // Any closing delimiter ends any container, so "[1 2>>" is an array of two numbers.
    default: return Token::kClosing;
  }
  return Token::kOperand;
}

ContentParser::Token ContentParser::ReadWord(Operand& operand) {
  const size_t start = m_position;
  // A number ends at the first character that cannot belong to one, so "10Tf" gives the operand 10
  // and then the keyword Tf.
  if (IsNumeric(m_content[start])) {
    while (m_position < m_content.size() && IsNumeric(m_content[m_position])) ++m_position;
    operand.type = Type::kNumber;
    operand.number = ParseNumber(m_content.substr(start, m_position - start));
    return Token::kOperand;
  }
  const std::string_view word = TakeRegular();
  // The operand comes in fresh and is already null.
  if (word == "null") return Token::kOperand;
  if (word == "true" || word == "false") {
    operand = {Type::kBool, word == "true" ? 1.0 : 0.0};
    return Token::kOperand;
  }
  m_operation.name = word;
  return Token::kKeyword;
}

// Keywords have no place in a container and are left out, but for the one that ends an image's dictionary.
ContentParser::Token ContentParser::ReadItems(Operand& container, Type type, int depth) {
  container.type = type;
  while (depth < kMaxNesting) {
    Operand item;
    const Token token = Read(item, depth + 1);
    if (token == Token::kClosing || token == Token::kEnd) break;
    // This leaves the position just behind ID, where ReadInlineImage starts to look for the data.
    if (token == Token::kKeyword && m_operation.name == "ID") break;
    // With the budget spent, items are still parsed but not kept, so that the position gets past
    // the end of the container.
    if (token == Token::kKeyword || m_operandsLeft == 0) continue;
    --m_operandsLeft;
    container.items.push_back(std::move(item));
  }
  return Token::kOperand;
}

void ContentParser::SkipSpace() {
  while (m_position < m_content.size()) {
    if (m_content[m_position] == '%') {
      // Without a line end the comment runs to the end of the content.
      m_position = std::min(m_content.find_first_of("\r\n", m_position), m_content.size());
    } else if (ClassOf(m_content[m_position]) == kSpace) {
      ++m_position;
    } else {
      return;
    }
  }
}

std::string_view ContentParser::TakeRegular() {
  const size_t start = m_position;
  while (m_position < m_content.size() && ClassOf(m_content[m_position]) == kRegular) ++m_position;
  return m_content.substr(start, m_position - start);
}

Bytes ContentParser::ReadName() {
  const std::string_view word = TakeRegular();
  Bytes name;
  for (size_t i = 0; i < word.size(); ++i) {
    // "A#42" becomes "AB"; a "#" without two hex digits behind it stays as it is.
    const bool escaped =
        word[i] == '#' && i + 2 < word.size() && HexValue(word[i + 1]) >= 0 && HexValue(word[i + 2]) >= 0;
    name += escaped ? static_cast<char>(HexValue(word[i + 1]) * 16 + HexValue(word[i + 2])) : word[i];
    if (escaped) i += 2;
  }
  return name;
}

Bytes ContentParser::ReadString() {
  constexpr std::string_view kLetters = "nrtbf", kMeanings = "\n\r\t\b\f";
  // The zero at the end of the content is neither an octal digit nor a line feed, so the escapes
  // below need no check of their own.
  const auto peek = [&] { return m_position < m_content.size() ? m_content[m_position] : '\0'; };
  const auto octal = [&] { return peek() >= '0' && peek() <= '7'; };
  Bytes string;
  for (size_t open = 1; m_position < m_content.size();) {
    char character = m_content[m_position++];
    if (character == '(') ++open;
    if (character == ')' && --open == 0) break;
    if (character == '\\' && octal()) {
      int value = 0;
      // Takes one to three digits: "\053" is 43, a plus sign. The cast drops what exceeds a byte.
      for (int i = 0; i < 3 && octal(); ++i) value = value * 8 + (m_content[m_position++] - '0');
      character = static_cast<char>(value);
    } else if (character == '\\' && m_position < m_content.size()) {
      // An escaped parenthesis is consumed here and so never reaches the count of open ones. A
      // backslash before a line end drops both, with CR LF as one line end.
      character = m_content[m_position++];
      if (character == '\r' && peek() == '\n') ++m_position;
      if (character == '\r' || character == '\n') continue;
      if (const size_t at = kLetters.find(character); at != kLetters.npos) character = kMeanings[at];
    }
    string += character;
  }
  return string;
}

Bytes ContentParser::ReadHexString() {
  Bytes string;
  bool high = true;
  while (m_position < m_content.size()) {
    const char character = m_content[m_position++];
    if (character == '>') break;
    const int value = HexValue(character);
    if (value < 0) continue;
    // Each first digit starts a new byte with its low half at 0, so an odd last digit counts as if
    // a 0 followed: "4F5" gives 4F 50.
    if (high) string += '\0';
    string.back() = static_cast<char>(string.back() | (high ? value << 4 : value));
    high = !high;
  }
  return string;
}

void ContentParser::ReadInlineImage() {
  // Reading the dictionary overwrites the name with ID, so BI is kept here and put back
  // afterwards.
  const std::string_view name = m_operation.name;
  Operand dictionary;
  ReadItems(dictionary, Type::kDict, 0);
  ExpandAbbreviations(dictionary);
  const InlineImageData found = FindInlineImageData(dictionary, m_content.substr(m_position));
  m_position += found.consumed;
  m_operation.name = name;
  m_operation.operands.clear();
  m_operation.operands.push_back(std::move(dictionary));
  m_operation.operands.push_back({Type::kString, 0, Bytes(found.data)});
}

}  // namespace corvex
