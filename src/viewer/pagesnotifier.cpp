#include "viewer/pagesnotifier.h"

#include <map>
#include <thread>
#include <utility>

namespace velmora {
namespace {

constexpr std::chrono::milliseconds kBatchTime{100};

class PagesDownloadedNotifier {
 public:
  PagesDownloadedNotifier() {
    std::thread([this] {
      while (true) SendBatch();
    }).detach();
  }

  void Add(std::shared_ptr<DocumentRecord> record, std::set<uint32_t> pages) {
    std::lock_guard lock(m_mutex);
    m_pages[std::move(record)].merge(pages);
    m_arrived.notify_one();
  }

 private:
  using Batch = std::map<std::shared_ptr<DocumentRecord>, std::set<uint32_t>>;

  Batch TakeBatch() {
    std::unique_lock lock(m_mutex);
    m_arrived.wait(lock, [&] { return !m_pages.empty(); });
    lock.unlock();
    std::this_thread::sleep_for(kBatchTime);
    lock.lock();
    return std::exchange(m_pages, {});
  }

  // The pages of a locked document join the next batch, so that it holds up no other.
  void SendBatch() {
    for (const auto& [record, pages] : TakeBatch()) {
      try {
        if (!record->SendPagesDownloaded(pages)) Add(record, pages);
      } catch (const std::exception&) {
        // The document has been deleted meanwhile, and there is no request to answer.
      }
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_arrived;
  Batch m_pages;
};

}  // namespace

void AddDownloadedPage(std::shared_ptr<DocumentRecord> record, uint32_t page) {
  static auto* notifier = new PagesDownloadedNotifier;  // Its thread runs until the process ends.
  notifier->Add(std::move(record), {page});
}

}  // namespace velmora
