#pragma once

#include "base/cancel.h"
#include "pdf/page.h"
#include "render/printermode.h"

namespace corvex {

// A PDF file with a sheet for each of these pages, which belong to one document and do not change.
Bytes LayOutForPrinting(const std::vector<Page>& pages, const PrinterMode& mode, CancelFlag cancel);

// Hands a PDF file to CUPS. An empty `printer` is the default one.
void SendToPrinter(ByteView file, const std::string& printer, const std::string& job_name,
                   const PrinterMode& mode, CancelFlag cancel);

}  // namespace corvex
