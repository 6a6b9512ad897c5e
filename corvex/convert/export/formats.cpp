// The formats that need only a few lines.
#include "convert/export/formats.h"

#include "convert/export/markup.h"
#include "convert/export/svg.h"
#include "convert/pagechoice.h"
#include "convert/workbook.h"
#include "graphics/imagefile.h"
#include "render/pagedrawer.h"
#include "text/extraction.h"

namespace corvex {
namespace {

// The words that lie in no table, as a table with a row for each line.
FoundTable LinesBeside(const std::vector<FoundTable>& tables, const PageText& text, const Page& page) {
  // Indexed by word number, so the tables must have been found in this same text.
  std::vector<bool> taken(text.words.size());
  for (const FoundTable& table : tables) {
    for (const FoundCell& cell : table.cells) {
      for (const uint32_t word : cell.words) taken[word] = true;
    }
  }
  FoundTable lines{.page = page.Index(), .columns = 1};
  for (const ExtractedLine& line : text.lines) {
    // The cell takes the number of the next row, but rows grows only when the cell is kept. Lines
    // that are empty or wholly inside tables thus leave no gap in the numbering.
    FoundCell cell{.row = lines.rows, .box = {0, 0, page.Width(), 0}};
    for (uint32_t word = line.words.first; word < line.words.end(); ++word) {
      if (!taken[word]) cell.text += (cell.text.empty() ? "" : " ") + text.Utf8(text.words[word].chars);
    }
    if (cell.text.empty()) continue;
    lines.cells.push_back(std::move(cell));
    ++lines.rows;
  }
  return lines;
}

}  // namespace

// The error spares the writers from producing a file without pages.
std::vector<Page> PagesToExport(Document& document, const Options& options) {
  std::vector<Page> pages = ChosenPages(document, options);
  Require(!pages.empty(), "The document has no pages");
  return pages;
}

Bytes WriteSvg(const Page& page, const Options& options) {
  return Concat(kXmlDeclaration, SvgOfPage(page, PictureOptions::From(options)));
}

Bytes WriteTiff(Document& document, const Options& options) {
  using enum Bitmap::Format;
  // The names and the formats must stay in the same order, as the position of the chosen name
  // picks the format: "CMYK" is at 2 and gives kCmyk.
  const Bitmap::Format format =
      std::array{kRgb, kGray, kCmyk, kBilevel}[options["ColorSpace"].Choice({"RGB", "Gray", "CMYK", "Mono"})];
  PageDrawer drawer;
  drawer.SetDpi(PictureOptions::From(options).dpi);
  drawer.content = {.annotations = options["Annotations"].Bool(true), .caching = false};
  TiffWriter tiff;
  // A page for "Mono" is drawn in gray and only then reduced to two levels; the other formats are
  // drawn directly.
  for (const Page& page : PagesToExport(document, options))
    tiff.AddPage(drawer.ToBitmap(page, format == kBilevel ? kGray : format).Converted(format));
  return tiff.Finish();
}

// Collects the tables of all pages and, separately, the lines outside them, so that the lines come
// after the last table and not page by page.
Bytes WriteExcel(Document& document, const Options& options) {
  std::vector<FoundTable> tables, others;
  for (const Page& page : PagesToExport(document, options)) {
    const PageText text =
        ExtractText(page, {.flags = ExtractionOptions::kWithinCropBox, .annotations = true});
    const std::vector<FoundTable> found = FindTables(page, text);
    if (FoundTable lines = LinesBeside(found, text, page); lines.rows) others.push_back(std::move(lines));
    tables.insert(tables.end(), found.begin(), found.end());
  }
  // The default can be known only after the last page: without any table the text is exported,
  // with one it is left out unless the option asks for it.
  if (options["NonTableContent"].Bool(tables.empty()))
    tables.insert(tables.end(), others.begin(), others.end());
  return WriteWorkbook(tables);
}

}  // namespace corvex
