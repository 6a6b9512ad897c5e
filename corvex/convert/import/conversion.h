#pragma once

#include "convert/import/pagesource.h"

namespace corvex {

// What a client can ask of a conversion that it holds.
class ConversionState {
 public:
  enum class Status { kSuccess, kIncomplete, kFailure };

  Status status() const { return m_status; }
  bool IsCancelled() const { return m_cancelled; }
  const std::string& error() const { return m_error; }
  size_t WarningCount() const { return m_warnings.size(); }
  const std::string& Warning(size_t index) const { return m_warnings.At(index); }

 protected:
  static constexpr const char* kCancelled = "The conversion was cancelled";

  void SetFailed(std::string reason) {
    m_status = Status::kFailure;
    m_error = std::move(reason);
  }

  Status m_status = Status::kIncomplete;
  bool m_cancelled = false;
  std::string m_error;
  Warnings m_warnings;
};

// Appends an input's pages to a document, one at each step.
class DocumentConversion final : public Resource, public ConversionState {
 public:
  // Without a target it makes a document.
  DocumentConversion(Document* target, InputFile input, Options options);
  void Hold() const override { m_document->Hold(); }
  void OnDestroy() override { Cancel(); }

  // A failure takes the pages so far out again. After the last page these do nothing.
  void ConvertNextPage();
  void Convert();
  Status TryConvert();
  // The pages so far stay. A conversion that has ended keeps its status.
  void Cancel();

  // One that it made becomes the client's; a target stays whose it was.
  HandleId DocumentHandle();
  double progress() const { return m_progress; }
  std::string ProgressLabel() const;
  size_t PageCount() const { return m_pages.size(); }

 private:
  void TryNextPage();
  void Stop(std::string reason);

  DocumentPtr m_document;
  bool m_isOwnDocument;
  InputFile m_input;
  Options m_options;
  PageSourcePtr m_source;
  std::vector<Page> m_pages;
  double m_progress = 0;
};

}  // namespace corvex
