/*
 * Puts a C interface over HtmlConverter and the settings objects that go with it. The functions
 * pass their arguments and a callable to Serve, which stands between the C handles, strings and
 * integers and the C++ types that the callables take, and yields the VLM_Exception to return. A
 * caller creates a converter, inserts addresses, HTML text or a table of contents, sets paper and
 * output options, and converts into a document; the status and log are then read from the same
 * converter. Page, proxy and contents settings are separate handles, filled in before they are
 * passed on.
 */
#include "base/http.h"
#include "base/setters.h"
#include "convert/html/htmlconverter.h"
#include "corvex/html.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

using Css = std::string_view;

// Ten minutes in milliseconds, 600000, the upper limit for both the script delay and the timeout.
constexpr int kLongestWait = 10 * 60 * 1000;

template <class Settings>
Settings OrDefault(const Settings* settings) {
  // A null pointer stands for the defaults. The result is a copy, so changing the caller's
  // settings afterwards does not alter what was already inserted.
  return settings ? *settings : Settings();
}

WebSource UrlSource(const std::string& url, const WebPageSettings* settings) {
  // An empty address has to be refused here, because a WebSource with an empty first field is how
  // the HTML string functions pass text instead of an address.
  Require(!url.empty(), "The address is empty");
  return {url, "", OrDefault(settings)};
}

bool ConvertOne(Document& document, const std::string& url, const WebPageSettings* settings) {
  // The converter lives for this one call, so its session, paper and outline options are the
  // defaults, and its log and HTTP status are gone when the call returns.
  HtmlConverter converter;
  converter.Insert(UrlSource(url, settings));
  return converter.Convert(document);
}

void SetCustomHeader(HtmlConverter& converter, const std::string& name, const std::string& value) {
  // The check comes before the session is touched, so a header that it rejects by throwing is not
  // stored. Setting the same name again replaces the earlier value.
  HttpClient::CheckHeader(name, value);
  converter.session.headers[name] = value;
}

// The name goes into a list of the browser's settings.
void SetEncoding(WebPageSettings& settings, const std::string& name) {
  // A comma or an equals sign would end the name early and start another entry: "utf-8" passes,
  // while "utf-8,a=b" is refused. An empty name passes too.
  Require(name.find_first_of(",=") == name.npos, "That is not the name of an encoding");
  settings.encoding = name;
}

void SetZoom(WebPageSettings& settings, double zoom) {
  // Both ends are allowed. NaN fails the comparisons and is refused, which a test written as "less
  // than 0.1 or more than 2" would let through.
  Require(zoom >= 0.1 && zoom <= 2, "The zoom must lie between 0.1 and 2");
  settings.zoom = zoom;
}

}  // namespace

VLM_Exception VLM_HTML2PDFSetModulePath(VLM_UString path) {
  // The path is a static member of HtmlConverter, so it is shared by the converters of the process
  // and needs no handle.
  return Serve([](std::string path) { HtmlConverter::module_path.Set(path); }, path);
}

VLM_Exception VLM_HTML2PDFIsModuleAvailable(VLM_Bool* result) {
  return Serve(result, [] { return HtmlConverter::BrowserProgram().IsAvailable(); });
}

VLM_Exception VLM_HTML2PDFStaticConvert(VLM_PDFDoc doc, VLM_UString url, VLM_Bool* result) {
  // Null settings become the default ones in UrlSource.
  return VLM_HTML2PDFStaticConvert2(doc, url, nullptr, result);
}

VLM_Exception VLM_HTML2PDFStaticConvert2(VLM_PDFDoc doc, VLM_UString url, VLM_WebPageSettings settings,
                                         VLM_Bool* result) {
  // The result receives what Convert returned, which is separate from the exception: a caller has
  // to look at both.
  return Serve(result, ConvertOne, doc, url, settings);
}

VLM_Exception VLM_HTML2PDFCreate(VLM_HTML2PDF* result) {
  // The new converter is handed to the caller as a handle, to be given back through
  // VLM_HTML2PDFDestroy.
  return Serve(result, [] { return HtmlConverter(); });
}

VLM_Exception VLM_HTML2PDFDestroy(VLM_HTML2PDF html2pdf) {
  return ServeDestroy<HtmlConverter>(html2pdf);
}

VLM_Exception VLM_HTML2PDFInsertFromUrl(VLM_HTML2PDF html2pdf, VLM_UString url) {
  return Serve([](HtmlConverter& c, std::string url) { c.Insert(UrlSource(url, nullptr)); }, html2pdf, url);
}

VLM_Exception VLM_HTML2PDFInsertFromUrl2(VLM_HTML2PDF html2pdf, VLM_UString url,
                                         VLM_WebPageSettings settings) {
  return Serve(
      [](HtmlConverter& c, std::string url, const WebPageSettings* s) { c.Insert(UrlSource(url, s)); },
      html2pdf, url, settings);
}

VLM_Exception VLM_HTML2PDFInsertFromHtmlString(VLM_HTML2PDF html2pdf, VLM_UString html) {
  // The empty first field marks the source as text. Unlike an address, the text itself may be
  // empty.
  return Serve([](HtmlConverter& c, std::string html) { c.Insert({"", html}); }, html2pdf, html);
}

VLM_Exception VLM_HTML2PDFInsertFromHtmlString2(VLM_HTML2PDF html2pdf, VLM_UString html,
                                                VLM_WebPageSettings settings) {
  return Serve(
      [](HtmlConverter& c, std::string html, const WebPageSettings* s) {
        // The settings are copied into the source, so the caller may destroy the handle once this
        // returns.
        c.Insert({"", html, OrDefault(s)});
      },
      html2pdf, html, settings);
}

VLM_Exception VLM_HTML2PDFInsertTOC(VLM_HTML2PDF html2pdf) {
  return Serve([](HtmlConverter& c) { c.InsertContents({}); }, html2pdf);
}

VLM_Exception VLM_HTML2PDFInsertTOC2(VLM_HTML2PDF html2pdf, VLM_TOCSettings settings) {
  // Null settings give the same table of contents as VLM_HTML2PDFInsertTOC, which passes the
  // defaults.
  return Serve([](HtmlConverter& c, const ContentsSettings* s) { c.InsertContents(OrDefault(s)); }, html2pdf,
               settings);
}

VLM_Exception VLM_HTML2PDFConvert(VLM_HTML2PDF html2pdf, VLM_PDFDoc doc, VLM_Bool* result) {
  // Serve applies the member function to the converter behind the handle, so the sources and
  // options are those gathered on it by the earlier calls.
  return Serve(result, &HtmlConverter::Convert, html2pdf, doc);
}

VLM_Exception VLM_HTML2PDFGetHttpErrorCode(VLM_HTML2PDF html2pdf, int32_t* result) {
  // Read from the converter, so it has to be asked on the handle that did the conversion, before
  // that is destroyed.
  return Serve(result, &HtmlConverter::http_status, html2pdf);
}

VLM_Exception VLM_HTML2PDFGetLog(VLM_HTML2PDF html2pdf, VLM_UString* result) {
  return Serve(result, &HtmlConverter::log, html2pdf);
}

VLM_Exception VLM_HTML2PDFSetPaperSize(VLM_HTML2PDF html2pdf, int32_t size) {
  // The integer reaches the lambda as a PaperSettings::Size, so the numbers of that enumeration
  // are part of the C interface, and renumbering it would change what callers get.
  return Serve([](HtmlConverter& c, PaperSettings::Size size) { c.paper.SetSize(size); }, html2pdf, size);
}

VLM_Exception VLM_HTML2PDFSetPaperSize2(VLM_HTML2PDF html2pdf, VLM_UString width, VLM_UString height) {
  // The lengths arrive as views that own no text, so SetCustomSize has to copy what is to outlast
  // the call.
  return Serve([](HtmlConverter& c, Css width, Css height) { c.paper.SetCustomSize(width, height); },
               html2pdf, width, height);
}

VLM_Exception VLM_HTML2PDFSetMargins(VLM_HTML2PDF html2pdf, VLM_UString top, VLM_UString bottom,
                                     VLM_UString left, VLM_UString right) {
  // The order is top, bottom, left, right, not the clockwise order of the CSS margin property. The
  // four views have the same type, so the compiler would not notice a swap.
  return Serve([](HtmlConverter& c, Css t, Css b, Css l, Css r) { c.paper.SetMargins(t, b, l, r); }, html2pdf,
               top, bottom, left, right);
}

VLM_Exception VLM_HTML2PDFSetLandscape(VLM_HTML2PDF html2pdf, VLM_Bool enable) {
  return Serve([](HtmlConverter& c, bool on) { c.paper.landscape = on; }, html2pdf, enable);
}

VLM_Exception VLM_HTML2PDFSetHeader(VLM_HTML2PDF html2pdf, VLM_UString header) {
  return Serve([](HtmlConverter& c, std::string html) { c.paper.header = html; }, html2pdf, header);
}

VLM_Exception VLM_HTML2PDFSetFooter(VLM_HTML2PDF html2pdf, VLM_UString footer) {
  return Serve([](HtmlConverter& c, std::string html) { c.paper.footer = html; }, html2pdf, footer);
}

VLM_Exception VLM_HTML2PDFSetOutline(VLM_HTML2PDF html2pdf, VLM_Bool enable, int32_t depth) {
  // A depth of 0 turns the outline off, so "on" must never store it: on with 3 gives 3, on with 0
  // or -1 gives 6, the number of HTML heading levels, and off gives 0 whatever the depth.
  return Serve(
      [](HtmlConverter& c, bool on, int depth) { c.outline_depth = !on         ? 0
                                                                   : depth > 0 ? depth
                                                                               : 6; },
      html2pdf, enable, depth);
}

VLM_Exception VLM_HTML2PDFDumpOutline(VLM_HTML2PDF html2pdf, VLM_UString xml_file) {
  // Only the path is set here; the call itself writes no outline.
  return Serve(Assign<&HtmlConverter::outline_path>, html2pdf, xml_file);
}

VLM_Exception VLM_HTML2PDFSetPDFCompression(VLM_HTML2PDF html2pdf, VLM_Bool enable) {
  return Serve(Assign<&HtmlConverter::compressed>, html2pdf, enable);
}

VLM_Exception VLM_HTML2PDFSetImageDPI(VLM_HTML2PDF html2pdf, int32_t dpi) {
  // The limits are template arguments, so they are fixed when the program is compiled.
  return Serve(AssignWithin<&HtmlConverter::image_dpi, 0, 10000>, html2pdf, dpi);
}

VLM_Exception VLM_HTML2PDFSetImageQuality(VLM_HTML2PDF html2pdf, int32_t quality) {
  return Serve(AssignWithin<&HtmlConverter::image_quality, 0, 100>, html2pdf, quality);
}

VLM_Exception VLM_HTML2PDFSetQuiet(VLM_HTML2PDF html2pdf, VLM_Bool quiet) {
  return Serve(Assign<&HtmlConverter::quiet>, html2pdf, quiet);
}

VLM_Exception VLM_HTML2PDFSetLogFilePath(VLM_HTML2PDF html2pdf, VLM_UString path) {
  return Serve(Assign<&HtmlConverter::log_path>, html2pdf, path);
}

VLM_Exception VLM_HTML2PDFSetCookieJar(VLM_HTML2PDF html2pdf, VLM_UString path) {
  // The jar belongs to the session of the converter, not to the settings of one page.
  return Serve([](HtmlConverter& c, std::string path) { c.session.cookie_jar = path; }, html2pdf, path);
}

VLM_Exception VLM_HTML2PDFAddCookie(VLM_HTML2PDF html2pdf, VLM_UString name, VLM_UString value) {
  // Cookies are kept by name, so a second one with the same name replaces the first.
  return Serve([](HtmlConverter& c, std::string name, std::string value) { c.session.cookies[name] = value; },
               html2pdf, name, value);
}

VLM_Exception VLM_HTML2PDFSetCustomHeader(VLM_HTML2PDF html2pdf, VLM_UString name, VLM_UString value) {
  return Serve(SetCustomHeader, html2pdf, name, value);
}

VLM_Exception VLM_HTML2PDFSetDPI(VLM_HTML2PDF html2pdf, int32_t dpi) {
  // No member is named here, so the number is not stored. The resolution of images has its own
  // function, VLM_HTML2PDFSetImageDPI.
  return Serve(WithoutEffect<HtmlConverter, int>, html2pdf, dpi);
}

VLM_Exception VLM_HTML2PDFSetCompatibilityMode(VLM_HTML2PDF html2pdf, VLM_Bool compatibility) {
  return Serve(WithoutEffect<HtmlConverter, bool>, html2pdf, compatibility);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsCreate(VLM_WebPageSettings* result) {
  // Starts from the same defaults that OrDefault uses for null, so an untouched object acts like
  // no settings at all.
  return Serve(result, [] { return WebPageSettings(); });
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsDestroy(VLM_WebPageSettings settings) {
  return ServeDestroy<WebPageSettings>(settings);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetPrintBackground(VLM_WebPageSettings settings,
                                                             VLM_Bool background) {
  return Serve(Assign<&WebPageSettings::background>, settings, background);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetLoadImages(VLM_WebPageSettings settings, VLM_Bool load) {
  return Serve(Assign<&WebPageSettings::images>, settings, load);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetAllowJavaScript(VLM_WebPageSettings settings, VLM_Bool enable) {
  return Serve(Assign<&WebPageSettings::scripts>, settings, enable);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetSmartShrinking(VLM_WebPageSettings settings, VLM_Bool enable) {
  // As with the converter's DPI, the value is taken but no member is named to hold it.
  return Serve(WithoutEffect<WebPageSettings, bool>, settings, enable);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetMinimumFontSize(VLM_WebPageSettings settings, int32_t size) {
  return Serve(AssignWithin<&WebPageSettings::minimum_font_size, 0, 1000>, settings, size);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetDefaultEncoding(VLM_WebPageSettings settings,
                                                             VLM_UString encoding) {
  // Goes through SetEncoding instead of Assign, for its check of the name.
  return Serve(SetEncoding, settings, encoding);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetUserStyleSheet(VLM_WebPageSettings settings, VLM_UString url) {
  return Serve(Assign<&WebPageSettings::style_sheet>, settings, url);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetAllowPlugins(VLM_WebPageSettings settings, VLM_Bool enable) {
  // Turning plug-ins off succeeds and changes nothing, since there are none. Turning them on is
  // refused, so the caller learns that the request cannot be met.
  return Serve([](WebPageSettings&, bool on) { Require(!on, "The browser has no plug-ins"); }, settings,
               enable);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetPrintMediaType(VLM_WebPageSettings settings, VLM_Bool print) {
  return Serve(Assign<&WebPageSettings::print_media>, settings, print);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetIncludeInOutline(VLM_WebPageSettings settings,
                                                              VLM_Bool include) {
  return Serve(Assign<&WebPageSettings::in_outline>, settings, include);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetUsername(VLM_WebPageSettings settings, VLM_UString username) {
  // The user name and password belong to one set of page settings, so sources in the same
  // converter can have different ones.
  return Serve(Assign<&WebPageSettings::username>, settings, username);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetPassword(VLM_WebPageSettings settings, VLM_UString password) {
  return Serve(Assign<&WebPageSettings::password>, settings, password);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetJavaScriptDelay(VLM_WebPageSettings settings, int32_t msec) {
  // In milliseconds, from 0 up to 600000.
  return Serve(AssignWithin<&WebPageSettings::script_delay, 0, kLongestWait>, settings, msec);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetTimeout(VLM_WebPageSettings settings, int32_t msec) {
  return Serve(AssignWithin<&WebPageSettings::timeout, 0, kLongestWait>, settings, msec);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetZoom(VLM_WebPageSettings settings, double zoom) {
  return Serve(SetZoom, settings, zoom);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetBlockLocalFileAccess(VLM_WebPageSettings settings,
                                                                  VLM_Bool block) {
  return Serve([](WebPageSettings& s, bool on) { s.block_local_files = on; }, settings, block);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetStopSlowScripts(VLM_WebPageSettings settings, VLM_Bool stop) {
  return Serve(Assign<&WebPageSettings::stop_slow_scripts>, settings, stop);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetDebugJavaScriptOutput(VLM_WebPageSettings settings,
                                                                   VLM_Bool forward) {
  return Serve(Assign<&WebPageSettings::log_console>, settings, forward);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetLoadErrorHandling(VLM_WebPageSettings settings, int32_t val) {
  return Serve(Assign<&WebPageSettings::on_load_error>, settings, val);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetExternalLinks(VLM_WebPageSettings settings, VLM_Bool convert) {
  return Serve(Assign<&WebPageSettings::external_links>, settings, convert);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetInternalLinks(VLM_WebPageSettings settings, VLM_Bool convert) {
  return Serve(Assign<&WebPageSettings::internal_links>, settings, convert);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetProduceForms(VLM_WebPageSettings settings, VLM_Bool forms) {
  return Serve(Assign<&WebPageSettings::forms>, settings, forms);
}

VLM_Exception VLM_HTML2PDF_WebPageSettingsSetProxy(VLM_WebPageSettings settings, VLM_WebProxy proxy) {
  // A null proxy puts back the default one, which undoes an earlier call. The proxy is copied, so
  // its host, port and type must be set before this call, and the handle may be destroyed after
  // it.
  return Serve([](WebPageSettings& s, const WebProxy* proxy) { s.proxy = OrDefault(proxy); }, settings,
               proxy);
}

VLM_Exception VLM_HTML2PDF_ProxyCreate(VLM_WebProxy* result) {
  return Serve(result, [] { return WebProxy(); });
}

VLM_Exception VLM_HTML2PDF_ProxyDestroy(VLM_WebProxy proxy) {
  return ServeDestroy<WebProxy>(proxy);
}

VLM_Exception VLM_HTML2PDF_ProxySetType(VLM_WebProxy proxy, int32_t type) {
  return Serve(Assign<&WebProxy::type>, proxy, type);
}

VLM_Exception VLM_HTML2PDF_ProxySetPort(VLM_WebProxy proxy, int32_t port) {
  // Port numbers have 16 bits, hence 65535.
  return Serve(AssignWithin<&WebProxy::port, 0, 65535>, proxy, port);
}

VLM_Exception VLM_HTML2PDF_ProxySetHost(VLM_WebProxy proxy, VLM_UString host) {
  return Serve(Assign<&WebProxy::host>, proxy, host);
}

VLM_Exception VLM_HTML2PDF_ProxySetUsername(VLM_WebProxy proxy, VLM_UString username) {
  return Serve(Assign<&WebProxy::username>, proxy, username);
}

VLM_Exception VLM_HTML2PDF_ProxySetPassword(VLM_WebProxy proxy, VLM_UString password) {
  return Serve(Assign<&WebProxy::password>, proxy, password);
}

VLM_Exception VLM_HTML2PDF_TOCSettingsCreate(VLM_TOCSettings* result) {
  // These settings take effect through VLM_HTML2PDFInsertTOC2, which copies them, so they have to
  // be complete by then.
  return Serve(result, [] { return ContentsSettings(); });
}

VLM_Exception VLM_HTML2PDF_TOCSettingsDestroy(VLM_TOCSettings settings) {
  return ServeDestroy<ContentsSettings>(settings);
}

VLM_Exception VLM_HTML2PDF_TOCSettingsSetDottedLines(VLM_TOCSettings settings, VLM_Bool enable) {
  return Serve(Assign<&ContentsSettings::dotted_lines>, settings, enable);
}

VLM_Exception VLM_HTML2PDF_TOCSettingsSetLinks(VLM_TOCSettings settings, VLM_Bool enable) {
  return Serve(Assign<&ContentsSettings::links>, settings, enable);
}

VLM_Exception VLM_HTML2PDF_TOCSettingsSetCaptionText(VLM_TOCSettings settings, VLM_UString caption) {
  return Serve(Assign<&ContentsSettings::caption>, settings, caption);
}

VLM_Exception VLM_HTML2PDF_TOCSettingsSetLevelIndentation(VLM_TOCSettings settings, int32_t indentation) {
  // The limits are checked when the value is set, so a bad indentation is reported here and not
  // during the conversion.
  return Serve(AssignWithin<&ContentsSettings::indentation, 0, 1000>, settings, indentation);
}

VLM_Exception VLM_HTML2PDF_TOCSettingsSetTextSizeShrink(VLM_TOCSettings settings, double shrink) {
  return Serve(Assign<&ContentsSettings::shrink>, settings, shrink);
}

VLM_Exception VLM_HTML2PDF_TOCSettingsSetXsl(VLM_TOCSettings settings, VLM_UString style_sheet) {
  return Serve(Assign<&ContentsSettings::xsl>, settings, style_sheet);
}
