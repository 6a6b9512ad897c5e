/*
 * Moves an input into a document page by page, through a page source that is opened at the first
 * step and let go when the conversion ends. Each way to convert goes through TryNextPage, which
 * turns exceptions into a status and a message; ConvertNextPage and Convert then raise that
 * message again.
 */
#include "convert/import/conversion.h"

#include "base/workbudget.h"
#include "convert/topdf.h"
#include "pdf/pagetree.h"

namespace corvex {

DocumentConversion::DocumentConversion(Document* target, InputFile input, Options options)
    : m_document(target ? target->Share() : Document::Create()),
      m_isOwnDocument(!target),
      m_input(std::move(input)),
      m_options(std::move(options)) {
  m_document->RequireReadable();
}

void DocumentConversion::TryNextPage() {
  if (m_status != Status::kIncomplete) return;
  try {
    if (!m_source) {
      // Ends with this block, so the document is touched only after the source has been opened.
      const Call::Unlocked unlocked;
      m_source = OpenPageSource(m_input, m_options, m_warnings);
    }
    WorkBudget::SpendOnPage();
    // Listed before it is inserted, so that the clean-up below also sees a page whose insertion
    // failed; its Index() of 0 means there is nothing to remove.
    m_pages.push_back(m_source->Next(*m_document));
    PagesOf(*m_document).PushBack(m_pages.back());
    m_progress = m_source->Progress();
    if (m_progress < 1) return;
    m_status = Status::kSuccess;
    m_source.reset();
  } catch (const std::exception& error) {
    Stop(error.what());
    for (const Page& page : std::exchange(m_pages, {})) {
      if (const int number = page.Index()) PagesOf(*m_document).Remove(number);
    }
  }
}

void DocumentConversion::Stop(std::string reason) {
  SetFailed(std::move(reason));
  if (const PageSourcePtr source = std::move(m_source)) source->Abandon();
}

void DocumentConversion::ConvertNextPage() {
  const WorkBudget budget(m_input.bytes.size());
  TryNextPage();
  Require(m_status != Status::kFailure, m_error);
}

void DocumentConversion::Convert() {
  Require(TryConvert() != Status::kFailure, m_error);
}

ConversionState::Status DocumentConversion::TryConvert() {
  // One budget covers all the pages, while ConvertNextPage starts a new one for each.
  const WorkBudget budget(m_input.bytes.size());
  while (m_status == Status::kIncomplete) TryNextPage();
  return m_status;
}

void DocumentConversion::Cancel() {
  m_cancelled = true;
  if (m_status == Status::kIncomplete) Stop(kCancelled);
}

HandleId DocumentConversion::DocumentHandle() {
  // Clears the flag as it reads it, so ownership is given away only once.
  return std::exchange(m_isOwnDocument, false) ? m_document->Give() : m_document->Lend();
}

std::string DocumentConversion::ProgressLabel() const {
  if (m_status == Status::kSuccess) return "Done";
  if (m_status == Status::kFailure) return m_error == kCancelled ? "Cancelled" : "Failed";
  return m_pages.empty() ? "Not started" : Concat("Converted page ", m_pages.size());
}

}  // namespace corvex
