/*
 * Turns a font's name into a font program by way of a list, fonts.json, at the address that was
 * set. Find asks the current Server, which looks the name up and has Fetch take the file from the
 * disk cache or else from the network. Each Server also remembers its results, failures included,
 * under one mutex. A change of address replaces the whole Server, while threads still using the
 * old one keep it alive through their shared pointer.
 */
#include "graphics/webfonts.h"

#include <filesystem>
#include <map>
#include <thread>

#include "base/files.h"
#include "base/http.h"
#include "base/log.h"
#include "base/settings.h"
#include "graphics/fontprogram.h"
#include "sdf/options.h"

namespace corvex::web_fonts {
namespace {

constexpr std::chrono::seconds kSilenceLimit{5};

// Atomic because a running request polls it while its server's mutex is held.
std::atomic<bool> g_downloading = true;

// Empty where nothing is kept between runs.
std::filesystem::path CacheFolder() {
  const std::string folder = settings::persistent_cache_folder.Get();
  return folder.empty() ? std::filesystem::path() : std::filesystem::path(folder) / "pagewright-fonts";
}

// What is known of one address. Whatever failed once is not asked for again.
class Server {
 public:
  explicit Server(std::string url) : m_url(std::move(url)) {}

  const std::string& url() const { return m_url; }
  // Takes no lock: it would wait for the very download that it is meant to stop.
  void Abandon() { m_abandoned = true; }

  std::vector<std::string> Names() {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    for (const auto& [name, file] : List().Entries()) names.push_back(name);
    return names;
  }

  // A document's font name only chooses from the list; it never becomes part of an address.
  FontProgramPtr Font(std::string_view name) {
    // Held through the download, so two threads that want the same font fetch it once, and others
    // wait.
    std::lock_guard lock(m_mutex);
    const Options file = List()[name];
    if (!file.IsText()) return nullptr;
    // Keyed by file, so two names listed with one file share a program. The entry starts as null
    // and stays so after a failure, which keeps the next call from asking again.
    const auto [font, is_new] = m_fonts.try_emplace(file.Text());
    if (is_new)
      font->second = Fetch(file.Text(), [](Bytes bytes) { return FontProgram::Load(std::move(bytes)); });
    return font->second;
  }

  // Forgets only the empty list and the null fonts; what was loaded stays.
  void RetryFailures() {
    std::lock_guard lock(m_mutex);
    if (m_list && !*m_list) m_list.reset();
    std::erase_if(m_fonts, [](const auto& font) { return !font.second; });
  }

 private:
  const Options& List() {
    // A failed list is stored too, as an empty one, so no name is found until RetryFailures drops
    // it.
    if (!m_list) m_list = Fetch("fonts.json", [](Bytes json) { return Options::Parse(json); });
    return *m_list;
  }

  // A failure is logged and gives the empty result, since a page can be drawn without its font.
  template <class Parse>
  std::invoke_result_t<Parse, Bytes> Fetch(const std::string& file, Parse parse) const {
    const std::string url = Concat(m_url, m_url.ends_with('/') ? "" : "/", file);
    const std::filesystem::path folder = CacheFolder(),
                                kept = folder / std::to_string(std::hash<std::string>()(url));
    try {
      // Comes before the check of g_downloading, so that kept files still serve while downloads
      // are off.
      if (!folder.empty() && std::filesystem::exists(kept)) return parse(ReadFile(kept));
      if (!g_downloading) return {};
      const HttpResponse response =
          HttpClient().Fetch({.url = url, .silence_limit = kSilenceLimit, .cancelled = [&] {
                                return m_abandoned || !g_downloading;
                              }});
      Require(response.IsSuccess(), "HTTP status ", response.status);
      // Parsed before it is written, so that a body on which the parser throws is never kept.
      auto parsed = parse(response.body);
      // If the folder cannot be made, the file is merely not kept.
      std::error_code ignored;
      if (!folder.empty() && (std::filesystem::create_directories(folder, ignored), !ignored))
        WriteFile(kept, response.body);
      return parsed;
    } catch (const std::exception& error) {
      Log(LogLevel::kWarning, Concat("Cannot fetch the web font file ", file, ": ", error.what()));
      return {};
    }
  }

  const std::string m_url;
  std::atomic<bool> m_abandoned = false;
  std::mutex m_mutex;
  std::optional<Options> m_list;
  std::map<std::string, FontProgramPtr> m_fonts;
};

// Never destroyed, so that it can still be used while the program exits.
Setting<std::shared_ptr<Server>>& Current() {
  static auto* server = new Setting<std::shared_ptr<Server>>(nullptr);
  return *server;
}

}  // namespace

void SetAddress(const std::string& url) {
  // Called only for its check; whatever it throws leaves the old server in place.
  if (!url.empty()) HttpClient::OriginOf(url);
  Current().Update([&](std::shared_ptr<Server>& server) {
    if (server) server->Abandon();
    server = url.empty() ? nullptr : std::make_shared<Server>(url);
  });
  ++settings::drawing_revision;
}

void SetDownloading(bool enabled) {
  g_downloading = enabled;
  // The flag must be set by now, or the retried requests would be refused again.
  if (const auto server = Current().Get(); server && enabled) server->RetryFailures();
  ++settings::drawing_revision;
}

void PreCache() {
  const std::shared_ptr<Server> server = Current().Get();
  Require(server, "There is no default server of web fonts; set an address first");
  // The thread holds its own reference to the server. If the address changes meanwhile, Abandon
  // cancels its remaining requests.
  std::thread([server] {
    for (const std::string& name : server->Names()) server->Font(name);
  }).detach();
}

void ClearCache() {
  // Setting the same address again makes a new Server, which drops the fonts held in memory.
  if (const auto server = Current().Get()) SetAddress(server->url());
  if (const auto folder = CacheFolder(); !folder.empty()) std::filesystem::remove_all(folder);
}

// May block on the network, for the list as well as for the font.
FontProgramPtr Find(std::string_view name) {
  const std::shared_ptr<Server> server = Current().Get();
  return server ? server->Font(name) : nullptr;
}

}  // namespace corvex::web_fonts
