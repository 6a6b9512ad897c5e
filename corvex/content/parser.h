// The syntax of content streams (ISO 32000-1, 7.8.2), without their meaning.
#pragma once

#include "sdf/obj.h"

namespace corvex {

struct Operand {
  // Null unless it has the entry. The items of a dictionary are keys and values in turn.
  const Operand* Find(std::string_view key) const;
  Value ToValue() const;

  Obj::Type type = Obj::Type::kNull;
  double number = 0;
  // Of a name or a string.
  Bytes bytes;
  std::vector<Operand> items;
};

// An operator of up to three characters as a number, so that a switch can tell them apart.
constexpr uint32_t OperatorCode(std::string_view name) {
  uint32_t code = 0;
  for (const char character : name) code = code << 8 | static_cast<unsigned char>(character);
  return name.size() <= 3 ? code : 0;
}

constexpr uint32_t operator""_op(const char* name, size_t size) {
  return OperatorCode({name, size});
}

// An inline image is one operation, BI, whose operands are its dictionary (with the keys and names written
// out in full) and its data.
struct Operation {
  // These count from the first of the last `count` operands, since what lies before those is debris.
  const Operand& At(size_t index, size_t count) const;
  const Operand& Last() const { return At(0, 1); }
  template <size_t kCount>
  std::array<double, kCount> Numbers() const {
    std::array<double, kCount> numbers;
    for (size_t i = 0; i < kCount; ++i) numbers[i] = At(i, kCount).number;
    return numbers;
  }

  uint32_t code = 0;
  // Lies within the parser's content.
  std::string_view name;
  std::vector<Operand> operands;
};

// Never fails: what cannot be understood is skipped. The content must outlive the parser.
class ContentParser {
 public:
  explicit ContentParser(ByteView content) : m_content(content) {}

  // Null at the end. The operation lasts until the next call.
  const Operation* Next();
  // Just behind the last operation.
  size_t position() const { return m_position; }

 private:
  enum class Token { kOperand, kKeyword, kClosing, kEnd };

  Token Read(Operand& operand, int depth);
  Token ReadWord(Operand& operand);
  Token ReadItems(Operand& container, Obj::Type type, int depth);
  void SkipSpace();
  std::string_view TakeRegular();
  Bytes ReadName();
  Bytes ReadString();
  Bytes ReadHexString();
  void ReadInlineImage();

  ByteView m_content;
  size_t m_position = 0;
  size_t m_operandsLeft = 0;
  Operation m_operation;
};

}  // namespace corvex
