// Whole documents as HTML and as EPUB 3.
#include <map>
#include <set>

#include "base/crypto.h"
#include "base/xml.h"
#include "base/zip.h"
#include "convert/export/formats.h"
#include "convert/export/markup.h"
#include "convert/export/reflow.h"

namespace corvex {
namespace {

constexpr std::string_view kFixedStyles = R"(
body { margin: 0; background: #DDD }
svg { display: block; margin: 12px auto; max-width: 100%; height: auto; background: white }
)";

// Links lead only to pages that are there.
PageAddress AddressesAmong(const std::vector<Page>& pages, std::string_view before, std::string_view after) {
  // The returned function owns its copy of the numbers, but `before` and `after` stay views, so
  // they must point to lasting text such as literals. With pages 2 and 5 and "#page" before, 5
  // gives "#page5" and 3 gives an empty string, which callers take to mean no link.
  std::set<int> numbers;
  for (const Page& page : pages) numbers.insert(page.Index());
  return [=](int number) { return numbers.contains(number) ? Concat(before, number, after) : ""; };
}

Reflow ReflowOf(const Page& page, const Options& options, const PageAddress& address) {
  Reflow reflow(page, "");
  reflow.pictures = PictureOptions::From(options);
  reflow.include_images = options["Images"].Bool(true);
  reflow.page_address = address;
  return reflow;
}

// Of version 4 in form, but the same for the same content.
std::string UuidOf(const Bytes& digest) {
  std::string digits;
  // Six groups of three bytes give 36 hex digits, of which 30 are used: 8, 4, 3, 3 and 12. The
  // fixed 4 and 8 fill the version and variant places. The digest needs at least 18 bytes; SHA-256
  // has 32.
  for (size_t at = 0; at < 18; at += 3)
    digits += HexColor({uint8_t(digest[at]), uint8_t(digest[at + 1]), uint8_t(digest[at + 2])});
  return ToLower(Concat(digits.substr(0, 8), '-', digits.substr(8, 4), "-4", digits.substr(12, 3), "-8",
                        digits.substr(15, 3), '-', digits.substr(18, 12)));
}

// "2024-01-31T12:00:00Z".
std::string Timestamp() {
  const time_t now = time(nullptr);
  tm parts;
  char text[32];
  // The time is in UTC, as the "Z" says, and strftime returns the length of the text it wrote.
  return {text, strftime(text, sizeof text, "%FT%TZ", gmtime_r(&now, &parts))};
}

class EpubWriter {
 public:
  // Members are set up in the order of their declaration, so m_pages has to stay declared before
  // m_address, which is made from it. A page choice among the EPUB options goes before the one
  // among the HTML options.
  EpubWriter(Document& document, const Options& html, const Options& epub)
      : m_document(document),
        m_html(html),
        m_epub(epub),
        m_pages(PagesToExport(document, epub["Pages"] ? epub : html)),
        m_address(AddressesAmong(m_pages, "page", ".xhtml")),
        m_title(epub["Title"].Text(TitleOf(document))),
        m_reflows(html["Reflow"].Bool(true)) {}

  Bytes Write() {
    // The order matters: pages fill the manifest, the spine and the digest, the contents join the
    // manifest, and only then can the package file list them all and close the digest. The package
    // file holds the time of writing and is kept out of the digest, so the identifier does not
    // change with it.
    for (const Page& page : m_pages) m_spine += Tag("itemref", "idref", AddPage(page));
    Add("nav.xhtml", "application/xhtml+xml", HtmlFile(m_title, "", Contents()), "nav");
    m_entries.push_back({"EPUB/package.opf", PackageFile()});
    return WriteZip(m_entries);
  }

 private:
  // Returns its id.
  std::string Add(const std::string& name, std::string_view type, Bytes data,
                  std::string_view property = {}) {
    // Every call appends one entry, so the count makes a unique id; two entries are there from the
    // start and the first id is "item2". The digest must read the data before it is moved away.
    const std::string id = Concat("item", m_entries.size());
    m_manifest += Concat("<item", Attributes("id", id, "href", name, "media-type", type),
                         property.empty() ? "" : Attributes("properties", property), "/>\n");
    m_digest.Add(data);
    m_entries.push_back({"EPUB/" + name, std::move(data), !type.starts_with("image/")});
    return id;
  }

  std::string AddPicture(const Picture& picture) {
    // Equal files share one entry, however many pages show them. The lookup inserts an empty name
    // for a new picture, so the size already counts it and the first one becomes "images/1" with
    // its extension.
    std::string& name = m_picturesByDigest[Hash("SHA256", picture.file)];
    if (name.empty()) {
      name = Concat("images/", m_picturesByDigest.size(), '.', picture.Extension());
      Add(name, "image/" + picture.Extension(), picture.file);
    }
    return name;
  }

  std::string AddPage(const Page& page) {
    const std::string name = m_address(page.Index());
    if (!m_reflows) {
      const std::string viewport =
          Concat("width=", Rounded(page.Width(), 0), ", height=", Rounded(page.Height(), 0));
      // EPUB wants the "svg" property in the manifest for pages with inline SVG, and a viewport
      // for those of fixed layout.
      return Add(name, "application/xhtml+xml",
                 HtmlFile(m_title, "body { margin: 0 } svg { display: block; width: 100%; height: auto }",
                          SvgOfPage(page, PictureOptions::From(m_html), m_address), viewport),
                 "svg");
    }
    Reflow reflow = ReflowOf(page, m_html, m_address);
    // Section calls this while it builds the page, so a page's pictures are in the archive before
    // the page itself.
    reflow.picture_address = [&](const Picture& picture) { return AddPicture(picture); };
    return Add(name, "application/xhtml+xml", HtmlFile(m_title, kReflowStyles, reflow.Section()));
  }

  // The outline or, lacking one, the pages.
  std::string Contents() const {
    std::vector<OutlineEntry> entries = OutlineOf(m_document);
    std::erase_if(entries, [&](const OutlineEntry& entry) {
      return m_address(entry.page).empty() || Trimmed(entry.title).empty();
    });
    if (entries.empty()) {
      for (const Page& page : m_pages) entries.push_back({Concat("Page ", page.Index()), 1, page.Index()});
    }
    std::string html = "<nav xmlns:epub=\"http://www.idpf.org/2007/ops\" epub:type=\"toc\">";
    int depth = 0;
    for (const OutlineEntry& entry : entries) {
      // An item's tag stays open until the next entry shows whether a list goes inside it. Levels
      // 1, 2, 1 open a list, open a second within the first item, then close that one and go on in
      // the first. An entry goes down by one list at most, so level 3 right after level 1 opens
      // just one. Levels must start at 1.
      for (; depth > entry.level; --depth) html += "</li></ol>";
      const bool deeper = depth < entry.level;
      depth += deeper;
      html += Concat(deeper ? "<ol>" : "</li>", "\n<li><a href=\"", m_address(entry.page), "\">",
                     EscapeXml(entry.title), "</a>");
    }
    for (; depth > 0; --depth) html += "</li></ol>";
    return html + "</nav>\n";
  }

  std::string PackageFile() {
    const auto term = [](std::string_view name, std::string_view value) {
      return value.empty() ? "" : Concat("<dc:", name, '>', EscapeXml(value), "</dc:", name, ">\n");
    };
    // EPUB requires a language, so "und", for undetermined, stands where neither the options nor
    // the document names one.
    const std::string language = m_epub["Language"].Text(m_document.Catalog()["Lang"].AsText());
    return Concat(
        kXmlDeclaration,
        "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" unique-identifier=\"id\">\n",
        "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n<dc:identifier id=\"id\">urn:uuid:",
        UuidOf(m_digest.Finish()), "</dc:identifier>\n", term("title", m_title),
        term("language", language.empty() ? "und" : language),
        term("creator", m_epub["Author"].Text(m_document.Trailer()["Info"]["Author"].AsText())),
        "<meta property=\"dcterms:modified\">", Timestamp(), "</meta>\n",
        m_reflows ? "" : "<meta property=\"rendition:layout\">pre-paginated</meta>\n",
        "</metadata>\n<manifest>\n", m_manifest, "</manifest>\n<spine>", m_spine, "</spine>\n</package>\n");
  }

  Document& m_document;
  const Options &m_html, &m_epub;
  std::vector<Page> m_pages;
  PageAddress m_address;
  std::string m_title;
  bool m_reflows;
  std::string m_manifest, m_spine;
  Hasher m_digest{"SHA256"};
  std::map<Bytes, std::string> m_picturesByDigest;
  // The mimetype entry has to come first in the archive and uncompressed, for readers to recognise
  // the file by its opening bytes. The container then points them to the package file.
  std::vector<ZipEntry> m_entries{
      {"mimetype", "application/epub+zip", false},
      {"META-INF/container.xml",
       Concat(
           kXmlDeclaration,
           "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles>",
           Tag("rootfile", "full-path", "EPUB/package.opf", "media-type", "application/oebps-package+xml"),
           "</rootfiles></container>")}};
};

}  // namespace

Bytes WriteHtml(Document& document, const Options& options) {
  const std::vector<Page> pages = PagesToExport(document, options);
  const PageAddress address = AddressesAmong(pages, "#page", "");
  const bool reflows = options["Reflow"].Bool();
  std::string body;
  for (const Page& page : pages) {
    // The section's id is the target of the "#page" addresses handed to the links, so the two must
    // be changed together.
    body += reflows ? ReflowOf(page, options, address).Section()
                    : Concat("<section id=\"page", page.Index(), "\">",
                             SvgOfPage(page, PictureOptions::From(options), address), "</section>\n");
  }
  return HtmlFile(options["Title"].Text(TitleOf(document)), reflows ? kReflowStyles : kFixedStyles, body);
}

Bytes WriteEpub(Document& document, const Options& html_options, const Options& epub_options) {
  return EpubWriter(document, html_options, epub_options).Write();
}

}  // namespace corvex
