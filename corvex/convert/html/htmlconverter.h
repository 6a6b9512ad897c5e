#pragma once

#include "base/settings.h"
#include "convert/html/contents.h"
#include "convert/html/webpage.h"
#include "sdf/document.h"

namespace corvex {

// Prints web pages with Chromium and appends them to a document.
class HtmlConverter {
 public:
  // The browser, or the folder that holds it; empty for the one on the PATH.
  static inline Setting<std::string> module_path{""};
  static Program BrowserProgram();

  void Insert(WebSource source) { m_sources.push_back({std::move(source)}); }
  void InsertContents(ContentsSettings settings) { m_sources.push_back({{}, std::move(settings)}); }
  // False, with the document as it was, if a page could not be loaded.
  bool Convert(Document& document);

  int http_status() const { return m_httpStatus; }
  const std::string& log() const { return m_log; }

  PaperSettings paper;
  WebSession session;
  int outline_depth = 0;  // 0 for no outline.
  std::string outline_path, log_path;
  bool compressed = true, quiet = false;
  // 0 leaves the images as the browser wrote them.
  int image_dpi = 0, image_quality = 0;

 private:
  struct Source {
    WebSource page;
    std::optional<ContentsSettings> contents;
  };
  // A source, printed.
  struct Section {
    const Source* source;
    DocumentPtr document;
    std::vector<WebControl> controls;
  };

  std::optional<std::vector<Section>> PrintPages();
  std::vector<Heading> PrintContents(std::vector<Section>& sections);
  PrintedPage Print(const WebSource& source);
  void Append(Document& document, const std::vector<Section>& sections,
              const std::vector<Heading>& headings) const;

  std::vector<Source> m_sources;
  int m_httpStatus = 0;
  std::string m_log;
};

}  // namespace corvex
