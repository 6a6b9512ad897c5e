#pragma once

#include "sdf/document.h"

struct fz_context;

namespace corvex {

// The indirect objects that can be reached from the trailer, and from any others that are added.
class Reachable {
 public:
  explicit Reachable(Document& document);

  void Add(int number);
  bool Has(int number) const { return m_seen[number]; }
  // In ascending order.
  std::vector<int> Numbers() const;

 private:
  void Visit(pdf_obj* value, pdf_obj* omitted_key = nullptr);
  void Visit(fz_context* context, pdf_obj* value, pdf_obj* omitted_key = nullptr);
  void Note(int number);
  void VisitPending();

  Document& m_document;
  std::vector<bool> m_seen;
  std::vector<int> m_pending;
};

}  // namespace corvex
