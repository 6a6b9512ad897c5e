/*
 * Serves the exports of pages, documents and files to other formats. Most calls pick a writer at
 * compile time: Save and SavePage run it and write its bytes, and FromFile first opens the input
 * as a PDF and then does the same as for a document. Each of these helpers sets up a WorkBudget
 * before the costly work, which finds it through the thread. Quire output goes through a
 * QuireStream instead, which the monitor calls also advance step by step.
 */
#include "base/bandpool.h"
#include "base/files.h"
#include "base/mupdf.h"
#include "base/workbudget.h"
#include "convert/export/formats.h"
#include "convert/export/markup.h"
#include "convert/export/quiredocument.h"
#include "convert/export/svg.h"
#include "convert/topdf.h"
#include "corvex/export.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

// Has the handle's type, because a bare nullptr would reach the Serve template as std::nullptr_t.
constexpr VLM_Obj kNoOptions = nullptr;

// Answers for the modules that callers may ask about: their conversions are part of this library.
bool IsBuiltIn() {
  return true;
}

// What a conversion may cost follows the length of its input: the file up to its last cross-reference
// section, nothing for a document made in memory.
WorkBudget BudgetFor(Document& document) {
  // A negative position counts as 0. The two flags let the budget notice a cancelled thread or a
  // document being destroyed.
  return WorkBudget(std::max<int64_t>(MuStartXref(document.raw()), 0), CancelFlag::OfThread(),
                    document.DestroyingFlag());
}

WorkBudget BudgetFor(const std::string& input) {
  // Here the whole file counts: an input of 5000 bytes gives a budget for 5000.
  return WorkBudget(FileReader(input).size());
}

// A conversion that was cancelled, or whose document went, while it encoded writes nothing.
void WriteOutput(const std::string& path, ByteView bytes) {
  // Spend is static and finds the budget through the thread, so callers keep a WorkBudget or a
  // Loan alive around this call.
  WorkBudget::Spend(0);
  WriteFile(path, bytes);
}

template <auto Write>
void SavePage(const Page& page, const std::string& path, const Options& options) {
  // Not used by name, but it has to live until the output is written.
  const WorkBudget budget = BudgetFor(page.document());
  WriteOutput(path, Write(page, options));
}

// The first page goes to "name.svg", and page 2 to "name_2.svg".
std::string PathOfPage(const std::string& path, const std::vector<Page>& pages, const Page& page) {
  // The last dot counts only if no slash follows it: page 2 of "out.d/page" goes to
  // "out.d/page_2", not into another folder.
  const size_t dot = path.find_last_of("./"), stem = dot != path.npos && path[dot] == '.' ? dot : path.size();
  // Compares addresses, so `page` must be an element of `pages` and not a copy. The number is the
  // page's own in the document: exporting pages 3 and 5 gives "name.svg" and "name_5.svg".
  return &page == &pages.front() ? path : Concat(path.substr(0, stem), '_', page.Index(), path.substr(stem));
}

template <auto Write>
void SaveEachPage(Document& document, const std::string& path, const Options& options) {
  const WorkBudget budget = BudgetFor(document);
  const std::vector<Page> pages = PagesToExport(document, options);
  // SavePage sets up a further budget for each page, within the one for the whole call.
  for (const Page& page : pages) SavePage<Write>(page, PathOfPage(path, pages, page), options);
}

// What each page takes from the document is gathered here in turn; the pages are then drawn, encoded and
// written on the drawing threads, a few pages for each thread at a time.
void SaveSvgPages(Document& document, const std::string& path, const Options& options) {
  const WorkBudget budget = BudgetFor(document);
  // Fetched on this thread, because OfThread would answer for the drawing thread if asked inside
  // the task.
  WorkBudget* const payer = WorkBudget::OfThread();
  const PictureOptions chosen = PictureOptions::From(options);
  const std::vector<Page> pages = PagesToExport(document, options);
  // Limits how many page sources are held at once: with 8 threads, 40 pages go in batches of 16,
  // 16 and 8.
  const size_t batch = 2 * static_cast<size_t>(BandPool::Width());
  for (size_t first = 0; first < pages.size(); first += batch) {
    std::vector<std::pair<std::string, SvgSource>> sources;
    for (size_t index = first; index < std::min(pages.size(), first + batch); ++index)
      sources.emplace_back(PathOfPage(path, pages, pages[index]), SvgSourceOf(pages[index]));
    // The tasks refer to `sources`, `chosen` and `payer` on this stack, so they must all have
    // ended when Run returns.
    BandPool::Shared().Run(static_cast<int>(sources.size()), [&](int index) {
      // Comes first in the task, so that both the drawing and the check in WriteOutput are charged
      // to the caller's budget.
      const WorkBudget::Loan loan(payer);
      const auto& [file, source] = sources[index];
      WriteOutput(file, Concat(kXmlDeclaration, SvgOf(source, chosen)));
    });
  }
}

template <auto Write>
void Save(Document& document, const std::string& path, const Options& options) {
  const WorkBudget budget = BudgetFor(document);
  // The output is built in memory as a whole, so a writer that throws leaves an existing file at
  // `path` as it was.
  WriteOutput(path, Write(document, options));
}

// Bypasses WriteOutput, as the stream writes its own file.
void SaveQuire(Document& document, const std::string& path, const Options& options) {
  const WorkBudget budget = BudgetFor(document);
  QuireStream(document, options).SaveTo(path);
}

template <auto SaveDocument>
void FromFile(const std::string& input, const std::string& path, const Options& options) {
  const WorkBudget budget = BudgetFor(input);
  // The opened document is a temporary that lasts to the end of this statement, and so through the
  // whole export. SaveDocument then sets up its own budget, measured by the document instead of
  // the input.
  SaveDocument(*OpenAsPdf(input), path, options);
}

}  // namespace

VLM_Exception VLM_ConvertPageToEmf(VLM_Page page, VLM_UString path) {
  return Serve(SavePage<WriteEmf>, page, path, kNoOptions);
}

// Pages are written one after the other on this thread, unlike those of SVG.
VLM_Exception VLM_ConvertDocToEmf(VLM_PDFDoc doc, VLM_UString path) {
  return Serve(SaveEachPage<WriteEmf>, doc, path, kNoOptions);
}

VLM_Exception VLM_ConvertPageToSvg(VLM_Page page, VLM_UString path) {
  return VLM_ConvertPageToSvgWithOptions(page, path, kNoOptions);
}

VLM_Exception VLM_ConvertPageToSvgWithOptions(VLM_Page page, VLM_UString path, VLM_Obj options) {
  return Serve(SavePage<WriteSvg>, page, path, options);
}

VLM_Exception VLM_ConvertDocToSvg(VLM_PDFDoc doc, VLM_UString path) {
  return VLM_ConvertDocToSvgWithOptions(doc, path, kNoOptions);
}

// Uses SaveSvgPages rather than SaveEachPage, which spreads the drawing over threads; files are
// named in the same way.
VLM_Exception VLM_ConvertDocToSvgWithOptions(VLM_PDFDoc doc, VLM_UString path, VLM_Obj options) {
  return Serve(SaveSvgPages, doc, path, options);
}

VLM_Exception VLM_ConvertToXps(VLM_PDFDoc doc, VLM_UString path, VLM_Obj options) {
  return Serve(Save<WriteXps>, doc, path, options);
}

// FromFile wraps the very function that serves open documents, so a change to Save reaches both
// calls.
VLM_Exception VLM_ConvertFileToXps(VLM_UString input, VLM_UString path, VLM_Obj options) {
  return Serve(FromFile<Save<WriteXps>>, input, path, options);
}

VLM_Exception VLM_ConvertToQuire(VLM_PDFDoc doc, VLM_UString path, VLM_Obj options) {
  return Serve(SaveQuire, doc, path, options);
}

VLM_Exception VLM_ConvertFileToQuire(VLM_UString input, VLM_UString path, VLM_Obj options) {
  return Serve(FromFile<SaveQuire>, input, path, options);
}

VLM_Exception VLM_ConvertToHtml(VLM_PDFDoc doc, VLM_UString path, VLM_Obj options) {
  return Serve(Save<WriteHtml>, doc, path, options);
}

VLM_Exception VLM_ConvertFileToHtml(VLM_UString input, VLM_UString path, VLM_Obj options) {
  return Serve(FromFile<Save<WriteHtml>>, input, path, options);
}

VLM_Exception VLM_ConvertToWord(VLM_PDFDoc doc, VLM_UString path, VLM_Obj options) {
  return Serve(Save<WriteWord>, doc, path, options);
}

VLM_Exception VLM_ConvertFileToWord(VLM_UString input, VLM_UString path, VLM_Obj options) {
  return Serve(FromFile<Save<WriteWord>>, input, path, options);
}

VLM_Exception VLM_ConvertToExcel(VLM_PDFDoc doc, VLM_UString path, VLM_Obj options) {
  return Serve(Save<WriteExcel>, doc, path, options);
}

VLM_Exception VLM_ConvertFileToExcel(VLM_UString input, VLM_UString path, VLM_Obj options) {
  return Serve(FromFile<Save<WriteExcel>>, input, path, options);
}

VLM_Exception VLM_ConvertToPowerPoint(VLM_PDFDoc doc, VLM_UString path, VLM_Obj options) {
  return Serve(Save<WritePowerPoint>, doc, path, options);
}

VLM_Exception VLM_ConvertFileToPowerPoint(VLM_UString input, VLM_UString path, VLM_Obj options) {
  return Serve(FromFile<Save<WritePowerPoint>>, input, path, options);
}

VLM_Exception VLM_ConvertToTiff(VLM_PDFDoc doc, VLM_UString path, VLM_Obj options) {
  return Serve(Save<WriteTiff>, doc, path, options);
}

VLM_Exception VLM_ConvertFileToTiff(VLM_UString input, VLM_UString path, VLM_Obj options) {
  return Serve(FromFile<Save<WriteTiff>>, input, path, options);
}

// Has a lambda of its own because Save passes on one set of options, and WriteEpub takes two.
VLM_Exception VLM_ConvertToEpub(VLM_PDFDoc doc, VLM_UString path, VLM_Obj html_options,
                                VLM_Obj epub_options) {
  return Serve(
      [](Document& document, std::string to, Options html, Options epub) {
        const WorkBudget budget = BudgetFor(document);
        WriteOutput(to, WriteEpub(document, html, epub));
      },
      doc, path, html_options, epub_options);
}

VLM_Exception VLM_ConvertFileToEpub(VLM_UString input, VLM_UString path, VLM_Obj html_options,
                                    VLM_Obj epub_options) {
  return Serve(
      [](std::string from, std::string to, Options html, Options epub) {
        const WorkBudget budget = BudgetFor(from);
        WriteOutput(to, WriteEpub(*OpenAsPdf(from), html, epub));
      },
      input, path, html_options, epub_options);
}

// Returns the stream before the conversion is written out; the caller drives it through the
// filter.
VLM_Exception VLM_ConvertToQuireStream(VLM_PDFDoc doc, VLM_Obj options, VLM_Filter* result) {
  return Serve(result, Make<QuireStream, Document&, const Options&>, doc, options);
}

VLM_Exception VLM_ConvertFileToQuireStream(VLM_UString input, VLM_Obj options, VLM_Filter* result) {
  return Serve(
      result,
      [](std::string from, Options chosen) {
        // Nothing else here holds the opened document, so the stream depends on keeping what it
        // reads later.
        return std::make_shared<QuireStream>(*OpenAsPdf(from), chosen);
      },
      input, options);
}

// A monitor handle stands for a QuireStream, so these calls go straight to its members.
VLM_Exception VLM_ConversionMonitorNext(VLM_ConversionMonitor monitor, VLM_Bool* result) {
  return Serve(result, &QuireStream::Step, monitor);
}

VLM_Exception VLM_ConversionMonitorReady(VLM_ConversionMonitor monitor, VLM_Bool* result) {
  return Serve(result, &QuireStream::IsReady, monitor);
}

VLM_Exception VLM_ConversionMonitorProgress(VLM_ConversionMonitor monitor, uint32_t* result) {
  return Serve(result, &QuireStream::Progress, monitor);
}

// Hands out a new filter made from the archive's bytes, not the stream itself.
VLM_Exception VLM_ConversionMonitorFilter(VLM_ConversionMonitor monitor, VLM_Filter* result) {
  return Serve(
      result, [](QuireStream& stream) { return Filter::FromBytes(stream.Archive()); }, monitor);
}

// Ends the monitor; its handle must not be used in the calls above afterwards.
VLM_Exception VLM_ConversionMonitorDestroy(VLM_ConversionMonitor monitor) {
  return ServeDestroy<QuireStream>(monitor);
}

VLM_Exception VLM_PDF2WordModuleIsModuleAvailable(VLM_Bool* result) {
  return Serve(result, IsBuiltIn);
}

VLM_Exception VLM_PDF2HtmlReflowParagraphsModuleIsModuleAvailable(VLM_Bool* result) {
  return Serve(result, IsBuiltIn);
}

VLM_Exception VLM_StructuredOutputModuleIsModuleAvailable(VLM_Bool* result) {
  return Serve(result, IsBuiltIn);
}
