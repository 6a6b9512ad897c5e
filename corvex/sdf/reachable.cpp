/*
 * Marks the indirect objects that a walk from the trailer, or from an added number, meets. Visit
 * recurses through direct objects only and hands references to Note, which queues each new number
 * for VisitPending, so a long chain of references does not deepen the call stack.
 */
#include "sdf/reachable.h"

#include "base/mupdf.h"
#include "sdf/revisionwriter.h"

namespace corvex {

Reachable::Reachable(Document& document) : m_document(document), m_seen(document.XRefSize()) {
  // The writer makes an encryption dictionary of its own.
  Visit(document.Trailer().raw(), PDF_NAME(Encrypt));
  VisitPending();
}

void Reachable::Add(int number) {
  Note(number);
  VisitPending();
}

std::vector<int> Reachable::Numbers() const {
  std::vector<int> numbers;
  for (int number = 1; number < std::ssize(m_seen); ++number) {
    if (m_seen[number]) numbers.push_back(number);
  }
  return numbers;
}

void Reachable::Visit(pdf_obj* value, pdf_obj* omitted_key) {
  Visit(MuContext(), value, omitted_key);
}

void Reachable::Visit(fz_context* context, pdf_obj* value, pdf_obj* omitted_key) {
  if (pdf_is_indirect(context, value)) return Note(pdf_to_num(context, value));
  for (int i = pdf_array_len(context, value); i-- > 0;) Visit(context, pdf_array_get(context, value, i));
  for (int i = pdf_dict_len(context, value); i-- > 0;) {
    // MuPDF represents its predefined names by constants, so comparing pointers is enough. A null
    // key omits nothing.
    if (pdf_dict_get_key(context, value, i) != omitted_key)
      Visit(context, pdf_dict_get_val(context, value, i));
  }
}

void Reachable::Note(int number) {
  // An object without content stays unmarked, like a number beyond the table as it was at
  // construction. Marking before the content is visited is what ends cycles.
  if (number <= 0 || number >= std::ssize(m_seen) || m_seen[number] || !LoadContent(m_document, number))
    return;
  m_seen[number] = true;
  m_pending.push_back(number);
}

void Reachable::VisitPending() {
  while (!m_pending.empty()) {
    const int number = m_pending.back();
    m_pending.pop_back();
    // The writer gives a stream its length directly.
    const bool is_stream = Mu(pdf_obj_num_is_stream, m_document.raw(), number);
    Visit(LoadContent(m_document, number), is_stream ? PDF_NAME(Length) : nullptr);
  }
}

}  // namespace corvex
