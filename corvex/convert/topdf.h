// Other formats to PDF; docs/import.md has the formats and their options.
#pragma once

#include "convert/import/pagesource.h"

namespace corvex {

// Reads the input as far as it takes to start on its pages. `warnings` must outlive the result.
PageSourcePtr OpenPageSource(const InputFile& input, const Options& options, Warnings& warnings);

// A file of any format that can be converted, in a document of its own. A PDF file is opened as it is.
DocumentPtr OpenAsPdf(const std::string& path);

// Converts elsewhere first, so that a failure leaves the document as it was.
void AppendAsPdf(Document& document, const InputFile& input, const Options& options = {});

}  // namespace corvex
