// The formats that pages can be written in (docs/export.md).
#pragma once

#include "pdf/page.h"
#include "sdf/options.h"

namespace corvex {

Bytes WriteEmf(const Page& page, const Options& options);
Bytes WriteSvg(const Page& page, const Options& options);

// Each takes the pages that the options choose.
Bytes WriteXps(Document& document, const Options& options);
Bytes WriteTiff(Document& document, const Options& options);
Bytes WriteHtml(Document& document, const Options& options);
Bytes WriteEpub(Document& document, const Options& html_options, const Options& epub_options);
Bytes WriteWord(Document& document, const Options& options);
Bytes WriteExcel(Document& document, const Options& options);
Bytes WritePowerPoint(Document& document, const Options& options);

// The same choice, and an error if there is no page.
std::vector<Page> PagesToExport(Document& document, const Options& options);

}  // namespace corvex
