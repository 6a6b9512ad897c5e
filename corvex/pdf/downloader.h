#pragma once

#include "corvex/download.h"
#include "pdf/missingparts.h"

namespace corvex {

// Fetches a remote document page by page, and reports what has arrived. A thread of its own works out what
// the pages need; it holds the document's mutex only to look at objects that are there, and not while it
// waits.
class Downloader final : public Resource {
 public:
  Downloader(std::string url, size_t size, bool minimum, const VLM_DownloaderCallbacks& callbacks);
  ~Downloader() override { Stop(); }
  void OnDestroy() override { Stop(); }

  RemoteFile& file() { return *m_file; }

  // The steps of opening, in their order; the second needs the password to have been given.
  DocumentPtr Open();
  int FetchPageTree();
  void Start(int page_count);

  // None of these waits for the document or the server.
  bool IsLinearized() const { return m_isLinearized; }
  void RequestPages(const std::vector<int>& numbers);
  void SetCurrentPage(int number);
  void RequestAll();

 private:
  // What other threads have to tell the planner.
  struct News {
    std::vector<int> wanted_pages;  // The most urgent last.
    std::vector<std::pair<RemoteFile::Batch, std::string>> lost;
  };

  // A page or the outline, until it has been reported.
  struct Goal {
    // It is looked at again when these bytes are there.
    Extent awaited;
    bool is_wanted = false;
    // The requests made for it since it was wanted.
    std::vector<RemoteFile::Batch> batches;
  };

  template <class Change>
  void Tell(Change change);
  void OnRequestsLost(const std::string& message, const std::vector<RemoteFile::Batch>& lost);
  void Stop();

  void Plan();
  std::optional<News> AwaitNews();
  void Advance(const News& news);
  void AdvancePage(int number);
  // Says whether the goal is reached.
  bool Pursue(Goal& goal, const std::function<std::vector<Extent>()>& find_missing);
  void Finish();
  std::vector<Extent> AsRequests(std::vector<Extent> extents) const;

  const VLM_DownloaderCallbacks m_callbacks;
  std::atomic<bool> m_wantsAll;
  std::atomic<bool> m_stopped = false;
  bool m_isLinearized = false;
  DocumentPtr m_document;

  std::mutex m_mutex;
  std::condition_variable m_told;
  std::optional<News> m_news = News();
  std::thread m_planner;

  // The planner's own, once it has started.
  std::optional<MissingParts> m_missing;
  std::map<int, Goal> m_pages;
  std::optional<Goal> m_outline = Goal();

  // The last member, since its threads use the others.
  const std::shared_ptr<RemoteFile> m_file;
};

}  // namespace corvex
