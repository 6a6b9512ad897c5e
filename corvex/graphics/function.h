#pragma once

#include <functional>

#include "sdf/obj.h"

namespace corvex {

// ISO 32000-1, 7.10. Once made, it evaluates without touching its document.
class Function : public ObjView {
 public:
  // The values of /FunctionType.
  enum class Type { kSampled = 0, kExponential = 2, kStitching = 3, kPostScript = 4 };
  using Numbers = std::vector<double>;

  // A malformed function is an error.
  explicit Function(Obj obj);

  Type type() const { return m_type; }
  size_t inputs() const { return m_domain.size() / 2; }
  size_t outputs() const { return m_outputs; }
  // Missing inputs count as 0.
  Numbers Evaluate(Numbers input) const;

 private:
  // `budget` is how many more functions may be read; it ends cycles and trees that fan out.
  Function(Obj obj, int depth, int& budget);
  void Read(int depth, int& budget);
  void ReadSampled();
  void ReadExponential();
  void ReadStitching(int depth, int& budget);

  Type m_type{};
  Numbers m_domain, m_range;
  size_t m_outputs = 0;
  std::function<Numbers(const Numbers&)> m_evaluate;
};

}  // namespace corvex
