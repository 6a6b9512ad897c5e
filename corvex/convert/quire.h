// Quire, the web format: a ZIP archive with a JSON manifest, SVG pictures and XFDF (docs/quire.md).
#pragma once

#include "base/zip.h"
#include "convert/export/navigation.h"
#include "forms/appearancesource.h"

namespace corvex {

// An appearance that comes as the text of XFDF's `appearance` element.
struct AppearanceString {
  std::string id, text;
  // Its own, unless both are positive.
  double width = 0, height = 0;
};

struct QuirePage {
  int number;
  double width, height;
  Bytes svg, text;
  std::vector<Bytes> thumbnails;  // The small one first.
};

// What belongs to a document as a whole.
struct QuireDescription {
  std::string title;
  std::vector<OutlineEntry> outline;
  std::string xfdf;  // Left out if it is empty.
};

class QuireWriter {
 public:
  void AddAppearance(Document& source, const AppearanceReference& reference);
  void AddAppearance(const AppearanceString& appearance);
  void AddPage(QuirePage page) { m_pages.push_back(std::move(page)); }
  void SetDescription(QuireDescription description) { m_description = std::move(description); }
  Bytes Finish(const std::string& password = {}) const;

 private:
  // What the manifest says of one picture.
  struct Picture {
    std::string file;  // Empty where there was nothing to draw.
    double width = 0, height = 0;
  };
  struct Appearance {
    std::variant<AppearanceReference, std::string> key;
    Picture picture;
  };

  Picture AddForm(const Obj& form, double width, double height);

  std::vector<ZipEntry> m_files;
  std::vector<Appearance> m_appearances;
  std::vector<QuirePage> m_pages;
  std::optional<QuireDescription> m_description;
};

}  // namespace corvex
