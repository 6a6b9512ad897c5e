#include "corvex/html.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterHTML2PDFCommands(CommandTable& table) {
  table.Add<VLM_HTML2PDFSetModulePath>("htmL2PDFSetModulePath", "path");
  table.Add<VLM_HTML2PDFIsModuleAvailable>("htmL2PDFIsModuleAvailable");
  table.Add<VLM_HTML2PDFStaticConvert>("htmL2PDFStaticConvert", "doc", "url");
  table.Add<VLM_HTML2PDFStaticConvert2>("htmL2PDFStaticConvert2", "doc", "url", "settings");

  table.Add<VLM_HTML2PDFCreate>("htmL2PDFCreate");
  table.Add<VLM_HTML2PDFDestroy>("HTML2PDF.destroy", "auto_dealloc_obj");
  table.Add<VLM_HTML2PDFInsertFromUrl>("HTML2PDF.insertFromUrl", "html2pdf", "url");
  table.Add<VLM_HTML2PDFInsertFromUrl2>("HTML2PDF.insertFromUrl2", "html2pdf", "url", "settings");
  table.Add<VLM_HTML2PDFInsertFromHtmlString>("HTML2PDF.insertFromHtmlString", "html2pdf", "html");
  table.Add<VLM_HTML2PDFInsertFromHtmlString2>("HTML2PDF.insertFromHtmlString2", "html2pdf", "html",
                                               "settings");
  table.Add<VLM_HTML2PDFInsertTOC>("HTML2PDF.insertTOC", "html2pdf");
  table.Add<VLM_HTML2PDFInsertTOC2>("HTML2PDF.insertTOC2", "html2pdf", "settings");
  table.Add<VLM_HTML2PDFConvert>("HTML2PDF.convert", "html2pdf", "doc");
  table.Add<VLM_HTML2PDFGetHttpErrorCode>("HTML2PDF.getHttpErrorCode", "html2pdf");
  table.Add<VLM_HTML2PDFGetLog>("HTML2PDF.getLog", "html2pdf");
  table.Add<VLM_HTML2PDFSetPaperSize>("HTML2PDF.setPaperSize", "html2pdf", "size");
  table.Add<VLM_HTML2PDFSetPaperSize2>("HTML2PDF.setPaperSize2", "html2pdf", "width", "height");
  table.Add<VLM_HTML2PDFSetMargins>("HTML2PDF.setMargins", "html2pdf", "top", "bottom", "left", "right");
  table.Add<VLM_HTML2PDFSetLandscape>("HTML2PDF.setLandscape", "html2pdf", "enable");
  table.Add<VLM_HTML2PDFSetHeader>("HTML2PDF.setHeader", "html2pdf", "header");
  table.Add<VLM_HTML2PDFSetFooter>("HTML2PDF.setFooter", "html2pdf", "footer");
  table.Add<VLM_HTML2PDFSetOutline>("HTML2PDF.setOutline", "html2pdf", "enable", "depth");
  table.Add<VLM_HTML2PDFDumpOutline>("HTML2PDF.dumpOutline", "html2pdf", "xml_file");
  table.Add<VLM_HTML2PDFSetPDFCompression>("HTML2PDF.setPDFCompression", "html2pdf", "enable");
  table.Add<VLM_HTML2PDFSetImageDPI>("HTML2PDF.setImageDPI", "html2pdf", "dpi");
  table.Add<VLM_HTML2PDFSetImageQuality>("HTML2PDF.setImageQuality", "html2pdf", "quality");
  table.Add<VLM_HTML2PDFSetQuiet>("HTML2PDF.setQuiet", "html2pdf", "quiet");
  table.Add<VLM_HTML2PDFSetLogFilePath>("HTML2PDF.setLogFilePath", "html2pdf", "path");
  table.Add<VLM_HTML2PDFSetCookieJar>("HTML2PDF.setCookieJar", "html2pdf", "path");
  table.Add<VLM_HTML2PDFAddCookie>("HTML2PDF.addCookie", "self", "name", "value");
  table.Add<VLM_HTML2PDFSetCustomHeader>("HTML2PDF.setCustomHeader", "html2pdf", "name", "value");
  table.Add<VLM_HTML2PDFSetDPI>("HTML2PDF.setDPI", "html2pdf", "dpi");
  table.Add<VLM_HTML2PDFSetCompatibilityMode>("HTML2PDF.setCompatibilityMode", "html2pdf", "compatibility");

  table.Add<VLM_HTML2PDF_WebPageSettingsCreate>("HTML2PDF.webPageSettingsCreate");
  table.Add<VLM_HTML2PDF_WebPageSettingsDestroy>("HTML2PDF.WebPageSettings.destroy", "auto_dealloc_obj");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetPrintBackground>("HTML2PDF.WebPageSettings.setPrintBackground",
                                                            "settings", "background");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetLoadImages>("HTML2PDF.WebPageSettings.setLoadImages", "settings",
                                                       "load");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetAllowJavaScript>("HTML2PDF.WebPageSettings.setAllowJavaScript",
                                                            "settings", "enable");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetSmartShrinking>("HTML2PDF.WebPageSettings.setSmartShrinking",
                                                           "settings", "enable");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetMinimumFontSize>("HTML2PDF.WebPageSettings.setMinimumFontSize",
                                                            "settings", "size");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetDefaultEncoding>("HTML2PDF.WebPageSettings.setDefaultEncoding",
                                                            "settings", "encoding");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetUserStyleSheet>("HTML2PDF.WebPageSettings.setUserStyleSheet",
                                                           "settings", "url");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetAllowPlugins>("HTML2PDF.WebPageSettings.setAllowPlugins",
                                                         "settings", "enable");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetPrintMediaType>("HTML2PDF.WebPageSettings.setPrintMediaType",
                                                           "settings", "print");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetIncludeInOutline>("HTML2PDF.WebPageSettings.setIncludeInOutline",
                                                             "settings", "include");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetUsername>("HTML2PDF.WebPageSettings.setUsername", "settings",
                                                     "username");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetPassword>("HTML2PDF.WebPageSettings.setPassword", "settings",
                                                     "password");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetJavaScriptDelay>("HTML2PDF.WebPageSettings.setJavaScriptDelay",
                                                            "settings", "msec");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetTimeout>("HTML2PDF.WebPageSettings.setTimeout", "settings",
                                                    "msec");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetZoom>("HTML2PDF.WebPageSettings.setZoom", "settings", "zoom");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetBlockLocalFileAccess>(
      "HTML2PDF.WebPageSettings.setBlockLocalFileAccess", "settings", "block");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetStopSlowScripts>("HTML2PDF.WebPageSettings.setStopSlowScripts",
                                                            "settings", "stop");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetDebugJavaScriptOutput>(
      "HTML2PDF.WebPageSettings.setDebugJavaScriptOutput", "settings", "forward");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetLoadErrorHandling>("HTML2PDF.WebPageSettings.setLoadErrorHandling",
                                                              "settings", "val");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetExternalLinks>("HTML2PDF.WebPageSettings.setExternalLinks",
                                                          "settings", "convert");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetInternalLinks>("HTML2PDF.WebPageSettings.setInternalLinks",
                                                          "settings", "convert");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetProduceForms>("HTML2PDF.WebPageSettings.setProduceForms",
                                                         "settings", "forms");
  table.Add<VLM_HTML2PDF_WebPageSettingsSetProxy>("HTML2PDF.WebPageSettings.setProxy", "settings", "proxy");

  table.Add<VLM_HTML2PDF_ProxyCreate>("HTML2PDF.proxyCreate");
  table.Add<VLM_HTML2PDF_ProxyDestroy>("HTML2PDF.Proxy.destroy", "auto_dealloc_obj");
  table.Add<VLM_HTML2PDF_ProxySetType>("HTML2PDF.Proxy.setType", "proxy", "type");
  table.Add<VLM_HTML2PDF_ProxySetPort>("HTML2PDF.Proxy.setPort", "proxy", "port");
  table.Add<VLM_HTML2PDF_ProxySetHost>("HTML2PDF.Proxy.setHost", "proxy", "host");
  table.Add<VLM_HTML2PDF_ProxySetUsername>("HTML2PDF.Proxy.setUsername", "proxy", "username");
  table.Add<VLM_HTML2PDF_ProxySetPassword>("HTML2PDF.Proxy.setPassword", "proxy", "password");

  table.Add<VLM_HTML2PDF_TOCSettingsCreate>("HTML2PDF.tocSettingsCreate");
  table.Add<VLM_HTML2PDF_TOCSettingsDestroy>("HTML2PDF.TOCSettings.destroy", "auto_dealloc_obj");
  table.Add<VLM_HTML2PDF_TOCSettingsSetDottedLines>("HTML2PDF.TOCSettings.setDottedLines", "settings",
                                                    "enable");
  table.Add<VLM_HTML2PDF_TOCSettingsSetLinks>("HTML2PDF.TOCSettings.setLinks", "settings", "enable");
  table.Add<VLM_HTML2PDF_TOCSettingsSetCaptionText>("HTML2PDF.TOCSettings.setCaptionText", "settings",
                                                    "caption");
  table.Add<VLM_HTML2PDF_TOCSettingsSetLevelIndentation>("HTML2PDF.TOCSettings.setLevelIndentation",
                                                         "settings", "indentation");
  table.Add<VLM_HTML2PDF_TOCSettingsSetTextSizeShrink>("HTML2PDF.TOCSettings.setTextSizeShrink", "settings",
                                                       "shrink");
  table.Add<VLM_HTML2PDF_TOCSettingsSetXsl>("HTML2PDF.TOCSettings.setXsl", "settings", "style_sheet");
}

}  // namespace velmora
