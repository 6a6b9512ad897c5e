/*
 * Converts a list of web pages and tables of contents into pages at the end of a document. Convert
 * prints the pages first, then the tables, whose page numbers depend on the length of everything
 * before them, and appends the result last. Until that step the target document is untouched, so a
 * failed load leaves no trace in it. Links with the marker scheme carry an index through the
 * browser; Append turns them into jumps or form fields, or removes them.
 */
#include "convert/html/htmlconverter.h"

#include <charconv>

#include "annots/annot.h"
#include "convert/html/controls.h"
#include "edit/optimizer.h"
#include "pdf/bookmark.h"
#include "pdf/pageimport.h"
#include "pdf/pagetree.h"

namespace corvex {
namespace {

// The page numbers in a table of contents may change its own length.
constexpr int kMaxContentsPasses = 3;

int PageCount(const DocumentPtr& document) {
  // A table of contents that is not printed yet counts as one page, the first guess of
  // PrintContents.
  return document ? PagesOf(*document).Count() : 1;
}

void CollectHeadings(Document& document, int pages_before, std::vector<Heading>& headings) {
  const Bookmark first = Bookmark::First(document);
  if (!first.IsValid()) return;
  for (const Bookmark& item : first.Onwards()) {
    const Destination destination = Action::Of(item.obj()).Dest();
    // Bookmarks that lead to no page are left out.
    if (const std::optional<Page> page = destination.TargetPage()) {
      // Item 3 of an XYZ destination is its top edge. Where there is no number, the top of the
      // page's crop box stands in.
      const double top = destination.Explicit().At(3).AsNumber(page->CropBox().y2);
      headings.push_back(
          {Bookmark::kTitle.Get(item.obj()), item.Indent(), pages_before + page->Index(), top});
    }
  }
}

Destination DestinationOf(const Heading& heading, const std::vector<Page>& pages) {
  // Heading pages count from 1 across all converted pages, so page 4 is pages[3], whatever the
  // document held before.
  return Destination::Create(pages.at(heading.page - 1), Destination::Fit::kFitH, {heading.top});
}

void AddOutline(const std::vector<Page>& pages, const std::vector<Heading>& headings, int depth) {
  std::vector<Bookmark> ancestors;
  for (const Heading& heading : headings) {
    if (heading.level > depth) continue;
    Document& document = pages.front().document();
    const Bookmark item = Bookmark::Create(document, heading.title);
    Action::GoTo(DestinationOf(heading, pages)).AssignTo(item.obj());
    // Keeps only the ancestors above this level. For levels 1, 3, 2 the 3 goes under the 1, since
    // no level 2 precedes it; the 2 then cuts the list back to the 1 and becomes its second child.
    ancestors.resize(std::min<size_t>(ancestors.size(), heading.level - 1));
    ancestors.empty() ? Bookmark::AddRoot(document, item) : ancestors.back().AddChild(item);
    ancestors.push_back(item);
  }
}

// The index that a link of our own making carries; past any list for one that the page made up.
std::optional<size_t> MarkerOf(const Annot& link) {
  const Bytes uri = link.obj()["A"]["URI"].AsBytes();
  if (!uri.starts_with(kMarkerScheme)) return std::nullopt;
  // from_chars leaves this value alone if there are no digits or too many.
  size_t index = SIZE_MAX;
  std::from_chars(uri.data() + kMarkerScheme.size(), uri.data() + uri.size(), index);
  return index;
}

void Decompress(Document& document) {
  for (int number = 1; number < document.XRefSize(); ++number) {
    const Obj stream = document.Object(number);
    // A stream with another filter, such as a JPEG image, or with an array of filters is left as
    // it is.
    if (stream["Filter"].IsName("FlateDecode"))
      stream.SetStreamData(stream.StreamData(), Obj::Compression::kNone);
  }
}

void ShrinkImages(Document& document, double dpi, int quality) {
  // With a quality given, images are encoded anew as JPEG even if their resolution would not call
  // for it.
  ImageOptimizer images{.max_dpi = dpi, .resample_dpi = dpi, .force_recompression = quality > 0};
  if (quality > 0) images.encoding = {ImageEncoding::Method::kJpeg, quality};
  Optimizer{.color = images, .gray = images}.Optimize(document);
}

}  // namespace

Program HtmlConverter::BrowserProgram() {
  const std::string path = module_path.Get();
  const Program named{path, "chromium"};
  if (path.empty()) return {"chromium", named.package};
  // A path with a slash that can be run is the browser itself. Otherwise it is taken as a folder,
  // so a bare name like tools means tools/chromium.
  return path.find('/') != path.npos && named.IsAvailable() ? named
                                                            : Program{path + "/chromium", named.package};
}

bool HtmlConverter::Convert(Document& document) {
  Require(!m_sources.empty(), "Nothing has been inserted to convert");
  m_httpStatus = 0;
  m_log.clear();
  // Sections point into m_sources, which must not change until Append is done. The sources are
  // kept afterwards, so another Convert prints them again.
  std::optional<std::vector<Section>> sections = PrintPages();
  const std::vector<Heading> headings = sections ? PrintContents(*sections) : std::vector<Heading>();
  // Written before the early return, so that the log of a failed conversion can be read too.
  if (!log_path.empty()) WriteFile(log_path, m_log);
  if (!sections || sections->empty()) return false;
  if (!outline_path.empty()) WriteFile(outline_path, OutlineXml(headings));
  Append(document, *sections, headings);
  return true;
}

PrintedPage HtmlConverter::Print(const WebSource& source) {
  const Call::Unlocked unlocked;
  PrintedPage printed = PrintWebPage(BrowserProgram(), source, paper, session);
  // A source without an error keeps the status of an earlier one, so the last error of the
  // conversion is what remains.
  if (printed.http_status) m_httpStatus = printed.http_status;
  for (const std::string& problem : printed.problems) m_log += problem + '\n';
  return printed;
}

std::optional<std::vector<HtmlConverter::Section>> HtmlConverter::PrintPages() {
  std::vector<Section> sections;
  for (size_t number = 1; number <= m_sources.size(); ++number) {
    const Source& source = m_sources[number - 1];
    if (source.contents) {
      // Holds the table's place in the order; PrintContents fills in the document.
      sections.push_back({&source});
    } else if (PrintedPage printed = Print(source.page); !printed.pdf.empty()) {
      sections.push_back({&source, Document::Open(printed.pdf), std::move(printed.controls)});
      if (!quiet)
        m_log += Concat("Source ", number, " gave ", PageCount(sections.back().document), " pages\n");
    } else {
      m_log += Concat("Source ", number, " could not be loaded\n");
      // With kSkip or kIgnore the source is left out and the others go on. No value means that the
      // whole conversion was given up, unlike an empty list.
      if (source.page.settings.on_load_error == WebPageSettings::OnLoadError::kAbort) return std::nullopt;
    }
  }
  return sections;
}

// Repeats until every table is as long as was assumed when its page numbers were computed. A table
// that turns out to fill 2 pages was assumed to fill 1, so the second pass moves the headings
// after it by one page and prints it again; if it still fills 2, the numbers are right. Without
// any table the first pass returns.
std::vector<Heading> HtmlConverter::PrintContents(std::vector<Section>& sections) {
  for (int pass = 1;; ++pass) {
    std::vector<Heading> headings;
    for (int pages = 0; const Section& section : sections) {
      if (!section.source->contents && section.source->page.settings.in_outline)
        CollectHeadings(*section.document, pages, headings);
      pages += PageCount(section.document);
    }
    // Comes after the headings were collected, so that even when the passes run out they match the
    // tables as last printed. The outline and the jumps are then right, though the printed numbers
    // may not be.
    if (pass > kMaxContentsPasses) return headings;

    bool settled = true;
    for (Section& section : sections) {
      if (!section.source->contents) continue;
      const int assumed = PageCount(section.document);
      section.document = Document::Open(
          Print({"", ContentsHtml(headings, *section.source->contents), {.scripts = false}}).pdf);
      settled &= PageCount(section.document) == assumed;
    }
    if (settled) return headings;
  }
}

void HtmlConverter::Append(Document& document, const std::vector<Section>& sections,
                           const std::vector<Heading>& headings) const {
  std::vector<Page> pages;
  std::vector<const Section*> section_of;
  for (const Section& section : sections) {
    // Done before the pages are inserted, so only the converted part changes. Unpacking comes
    // second, to catch streams the optimizer has written.
    if (image_dpi || image_quality) ShrinkImages(*section.document, image_dpi, image_quality);
    if (!compressed) Decompress(*section.document);
    for (const Page& page : InsertPages(document, INT64_MAX, PagesOf(*section.document).All()))
      pages.push_back(page);
    // Gives each page just added its section, keeping this list in step with pages.
    section_of.resize(pages.size(), &section);
  }
  // A second loop, because a table of contents can link to pages of sections that come after it.
  for (size_t index = 0; index < pages.size(); ++index) {
    const Section& section = *section_of[index];
    const auto& [web, contents] = *section.source;
    for (const Annot& link : AnnotsOf(pages[index])) {
      const std::optional<size_t> marker = MarkerOf(link);
      if (marker && contents && contents->links && *marker < headings.size()) {
        Action::GoTo(DestinationOf(headings[*marker], pages)).AssignTo(link.obj());
      } else if (marker ||
                 !(link.obj()["A"]["URI"] ? web.settings.external_links : web.settings.internal_links)) {
        if (marker && *marker < section.controls.size())
          AddControl(pages[index], link.rect(), section.controls[*marker]);
        RemoveAnnot(pages[index], link);
      }
    }
  }
  AddOutline(pages, headings, outline_depth);
}

}  // namespace corvex
