#include "base/workbudget.h"

#include <utility>

#include "base/error.h"

namespace corvex {
namespace {

// What any input may spend: some thirty pages of A4 at 300 dpi, each read, placed, drawn and encoded.
constexpr uint64_t kBaseUnits = uint64_t{1} << 30;
// And for each byte of it. A page of a book scanned at 300 dpi holds 8.7 million pixels in 20 to 100
// kilobytes, and a conversion from one format to another pays for them about four times over. A blank page
// of a few kilobytes is paid for by the base and by the pages that hold more.
constexpr uint64_t kUnitsPerByte = 2048;

thread_local WorkBudget* t_budget = nullptr;

}  // namespace

WorkBudget::WorkBudget(uint64_t input_bytes, CancelFlag cancel, CancelFlag source)
    : m_left(kBaseUnits + std::min(input_bytes, UINT64_MAX / 2 / kUnitsPerByte) * kUnitsPerByte),
      m_cancel(cancel),
      m_source(source),
      m_isOwn(!t_budget) {
  if (m_isOwn) t_budget = this;
}

WorkBudget::~WorkBudget() {
  if (m_isOwn) t_budget = nullptr;
}

WorkBudget::Loan::Loan(WorkBudget* budget) : m_previous(std::exchange(t_budget, budget)) {}

WorkBudget::Loan::~Loan() {
  t_budget = m_previous;
}

WorkBudget* WorkBudget::OfThread() {
  return t_budget;
}

void WorkBudget::Spend(uint64_t units) {
  WorkBudget* const budget = t_budget;
  if (!budget) return;
  Require(!budget->m_cancel.IsSet(), "The conversion was cancelled");
  Require(!budget->m_source.IsSet(), "The conversion was stopped, since its document is being destroyed");
  uint64_t left = budget->m_left.load(std::memory_order_relaxed);
  do {
    Require(units <= left, "The conversion would cost too much for the size of its input");
  } while (!budget->m_left.compare_exchange_weak(left, left - units, std::memory_order_relaxed));
}

}  // namespace corvex
