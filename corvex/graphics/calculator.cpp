/*
 * Compiles the text of a calculator function into a flat list of steps and runs it on a stack of
 * numbers. The constructor reads tokens and turns nested blocks into forward jumps, so Run is one
 * loop without recursion. Syntax errors therefore surface at construction, and stack errors only
 * when a run meets them. Each run has its own stack and leaves the steps alone, so one compiled
 * function serves any number of inputs.
 */
#include "graphics/calculator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <utility>

#include "base/error.h"

namespace corvex {

// Reads go through Top, which checks the depth, and pushes end in the Item overload, which checks
// the limit, so the operators need no checks of their own.
class Calculator::Stack {
 public:
  struct Item {
    double number;
    // Only `not` tells a boolean from an integer; the other bitwise operators pass the kind on.
    bool is_bool = false;
  };

  // Infinity and NaN become 0, so that 1 0 div or the logarithm of 0 leaves an ordinary number for
  // later steps.
  void Push(double number) { Push(Item{std::isfinite(number) ? number : 0}); }
  void PushBool(bool value) { Push(Item{static_cast<double>(value), true}); }
  void Push(Item item) {
    Require(m_items.size() < kMaxItems, "The calculator function overflows its stack");
    m_items.push_back(item);
  }

  Item PopItem() {
    const Item top = *Top(1);
    m_items.pop_back();
    return top;
  }
  double Pop() { return PopItem().number; }
  // Clamps to 32 bits and drops the fraction: 2.7 gives 2 and 3e9 gives 2147483647. The 64-bit
  // type leaves room for results such as the lowest value divided by -1.
  int64_t PopInt() { return std::clamp<double>(Pop(), INT32_MIN, INT32_MAX); }

  void Copy(int64_t count) {
    // Copies the items out first, because a push may move the storage that Top points into.
    for (const Item item : std::vector(Top(count), m_items.end())) Push(item);
  }
  void Index(int64_t depth) {
    // Depth 0 is the top item. Without this check -1 would ask for Top(0), which is allowed but
    // points past the last item.
    Require(depth >= 0, "The calculator function reads above its stack");
    Push(*Top(depth + 1));
  }
  void Roll(int64_t count, int64_t shift) {
    const auto first = Top(count);
    // Brings the shift into 0 to count - 1, negative ones included, and a count of 0 must not
    // reach the remainder. For a b c with count 3, shift 1 gives c a b and shift -1 gives b c a.
    if (count > 0) std::rotate(first, m_items.end() - (shift % count + count) % count, m_items.end());
  }

 private:
  static constexpr size_t kMaxItems = 1000;

  std::vector<Item>::iterator Top(int64_t count) {
    Require(count >= 0 && count <= std::ssize(m_items), "The calculator function underflows its stack");
    return m_items.end() - count;
  }

  std::vector<Item> m_items;
};

namespace {

using Stack = Calculator::Stack;

// Bounds the recursion of CompileBlock and CompileConditional, whose depth the source text
// decides.
constexpr int kMaxNesting = 100;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

template <auto Operation>
void Unary(Stack& stack) {
  stack.Push(Operation(stack.Pop()));
}

template <auto Operation>
void Binary(Stack& stack) {
  // The second operand lies on top and is popped first, so 5 3 sub gives 2.
  const double b = stack.Pop(), a = stack.Pop();
  const auto result = Operation(a, b);
  // Comparisons return bool and are pushed as booleans, which a later `not` relies on.
  std::same_as<decltype(result), const bool> ? stack.PushBool(result) : stack.Push(result);
}

template <auto Operation>
void Integral(Stack& stack) {
  // The top operand is looked at for its kind and put back, since PopInt returns only the number.
  const Stack::Item top = stack.PopItem();
  stack.Push(top);
  const int64_t b = stack.PopInt(), a = stack.PopInt();
  stack.Push({static_cast<double>(Operation(a, b)), top.is_bool});
}

void Not(Stack& stack) {
  const Stack::Item top = stack.PopItem();
  // A boolean is flipped. An integer gets its bitwise complement, so 5 becomes -6.
  top.is_bool ? stack.PushBool(top.number == 0) : stack.Push(-std::trunc(top.number) - 1);
}

void Roll(Stack& stack) {
  // The shift lies above the count, so it must be popped in a statement of its own first.
  const int64_t shift = stack.PopInt();
  stack.Roll(stack.PopInt(), shift);
}

double Degrees(double y, double x) {
  // Moves the angle from -180 to 180 into 0 up to but not including 360: y = -1 and x = 0 give
  // 270.
  return std::fmod(std::atan2(y, x) / kRadiansPerDegree + 360, 360);
}

int32_t Shift(int64_t value, int64_t places) {
  // Unsigned, so a right shift brings in zeros: -1 shifted by -28 gives 15.
  const auto bits = static_cast<uint32_t>(value);
  // C++ does not define a shift by the full width or more, so those give 0 here.
  return std::abs(places) >= 32 ? 0 : places >= 0 ? bits << places : bits >> -places;
}

// Table 42.
constexpr std::pair<std::string_view, void (*)(Stack&)> kOperators[] = {
    {"abs", Unary<[](double a) { return std::abs(a); }>},
    {"add", Binary<std::plus{}>},
    {"and", Integral<std::bit_and{}>},
    {"atan", Binary<Degrees>},
    {"bitshift", Integral<Shift>},
    {"ceiling", Unary<[](double a) { return std::ceil(a); }>},
    {"copy", [](Stack& stack) { stack.Copy(stack.PopInt()); }},
    {"cos", Unary<[](double a) { return std::cos(a * kRadiansPerDegree); }>},
    {"cvi", Unary<[](double a) { return std::trunc(a); }>},
    {"cvr", Unary<std::identity{}>},
    {"div", Binary<std::divides{}>},
    {"dup", [](Stack& stack) { stack.Copy(1); }},
    {"eq", Binary<std::equal_to{}>},
    {"exch", [](Stack& stack) { stack.Roll(2, 1); }},
    {"exp", Binary<[](double a, double b) { return std::pow(a, b); }>},
    {"false", [](Stack& stack) { stack.PushBool(false); }},
    {"floor", Unary<[](double a) { return std::floor(a); }>},
    {"ge", Binary<std::greater_equal{}>},
    {"gt", Binary<std::greater{}>},
    {"idiv", Integral<[](int64_t a, int64_t b) { return b ? a / b : 0; }>},
    {"index", [](Stack& stack) { stack.Index(stack.PopInt()); }},
    {"le", Binary<std::less_equal{}>},
    {"ln", Unary<[](double a) { return std::log(a); }>},
    {"log", Unary<[](double a) { return std::log10(a); }>},
    {"lt", Binary<std::less{}>},
    {"mod", Integral<[](int64_t a, int64_t b) { return b ? a % b : 0; }>},
    {"mul", Binary<std::multiplies{}>},
    {"ne", Binary<std::not_equal_to{}>},
    {"neg", Unary<std::negate{}>},
    {"not", Not},
    {"or", Integral<std::bit_or{}>},
    {"pop", [](Stack& stack) { stack.Pop(); }},
    {"roll", Roll},
    {"round", Unary<[](double a) { return std::floor(a + 0.5); }>},
    {"sin", Unary<[](double a) { return std::sin(a * kRadiansPerDegree); }>},
    {"sqrt", Unary<[](double a) { return std::sqrt(a); }>},
    {"sub", Binary<std::minus{}>},
    {"true", [](Stack& stack) { stack.PushBool(true); }},
    {"truncate", Unary<[](double a) { return std::trunc(a); }>},
    {"xor", Integral<std::bit_xor{}>},
};

// Returns the next token and moves `source` past it, skipping white space and comments. "{2 mul}"
// comes out as "{", "2", "mul" and "}".
ByteView TakeToken(ByteView& source) {
  // The lengths are given because a zero character is part of both sets and would end a plain
  // string.
  constexpr ByteView kSpace(" \t\r\n\f\0", 6), kDelimiters(" \t\r\n\f\0{}%", 9);
  const auto skip_to = [&](size_t position) { source.remove_prefix(std::min(position, source.size())); };
  for (skip_to(source.find_first_not_of(kSpace)); source.starts_with('%');
       skip_to(source.find_first_not_of(kSpace))) {
    skip_to(source.find_first_of("\r\n"));
  }
  // This also ends the loop of CompileBlock when a closing brace is absent.
  Require(!source.empty(), "The calculator function ends too early");
  // A brace is found at position 0, and the minimum of 1 makes it a token by itself.
  const ByteView token = source.substr(0, std::max<size_t>(source.find_first_of(kDelimiters), 1));
  source.remove_prefix(token.size());
  return token;
}

double NumberOf(ByteView token) {
  double number = 0;
  // from_chars does not accept a leading plus, so it is stepped over. Any word that is not an
  // operator arrives here too and fails the test below.
  const auto [end, error] = std::from_chars(token.begin() + token.starts_with('+'), token.end(), number);
  Require(error == std::errc() && end == token.end(), "The calculator function has an unknown operator");
  return number;
}

}  // namespace

Calculator::Calculator(ByteView source) {
  Require(TakeToken(source) == "{", "The calculator function does not begin with a brace");
  CompileBlock(source, 0);
}

// Consumes the tokens up to and including the closing brace, so the caller goes on right behind
// the block.
void Calculator::CompileBlock(ByteView& source, int depth) {
  Require(depth < kMaxNesting, "The calculator function is nested too deeply");
  for (ByteView token = TakeToken(source); token != "}"; token = TakeToken(source)) {
    const auto* known = std::ranges::find(kOperators, token, [](const auto& entry) { return entry.first; });
    if (token == "{") {
      CompileConditional(source, depth + 1);
    } else if (known != std::end(kOperators)) {
      m_steps.push_back({Step::Kind::kOperate, 0, known->second});
    } else {
      m_steps.push_back({Step::Kind::kPush, NumberOf(token)});
    }
  }
}

void Calculator::CompileConditional(ByteView& source, int depth) {
  // An index and not a pointer, because m_steps may move as the blocks add to it.
  size_t open_jump = m_steps.size();
  m_steps.push_back({Step::Kind::kJumpUnless});
  CompileBlock(source, depth);
  ByteView token = TakeToken(source);
  const bool has_else = token == "{";
  if (has_else) {
    m_steps.push_back({Step::Kind::kJump});
    // The first jump now lands behind the jump that ends the first block, and that one becomes the
    // open jump. For {1} {2} ifelse at step 0, the steps are jump unless to 3, push 1, jump to 4,
    // push 2.
    m_steps[std::exchange(open_jump, m_steps.size() - 1)].number = m_steps.size();
    CompileBlock(source, depth);
    token = TakeToken(source);
  }
  Require(token == (has_else ? "ifelse" : "if"), "The calculator function has a block without its operator");
  m_steps[open_jump].number = m_steps.size();
}

std::vector<double> Calculator::Run(const std::vector<double>& input, size_t outputs) const {
  Stack stack;
  for (const double number : input) stack.Push(number);
  for (size_t next = 0; next < m_steps.size();) {
    // `next` moves on before the step runs, so a jump can simply overwrite it.
    const Step& step = m_steps[next++];
    if (step.kind == Step::Kind::kPush) {
      stack.Push(step.number);
    } else if (step.kind == Step::Kind::kOperate) {
      step.operate(stack);
    } else if (step.kind == Step::Kind::kJump || stack.Pop() == 0) {
      // Only kJumpUnless pops a condition, as the test for kJump comes first. Targets lie ahead of
      // their jump, so the loop ends.
      next = step.number;
    }
  }
  // Filled from the back, since the last output is on top. Too few values are an underflow error,
  // and extra ones below are ignored.
  std::vector<double> output(outputs);
  while (outputs > 0) output[--outputs] = stack.Pop();
  return output;
}

}  // namespace corvex
