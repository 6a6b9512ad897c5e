#pragma once

#include "convert/export/navigation.h"
#include "convert/export/scene.h"
#include "text/extraction.h"

namespace corvex {

// What an `svg` element shows of pictures: `options`, with their masks.
PictureOptions SvgPictures(PictureOptions options);

// An `svg` element that needs no font and no other file. `extras` are further elements on top. The ids within
// start with `prefix`, so that several can stand in one HTML file.
std::string SvgElement(const Scene& scene, std::string_view extras = {}, std::string_view prefix = {});

// What a page's SVG takes from its document. The rest of the work needs no document, and so no lock on it.
struct SvgSource {
  ShownPage shown;
  TextSource text;
  std::string links;
  std::string prefix;
};
SvgSource SvgSourceOf(const Page& page, const PageAddress& address = {});
std::string SvgOf(const SvgSource& source, const PictureOptions& options);

// The same for a page with its annotations. Its text lies unseen over the glyphs, to be found and selected.
std::string SvgOfPage(const Page& page, const PictureOptions& options, const PageAddress& address = {});

}  // namespace corvex
