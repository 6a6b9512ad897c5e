// Quire, the web format: a ZIP archive with a JSON manifest, SVG pictures and XFDF (docs/quire.md).
#pragma once

#include "base/zip.h"
#include "forms/appearancesource.h"
#include "render/displaylist.h"

namespace corvex {

// An appearance that comes as the text of XFDF's `appearance` element.
struct AppearanceString {
  std::string id, text;
  // Its own, unless both are positive.
  double width = 0, height = 0;
};

class QuireWriter {
 public:
  void AddAppearance(Document& source, const AppearanceReference& reference);
  void AddAppearance(const AppearanceString& appearance);
  Bytes Finish() const;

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

  Picture AddPicture(std::string file, const Page& page, const ListOptions& options = {});
  Picture AddForm(const Obj& form, double width, double height);

  std::vector<ZipEntry> m_files;
  std::vector<Appearance> m_appearances;
};

}  // namespace corvex
