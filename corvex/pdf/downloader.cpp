/*
 * Downloads a remote PDF page by page and reports progress through the callbacks. Open,
 * FetchPageTree and Start must run in that order; Start creates a goal for each page and starts
 * the planner thread. Requests, arrivals and losses reach the planner as news kept under m_mutex,
 * which it takes as one bundle. It then works out what each goal still lacks, requests that for
 * wanted pages, and goes on until the whole file is there or Stop is called.
 */
#include "pdf/downloader.h"

#include "base/error.h"
#include "base/log.h"
#include "pdf/pagetree.h"

namespace corvex {
namespace {

// Parts that lie this close share a request. Where all is wanted, the bytes between them are no waste.
constexpr size_t kSparingGap = 1 << 10, kGenerousGap = 32 << 10;
// What lies deeper is fetched as it is read.
constexpr int kPageTreeLevels = 32;

}  // namespace

// Runs the change under the mutex, on the news not yet taken or on a new, empty set. Even a change
// that does nothing wakes the planner, which is how arrivals are announced.
template <class Change>
void Downloader::Tell(Change change) {
  const std::lock_guard lock(m_mutex);
  change(m_news ? *m_news : m_news.emplace());
  m_told.notify_one();
}

Downloader::Downloader(std::string url, size_t size, bool minimum, const VLM_DownloaderCallbacks& callbacks)
    : m_callbacks(callbacks),
      m_wantsAll(!minimum),
      m_file(std::make_shared<RemoteFile>(
          std::move(url), size,
          RemoteFile::Listener{
              .arrived = [this] { Tell([](News&) {}); },
              .failed =
                  [this](const std::string& text) { m_callbacks.error(text.c_str(), m_callbacks.user_data); },
              .requests_lost = std::bind_front(&Downloader::OnRequestsLost, this)})) {}

DocumentPtr Downloader::Open() {
  Require(!m_document, "The downloader already has its document");
  m_document = OpenRemoteDocument(m_file);
  m_isLinearized = m_document->Attached<RemoteOrigin>().is_linearized();
  return m_document;
}

int Downloader::FetchPageTree() {
  Require(m_document, "The downloader has no document");
  MissingParts parts(*m_document);
  auto lock = m_document->Lock();
  // Only objects that have arrived can name their children, so the rounds work downwards: the
  // catalog, then the root of the tree, then its kids.
  for (int level = 0; level < kPageTreeLevels; ++level) {
    const std::vector<Extent> missing = parts.OfPageTree();
    if (missing.empty()) break;
    lock.unlock();
    m_file->Await(AsRequests(missing));
    lock.lock();
  }
  return PagesOf(*m_document).Count();
}

void Downloader::Start(int page_count) {
  // Stop sets its flag under the same mutex, so it either finds the planner's thread to join or
  // keeps it from being started.
  const std::lock_guard lock(m_mutex);
  if (m_stopped || m_missing) return;
  Require(m_document, "The downloader has no document");
  m_missing.emplace(*m_document);
  for (int number = 1; number <= page_count; ++number) m_pages[number];
  m_planner = std::thread(&Downloader::Plan, this);
}

void Downloader::RequestPages(const std::vector<int>& numbers) {
  Tell([&](News& news) {
    // Advance goes through the list from the front, so {3, 4, 5} is stored as 5, 4, 3 and page 3
    // is requested last.
    news.wanted_pages.insert(news.wanted_pages.end(), numbers.rbegin(), numbers.rend());
  });
}

void Downloader::SetCurrentPage(int number) {
  if (m_wantsAll) RequestPages({number});
}

void Downloader::RequestAll() {
  m_wantsAll = true;
  m_file->RequestRest();
}

void Downloader::OnRequestsLost(const std::string& message, const std::vector<RemoteFile::Batch>& lost) {
  Tell([&](News& news) {
    for (const RemoteFile::Batch batch : lost) news.lost.emplace_back(batch, message);
  });
}

void Downloader::Stop() {
  Tell([&](News&) { m_stopped = true; });
  m_file->Stop();
  if (m_planner.joinable()) m_planner.join();
}

void Downloader::Plan() {
  if (m_wantsAll) m_file->RequestRest();
  while (const std::optional<News> news = AwaitNews()) {
    if (m_file->arrived() == m_file->size()) return Finish();
    Advance(*news);
  }
}

std::optional<Downloader::News> Downloader::AwaitNews() {
  std::unique_lock lock(m_mutex);
  m_told.wait(lock, [&] { return m_news || m_stopped; });
  return m_stopped ? std::nullopt : std::exchange(m_news, std::nullopt);
}

// Losses are handled before wishes. A page that was lost and is wanted again in the same news must
// be reset first, or it would still count as wanted and the new wish would be skipped.
void Downloader::Advance(const News& news) {
  // Only the pages whose own requests were lost fail; the others go on.
  for (const auto& [batch, message] : news.lost) {
    for (auto& [number, goal] : m_pages) {
      if (!goal.is_wanted || std::ranges::find(goal.batches, batch) == goal.batches.end()) continue;
      goal = Goal();
      m_callbacks.page_failed(number, message.c_str(), m_callbacks.user_data);
    }
  }
  for (const int number : news.wanted_pages) {
    const auto page = m_pages.find(number);
    if (page == m_pages.end() || page->second.is_wanted) continue;
    // The new goal drops the extent noted while the page was unwanted. The page made no request
    // for it, so waiting for it could hold the page up.
    page->second = {.is_wanted = true};
    AdvancePage(number);
  }
  // The iterator moves on before the call, which may erase the page's entry.
  for (auto page = m_pages.begin(); page != m_pages.end() && !m_stopped;) AdvancePage(page++->first);
  // The outline is never marked as wanted, so nothing is requested for it; it is reported once
  // other requests have brought its bytes.
  if (m_outline && Pursue(*m_outline, [&] { return m_missing->OfOutline(); })) {
    m_outline.reset();
    m_callbacks.bookmarks_updated(m_callbacks.user_data);
  }
}

void Downloader::AdvancePage(int number) {
  Goal& goal = m_pages.at(number);
  if (!Pursue(goal, [&] { return m_missing->OfPage(PagesOf(*m_document).Get(number), goal.is_wanted); }))
    return;
  m_pages.erase(number);
  m_callbacks.page_downloaded(number, m_callbacks.user_data);
}

bool Downloader::Pursue(Goal& goal, const std::function<std::vector<Extent>()>& find_missing) {
  if (!m_file->Has(goal.awaited)) return false;
  std::vector<Extent> missing;
  try {
    const auto lock = m_document->Lock();
    missing = find_missing();
  } catch (const std::exception& error) {
    // Whoever reads the page will meet the same error, and has somebody to tell.
    Log(LogLevel::kWarning, error.what());
  }
  if (missing.empty()) return true;
  // One extent stands for all of them: of 100 to 200 and 500 to 900 the second is awaited. Until
  // it is there, the goal is passed over without locking the document.
  goal.awaited = std::ranges::max(missing, {}, &Extent::end);
  if (goal.is_wanted) goal.batches.push_back(m_file->Request(AsRequests(missing)));
  return false;
}

void Downloader::Finish() {
  try {
    const auto lock = m_document->Lock();
    m_document->Attached<RemoteOrigin>().Complete();
  } catch (const std::exception& error) {
    m_callbacks.error(error.what(), m_callbacks.user_data);
  }
  // Every byte is there, so the remaining pages are reported without a search. This happens even
  // if Complete failed.
  for (const auto& [number, goal] : m_pages) m_callbacks.page_downloaded(number, m_callbacks.user_data);
  if (m_outline) m_callbacks.bookmarks_updated(m_callbacks.user_data);
  m_callbacks.document_complete(m_callbacks.user_data);
}

std::vector<Extent> Downloader::AsRequests(std::vector<Extent> extents) const {
  return Joined(std::move(extents), m_wantsAll ? kGenerousGap : kSparingGap);
}

}  // namespace corvex
