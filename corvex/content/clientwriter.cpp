/*
 * Runs one writing job at a time. Start pairs an ElementWriter with a Job that names the document,
 * the target and the client's resources. End turns the collected content into a new stream, a
 * replaced stream or page content, then clears both so that another job can begin.
 */
#include "content/clientwriter.h"

namespace corvex {

void ClientWriter::Hold() const {
  if (m_writer) m_writer->Hold();
  m_job.resources.Hold();
}

void ClientWriter::BeginOnPage(const Page& page, Placement placement, bool as_shown, bool compress,
                               const std::optional<Obj>& resources) {
  Require(page.IsValid(), "The page is not valid");
  Start({page.document().Share(), page.obj(), placement, resources.value_or(Obj())}, compress);
  // Start must come first, since it makes the writer. The inverse matrix takes coordinates of the
  // shown page back to the page's default user space.
  if (as_shown) m_writer->Shift(page.DefaultMatrix().Inverse());
}

void ClientWriter::BeginOnStream(const Obj& stream, bool compress, const std::optional<Obj>& resources) {
  Require(stream.IsStream(), "The object is not a stream");
  Start({stream.document().Share(), stream, Placement::kReplace, resources.value_or(Obj())}, compress);
}

void ClientWriter::Begin(Document& document, bool compress) {
  Start({document.Share()}, compress);
}

void ClientWriter::Start(Job job, bool compress) {
  // Both checks come before any member changes, so a refused start leaves a running job as it was.
  Require(!m_writer, "The writer has been begun already; end it first");
  Require(!job.resources.Exists() || job.resources.IsDict(), "The resources are not a dictionary");
  m_writer = std::make_unique<ElementWriter>(*job.document,
                                             compress ? Obj::Compression::kFlate : Obj::Compression::kNone);
  m_job = std::move(job);
}

Obj ClientWriter::End() {
  if (!m_writer) return {};
  // Moved out first, so that the writer can be begun again even if finishing throws.
  const std::unique_ptr<ElementWriter> writer = std::move(m_writer);
  // Finish reads m_job, so the job is cleared only afterwards.
  Obj stream = Finish(writer->content().IncludeResources(m_job.resources));
  const Job job = std::exchange(m_job, {});
  // The target's /Resources now hold the names that were chosen, and the client's dictionary
  // receives them here. A dictionary of another document is left unchanged.
  if (job.resources && &job.resources.document() == job.document.get())
    ResourceNamer(job.resources).Include(job.target["Resources"]);
  // The handle that is made of the stream needs its document open.
  Call::Keep(job.document);
  return stream;
}

Obj ClientWriter::Finish(const ContentWriter& content) const {
  // No target means a new stream, and a target that is not a stream is taken as a page dictionary.
  if (!m_job.target.Exists()) return content.ToStream();
  if (!m_job.target.IsStream()) return content.PlaceOnPage(m_job.target, m_job.placement);
  content.ReplaceStream(m_job.target);
  return m_job.target;
}

// A form that is rewritten while it is read from within a page is drawn in the state that the page gives it.
ElementWriter& ClientWriter::WriterFor(const Element& element) {
  // A state set by the client wins, and once something is written it is too late for another. The
  // call of writer() also makes sure that m_writer can be dereferenced below.
  if (!writer().HasBegun() && !m_job.hasInitialState && element.source &&
      element.source->holder == m_job.target)
    SetInitialState(element.source->initialState);
  return *m_writer;
}

ElementWriter& ClientWriter::writer() const {
  Require(m_writer, "The writer has not been begun");
  return *m_writer;
}

void ClientWriter::SetInitialState(const GState& state) {
  writer().SetInitialState(state);
  m_job.hasInitialState = true;
}

}  // namespace corvex
