// HTML to PDF; docs/html.md has the codes and units.
#pragma once

#include "corvex/types.h"

// Turns web pages and HTML strings into pages of a PDF document by means of a separate module. For
// one address a static call is enough. Otherwise a caller creates a converter, sets its options,
// inserts addresses, strings or tables of contents, and then runs Convert on a VLM_PDFDoc; the
// HTTP code and the log are read from the converter afterwards. Options for the output sit on the
// converter, while those for loading and drawing a page sit in a settings handle passed with that
// page, which in turn can carry a proxy.
VLM_BEGIN_DECLS

VLM_DECLARE_HANDLE(VLM_HTML2PDF);
// Settings are copied where they are used, and null stands for the defaults.
VLM_DECLARE_HANDLE(VLM_WebPageSettings);
// Reaches a conversion only through VLM_HTML2PDF_WebPageSettingsSetProxy, so different pages in
// one run can use different proxies.
VLM_DECLARE_HANDLE(VLM_WebProxy);
VLM_DECLARE_HANDLE(VLM_TOCSettings);

// Takes no converter, so the path is not tied to a single conversion. Set it before asking whether
// the module is available and before converting.
VLM_Exception VLM_HTML2PDFSetModulePath(VLM_UString path);
VLM_Exception VLM_HTML2PDFIsModuleAvailable(VLM_Bool* result);
// Success has two parts: the VLM_Exception and the flag in `result`. Look at both. There is no
// converter handle to ask for an HTTP code or a log, so use VLM_HTML2PDFCreate when those are
// wanted.
VLM_Exception VLM_HTML2PDFStaticConvert(VLM_PDFDoc doc, VLM_UString url, VLM_Bool* result);
// The calls ending in 2 are the same steps with a settings handle added, as C has no overloading.
VLM_Exception VLM_HTML2PDFStaticConvert2(VLM_PDFDoc doc, VLM_UString url, VLM_WebPageSettings settings,
                                         VLM_Bool* result);

VLM_Exception VLM_HTML2PDFCreate(VLM_HTML2PDF* result);
VLM_Exception VLM_HTML2PDFDestroy(VLM_HTML2PDF html2pdf);
// Names a source only; no PDF document is involved until VLM_HTML2PDFConvert.
VLM_Exception VLM_HTML2PDFInsertFromUrl(VLM_HTML2PDF html2pdf, VLM_UString url);
VLM_Exception VLM_HTML2PDFInsertFromUrl2(VLM_HTML2PDF html2pdf, VLM_UString url,
                                         VLM_WebPageSettings settings);
// `html` is the markup itself. An address has the same VLM_UString type, so passing one here
// compiles but would be taken as text.
VLM_Exception VLM_HTML2PDFInsertFromHtmlString(VLM_HTML2PDF html2pdf, VLM_UString html);
VLM_Exception VLM_HTML2PDFInsertFromHtmlString2(VLM_HTML2PDF html2pdf, VLM_UString html,
                                                VLM_WebPageSettings settings);
VLM_Exception VLM_HTML2PDFInsertTOC(VLM_HTML2PDF html2pdf);
VLM_Exception VLM_HTML2PDFInsertTOC2(VLM_HTML2PDF html2pdf, VLM_TOCSettings settings);
// Writes into a document that the caller supplies. Options and sources must be in place before
// this call, and `result` has to be checked as well as the exception.
VLM_Exception VLM_HTML2PDFConvert(VLM_HTML2PDF html2pdf, VLM_PDFDoc doc, VLM_Bool* result);
// Meaningful after a conversion has run, for instance to tell a 404 page from other failures.
VLM_Exception VLM_HTML2PDFGetHttpErrorCode(VLM_HTML2PDF html2pdf, int32_t* result);
VLM_Exception VLM_HTML2PDFGetLog(VLM_HTML2PDF html2pdf, VLM_UString* result);
VLM_Exception VLM_HTML2PDFSetPaperSize(VLM_HTML2PDF html2pdf, int32_t size);
// Width and height are strings and not numbers, as are the margins; VLM_HTML2PDFSetPaperSize takes
// a code for a named size instead.
VLM_Exception VLM_HTML2PDFSetPaperSize2(VLM_HTML2PDF html2pdf, VLM_UString width, VLM_UString height);
// The order is top, bottom, left, right, and the four share one type, so a mix-up goes unnoticed
// by the compiler.
VLM_Exception VLM_HTML2PDFSetMargins(VLM_HTML2PDF html2pdf, VLM_UString top, VLM_UString bottom,
                                     VLM_UString left, VLM_UString right);
VLM_Exception VLM_HTML2PDFSetLandscape(VLM_HTML2PDF html2pdf, VLM_Bool enable);
VLM_Exception VLM_HTML2PDFSetHeader(VLM_HTML2PDF html2pdf, VLM_UString header);
VLM_Exception VLM_HTML2PDFSetFooter(VLM_HTML2PDF html2pdf, VLM_UString footer);
// Switches the outline for the whole output; VLM_HTML2PDF_WebPageSettingsSetIncludeInOutline
// decides for a single source.
VLM_Exception VLM_HTML2PDFSetOutline(VLM_HTML2PDF html2pdf, VLM_Bool enable, int32_t depth);
VLM_Exception VLM_HTML2PDFDumpOutline(VLM_HTML2PDF html2pdf, VLM_UString xml_file);
VLM_Exception VLM_HTML2PDFSetPDFCompression(VLM_HTML2PDF html2pdf, VLM_Bool enable);
// Concerns images only; VLM_HTML2PDFSetDPI is a separate setting with the same argument type.
VLM_Exception VLM_HTML2PDFSetImageDPI(VLM_HTML2PDF html2pdf, int32_t dpi);
VLM_Exception VLM_HTML2PDFSetImageQuality(VLM_HTML2PDF html2pdf, int32_t quality);
VLM_Exception VLM_HTML2PDFSetQuiet(VLM_HTML2PDF html2pdf, VLM_Bool quiet);
VLM_Exception VLM_HTML2PDFSetLogFilePath(VLM_HTML2PDF html2pdf, VLM_UString path);
// Takes the path of a cookie file, while VLM_HTML2PDFAddCookie gives one cookie by name and value.
VLM_Exception VLM_HTML2PDFSetCookieJar(VLM_HTML2PDF html2pdf, VLM_UString path);
VLM_Exception VLM_HTML2PDFAddCookie(VLM_HTML2PDF html2pdf, VLM_UString name, VLM_UString value);
VLM_Exception VLM_HTML2PDFSetCustomHeader(VLM_HTML2PDF html2pdf, VLM_UString name, VLM_UString value);
VLM_Exception VLM_HTML2PDFSetDPI(VLM_HTML2PDF html2pdf, int32_t dpi);
VLM_Exception VLM_HTML2PDFSetCompatibilityMode(VLM_HTML2PDF html2pdf, VLM_Bool compatibility);

// Fill the settings before passing them on: since they are copied on use, a later change does not
// reach a page already inserted. For the same reason one handle can be altered and used again for
// the next page.
VLM_Exception VLM_HTML2PDF_WebPageSettingsCreate(VLM_WebPageSettings* result);
VLM_Exception VLM_HTML2PDF_WebPageSettingsDestroy(VLM_WebPageSettings settings);
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetPrintBackground(VLM_WebPageSettings settings,
                                                             VLM_Bool background);
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetLoadImages(VLM_WebPageSettings settings, VLM_Bool load);
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetAllowJavaScript(VLM_WebPageSettings settings, VLM_Bool enable);
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetSmartShrinking(VLM_WebPageSettings settings, VLM_Bool enable);
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetMinimumFontSize(VLM_WebPageSettings settings, int32_t size);
// A fallback for pages that do not state their own encoding.
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetDefaultEncoding(VLM_WebPageSettings settings,
                                                             VLM_UString encoding);
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetUserStyleSheet(VLM_WebPageSettings settings, VLM_UString url);
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetAllowPlugins(VLM_WebPageSettings settings, VLM_Bool enable);
// Chooses between the CSS rules for print and those for screen, which can change the layout as
// well as the colours.
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetPrintMediaType(VLM_WebPageSettings settings, VLM_Bool print);
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetIncludeInOutline(VLM_WebPageSettings settings, VLM_Bool include);
// Credentials for the page itself; those for a proxy are set on the VLM_WebProxy.
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetUsername(VLM_WebPageSettings settings, VLM_UString username);
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetPassword(VLM_WebPageSettings settings, VLM_UString password);
// Gives scripts time to finish before the page is taken, in milliseconds: 2000 is two seconds. It
// has a point only while JavaScript is allowed.
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetJavaScriptDelay(VLM_WebPageSettings settings, int32_t msec);
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetTimeout(VLM_WebPageSettings settings, int32_t msec);
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetZoom(VLM_WebPageSettings settings, double zoom);
// True forbids access, the reverse of the Allow setters above, where true permits.
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetBlockLocalFileAccess(VLM_WebPageSettings settings,
                                                                  VLM_Bool block);
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetStopSlowScripts(VLM_WebPageSettings settings, VLM_Bool stop);
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetDebugJavaScriptOutput(VLM_WebPageSettings settings,
                                                                   VLM_Bool forward);
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetLoadErrorHandling(VLM_WebPageSettings settings, int32_t val);
// External links lead to other addresses and internal ones to places in the same content; each
// kind has its own switch.
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetExternalLinks(VLM_WebPageSettings settings, VLM_Bool convert);
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetInternalLinks(VLM_WebPageSettings settings, VLM_Bool convert);
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetProduceForms(VLM_WebPageSettings settings, VLM_Bool forms);
// Finish setting up the proxy before this call, because the settings take a copy of it.
VLM_Exception VLM_HTML2PDF_WebPageSettingsSetProxy(VLM_WebPageSettings settings, VLM_WebProxy proxy);

VLM_Exception VLM_HTML2PDF_ProxyCreate(VLM_WebProxy* result);
VLM_Exception VLM_HTML2PDF_ProxyDestroy(VLM_WebProxy proxy);
VLM_Exception VLM_HTML2PDF_ProxySetType(VLM_WebProxy proxy, int32_t type);
// The port is a number apart from the host string, for instance 8080 here and the bare host name
// in VLM_HTML2PDF_ProxySetHost.
VLM_Exception VLM_HTML2PDF_ProxySetPort(VLM_WebProxy proxy, int32_t port);
VLM_Exception VLM_HTML2PDF_ProxySetHost(VLM_WebProxy proxy, VLM_UString host);
VLM_Exception VLM_HTML2PDF_ProxySetUsername(VLM_WebProxy proxy, VLM_UString username);
VLM_Exception VLM_HTML2PDF_ProxySetPassword(VLM_WebProxy proxy, VLM_UString password);

// These settings take effect only through VLM_HTML2PDFInsertTOC2, so fill them before that call;
// VLM_HTML2PDFInsertTOC takes none.
VLM_Exception VLM_HTML2PDF_TOCSettingsCreate(VLM_TOCSettings* result);
VLM_Exception VLM_HTML2PDF_TOCSettingsDestroy(VLM_TOCSettings settings);
VLM_Exception VLM_HTML2PDF_TOCSettingsSetDottedLines(VLM_TOCSettings settings, VLM_Bool enable);
VLM_Exception VLM_HTML2PDF_TOCSettingsSetLinks(VLM_TOCSettings settings, VLM_Bool enable);
VLM_Exception VLM_HTML2PDF_TOCSettingsSetCaptionText(VLM_TOCSettings settings, VLM_UString caption);
VLM_Exception VLM_HTML2PDF_TOCSettingsSetLevelIndentation(VLM_TOCSettings settings, int32_t indentation);
VLM_Exception VLM_HTML2PDF_TOCSettingsSetTextSizeShrink(VLM_TOCSettings settings, double shrink);
VLM_Exception VLM_HTML2PDF_TOCSettingsSetXsl(VLM_TOCSettings settings, VLM_UString style_sheet);

VLM_END_DECLS
