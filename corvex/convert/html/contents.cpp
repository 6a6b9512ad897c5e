/*
 * Turns the list of headings into a table of contents, as HTML to be printed like any other page.
 * Without a style sheet ContentsHtml writes the page itself; with one, OutlineXml nests the
 * headings as XML and Transform runs the client's XSL over it. Both ways number the links by
 * position in the same list, so that a link in the printed result leads back to its heading.
 */
#include "convert/html/contents.h"

#include <libxml/parser.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <cmath>

#include "base/error.h"
#include "base/xml.h"
#include "convert/html/webpage.h"

namespace corvex {
namespace {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Ignore(void*, const char*, ...) {}

Owned<xmlDoc> ToDocument(const std::string& xml) {
  return {xmlReadMemory(xml.data(), xml.size(), nullptr, nullptr,
                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
          xmlFreeDoc};
}

// The style sheet can neither read nor write anything.
std::string Transform(const std::string& xml, const std::string& xsl) {
  // Set once for the process, since these are libxslt's global defaults. The loop relies on the
  // five options, from reading a file to writing to the network, having consecutive values.
  [[maybe_unused]] static const bool confined = [] {
    xsltSecurityPrefs* rules = xsltNewSecurityPrefs();
    for (int option = XSLT_SECPREF_READ_FILE; option <= XSLT_SECPREF_WRITE_NETWORK; ++option) {
      xsltSetSecurityPrefs(rules, static_cast<xsltSecurityOption>(option), xsltSecurityForbid);
    }
    xsltSetDefaultSecurityPrefs(rules);
    xsltSetGenericErrorFunc(nullptr, Ignore);
    return true;
  }();
  // Repeated on each call because libxml2 keeps this handler per thread.
  xmlSetGenericErrorFunc(nullptr, Ignore);

  Owned<xmlDoc> source = ToDocument(XmlNode::Parse(xsl).SerializeDocument());
  const Owned<xsltStylesheet> sheet(xsltParseStylesheetDoc(source.get()), xsltFreeStylesheet);
  Require(sheet, "The XSL style sheet is not valid");
  // A compiled style sheet owns its document and frees it. If compiling fails the document stays
  // ours, so it is let go only after the check.
  source.release();
  const Owned<xmlDoc> result(xsltApplyStylesheet(sheet.get(), ToDocument(xml).get(), nullptr), xmlFreeDoc);
  xmlChar* text = nullptr;
  int size = 0;
  Require(result && xsltSaveResultToString(&text, &size, result.get(), sheet.get()) == 0,
          "The XSL style sheet failed");
  // The text was allocated by libxml2 and has to go back through xmlFree. An empty result can
  // leave it null, which gives an empty string.
  const std::unique_ptr<xmlChar, xmlFreeFunc> owned(text, xmlFree);
  return std::string(text, text + size);
}

}  // namespace

std::string OutlineXml(const std::vector<Heading>& headings) {
  XmlNode outline{"outline"};
  for (size_t index = 0; const Heading& heading : headings) {
    XmlNode* parent = &outline;
    // Goes down through the last item of each level, and stops early where a level is missing.
    // Levels 1, 3, 2 give one item with two children, as the 3 finds only the 1 above it.
    for (int level = 1; level < heading.level && !parent->children.empty(); ++level)
      parent = &parent->children.back();
    parent->Add("item")
        .Set("title", heading.title)
        .Set("page", Concat(heading.page))
        .Set("link", Concat(kMarkerScheme, index++));
  }
  return outline.SerializeDocument();
}

std::string ContentsHtml(const std::vector<Heading>& headings, const ContentsSettings& settings) {
  if (!settings.xsl.empty()) {
    // A setting that begins with '<', after blanks, is the style sheet itself; anything else is
    // the path of one.
    return Transform(OutlineXml(headings),
                     Trimmed(settings.xsl).starts_with('<') ? settings.xsl : ReadFile(settings.xsl));
  }
  std::string html = Concat(
      "<!DOCTYPE html><style>body { font-family: sans-serif } a { display: flex; align-items: last baseline; "
      "margin: .4em 0; color: inherit; text-decoration: none } i { flex: 1; margin: 0 .4em; ",
      settings.dotted_lines ? "border-bottom: 1px dotted" : "", " }</style><h1>", EscapeXml(settings.caption),
      "</h1>");
  for (size_t index = 0; const Heading& heading : headings) {
    const int depth = heading.level - 1;
    html += Concat("<a href=\"", kMarkerScheme, index++,
                   "\" style=\"margin-left:", 1.0 * depth * settings.indentation,
                   "pt;font-size:", 12 * std::pow(settings.shrink, depth), "pt\">", EscapeXml(heading.title),
                   "<i></i>", heading.page, "</a>");
  }
  return html;
}

}  // namespace corvex
