/*
 * Turns an input of a known format into PDF pages. OpenPageSource picks the reader by format: some
 * readers give a page source directly, while others build a whole document that PagesFrom wraps.
 * Opening a file and appending one both go through Convert, which draws all pages from that source
 * into one document.
 */
#include "convert/topdf.h"

#include "base/workbudget.h"
#include "convert/html/htmlconverter.h"
#include "convert/import/formats.h"
#include "pdf/pageimport.h"
#include "pdf/pagetree.h"

namespace corvex {
namespace {

// The page stands alone: it runs no script, and loads nothing but the data that it holds.
DocumentPtr ConvertHtml(ByteView file) {
  HtmlConverter converter;
  // The policy stands ahead of the file's text because a meta policy does not govern content that
  // precedes it. Inline styles are allowed, so the page keeps its own style elements.
  converter.Insert({"",
                    "<!DOCTYPE html><meta http-equiv=Content-Security-Policy content=\"default-src data:; "
                    "style-src data: 'unsafe-inline'\">" +
                        DecodeText(file),
                    {.scripts = false,
                     .block_local_files = true,
                     .proxy = {WebProxy::Type::kHttp, kDeadProxyHost, kDeadProxyPort}}});
  const DocumentPtr document = Document::Create();
  Require(converter.Convert(*document), "The HTML page could not be loaded");
  return document;
}

DocumentPtr Convert(const InputFile& input, const Options& options) {
  // The budget is sized by the input and stays in scope until the last page is made. The warnings
  // are dropped on return.
  const WorkBudget budget(input.bytes.size());
  Warnings warnings;
  return OpenPageSource(input, options, warnings)->All();
}

}  // namespace

PageSourcePtr OpenPageSource(const InputFile& input, const Options& options, Warnings& warnings) {
  const ByteView file = input.bytes;
  switch (input.format) {
    case InputFormat::kPdf: return PagesFrom(Document::Open(file));
    case InputFormat::kOffice: return PagesFrom(ConvertOffice(input, options));
    case InputFormat::kText: return OpenText(file, options, warnings);
    case InputFormat::kHtml: return PagesFrom(ConvertHtml(file));
    case InputFormat::kImage: return OpenImage(input.bytes, options);
    case InputFormat::kDicom: return OpenDicom(file, options);
    case InputFormat::kMetafile: return PagesFrom(ConvertMetafile(file));
    case InputFormat::kXps: return OpenXps(file, warnings);
    case InputFormat::kSvg: return PagesFrom(ConvertSvg(file, options, warnings));
    case InputFormat::kDxf: return PagesFrom(ConvertDxf(file, options, warnings));
    case InputFormat::kClosedCad: Fail("DWG and DGN drawings cannot be read; save the drawing as DXF");
    case InputFormat::kUnknown: break;
  }
  // An empty input gets its own message only if its format is unknown; otherwise the format's
  // reader deals with it.
  Fail(file.empty() ? "The input is empty" : "The input is damaged, or in no format that can be converted");
}

DocumentPtr OpenAsPdf(const std::string& path) {
  const DocumentPtr document = Convert(InputFile::Read(path), {});
  document->RequireReadable();
  return document;
}

void AppendAsPdf(Document& document, const InputFile& input, const Options& options) {
  document.RequireReadable();
  DocumentPtr converted;
  {
    // The scope ends before the target document is touched again, and `converted` is declared
    // outside to outlive it.
    const Call::Unlocked unlocked;
    converted = Convert(input, options);
  }
  InsertPages(document, INT64_MAX, PagesOf(*converted).All(), PageExtras::kBookmarks);
}

}  // namespace corvex
