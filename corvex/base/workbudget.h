#pragma once

#include <atomic>
#include <cstdint>

#include "base/cancel.h"

namespace corvex {

// What one conversion may spend, so that its cost follows its input: a file of a few kilobytes can declare
// hundreds of pages of millions of pixels each. Every bitmap that the conversion makes is paid for by its
// pixels and every page by a fixed sum, and each payment also looks at the caller's cancel flag. While a
// budget lives on a thread, it is that thread's; one opened inside another leaves the outer one in charge.
class WorkBudget {
 public:
  // For `input_bytes` of input, stopped by `cancel` and by `source`, the flag of what it works on.
  explicit WorkBudget(uint64_t input_bytes, CancelFlag cancel = CancelFlag::OfThread(),
                      CancelFlag source = {});
  ~WorkBudget();
  WorkBudget(const WorkBudget&) = delete;

  // Lets the jobs that one conversion runs on other threads pay from its budget, while this lives.
  class Loan {
   public:
    explicit Loan(WorkBudget* budget);
    ~Loan();
    Loan(const Loan&) = delete;

   private:
    WorkBudget* m_previous;
  };
  // This thread's budget, or null.
  static WorkBudget* OfThread();

  // Whether the work was cancelled, or what it works on is being destroyed.
  bool IsStopped() const { return m_cancel.IsSet() || m_source.IsSet(); }

  // Pays from this thread's budget, if it has one; an error once the budget is spent or the work cancelled.
  static void Spend(uint64_t units);
  static void SpendOnPage() { Spend(kPageUnits); }
  // The pixels of one page of a text at 72 dpi.
  static constexpr uint64_t kPageUnits = 612 * 792;

 private:
  std::atomic<uint64_t> m_left;
  CancelFlag m_cancel, m_source;
  bool m_isOwn;
};

}  // namespace corvex
