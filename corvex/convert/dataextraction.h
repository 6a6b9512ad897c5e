/*
 * Declares table extraction from a PDF file, as JSON text or workbook bytes.
 */
#pragma once

#include "sdf/options.h"

namespace corvex {

// The only engine.
constexpr int kTableEngine = 0;

std::string ExtractDataAsJson(const std::string& pdf_path, int engine, const Options& options);
Bytes ExtractDataAsWorkbook(const std::string& pdf_path, const Options& options);

}  // namespace corvex
