#pragma once

#include <vector>

#include "base/strings.h"

namespace corvex {

// The program of a PostScript calculator function (ISO 32000-1, 7.10.5). It has no loops, so it always ends.
class Calculator {
 public:
  explicit Calculator(ByteView source);

  // The top `outputs` values of the stack.
  std::vector<double> Run(const std::vector<double>& input, size_t outputs) const;

  class Stack;

 private:
  struct Step {
    enum class Kind { kPush, kOperate, kJump, kJumpUnless };

    Kind kind;
    double number = 0;  // To push, or the step to jump to.
    void (*operate)(Stack&) = nullptr;
  };

  void CompileBlock(ByteView& source, int depth);
  void CompileConditional(ByteView& source, int depth);

  std::vector<Step> m_steps;
};

}  // namespace corvex
