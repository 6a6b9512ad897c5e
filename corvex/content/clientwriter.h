#pragma once

#include "content/elementwriter.h"
#include "sdf/document.h"

namespace corvex {

// A client's writer. It can be begun any number of times, and changes its target only when it is ended.
class ClientWriter final : public Resource {
 public:
  void Hold() const override;

  // `as_shown` takes coordinates from the lower left corner of the page as it is shown: cropped and turned.
  // The content may use the names of `resources`, which also receives those that it adds.
  void BeginOnPage(const Page& page, Placement placement, bool as_shown, bool compress,
                   const std::optional<Obj>& resources);
  void BeginOnStream(const Obj& stream, bool compress, const std::optional<Obj>& resources);
  void Begin(Document& document, bool compress);
  // Returns the stream that holds what was written; missing if that was nothing, to be added to a page.
  Obj End();

  // The writer, readied for an element. An error unless it has been begun.
  ElementWriter& WriterFor(const Element& element);
  ElementWriter& writer() const;
  void SetInitialState(const GState& state);

 private:
  struct Job {
    DocumentPtr document;
    // Missing for a new stream.
    Obj target;
    Placement placement = Placement::kReplace;
    Obj resources;
    bool hasInitialState = false;
  };

  void Start(Job job, bool compress);
  Obj Finish(const ContentWriter& content) const;

  Job m_job;
  std::unique_ptr<ElementWriter> m_writer;
};

}  // namespace corvex
