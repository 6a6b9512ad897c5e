/*
 * Registers the commands that read and change how a PDF document asks to be shown and printed: its
 * first page, page mode, layout, reading direction and page boxes. A caller obtains a preferences
 * object from a document or from the create command, then passes it to the getters and setters.
 */
#include "corvex/viewprefs.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterViewPrefsCommands(CommandTable& table) {
  table.Add<VLM_PDFDocGetViewPrefs>("PDFDoc.getViewPrefs", "doc");
  table.Add<VLM_PDFDocViewPrefsCreate>("pdfDocViewPrefsCreate", "tr");
  // Calls its object "prefs", while the other PDFDocViewPrefs methods call it "p".
  table.Add<VLM_PDFDocViewPrefsCopy>("PDFDocViewPrefs.copy", "prefs");
  table.Add<VLM_PDFDocViewPrefsGetSDFObj>("PDFDocViewPrefs.getSDFObj", "p");
  // The one setter in this list without a matching getter.
  table.Add<VLM_PDFDocViewPrefsSetInitialPage>("PDFDocViewPrefs.setInitialPage", "p", "dest");
  table.Add<VLM_PDFDocViewPrefsSetPageMode>("PDFDocViewPrefs.setPageMode", "p", "mode");
  table.Add<VLM_PDFDocViewPrefsGetPageMode>("PDFDocViewPrefs.getPageMode", "p");
  table.Add<VLM_PDFDocViewPrefsSetLayoutMode>("PDFDocViewPrefs.setLayoutMode", "p", "mode");
  table.Add<VLM_PDFDocViewPrefsGetLayoutMode>("PDFDocViewPrefs.getLayoutMode", "p");
  table.Add<VLM_PDFDocViewPrefsSetNonFullScreenPageMode>("PDFDocViewPrefs.setNonFullScreenPageMode", "p",
                                                         "mode");
  table.Add<VLM_PDFDocViewPrefsGetNonFullScreenPageMode>("PDFDocViewPrefs.getNonFullScreenPageMode", "p");
  // One pair of commands serves several preferences: "pref" selects which, so the getter needs it
  // too.
  table.Add<VLM_PDFDocViewPrefsSetPref>("PDFDocViewPrefs.setPref", "p", "pref", "value");
  table.Add<VLM_PDFDocViewPrefsGetPref>("PDFDocViewPrefs.getPref", "p", "pref");
  // The direction is a yes or no value, so false means right to left.
  table.Add<VLM_PDFDocViewPrefsSetDirection>("PDFDocViewPrefs.setDirection", "p", "left_to_right");
  table.Add<VLM_PDFDocViewPrefsGetDirection>("PDFDocViewPrefs.getDirection", "p");
  // The area is the page box that is shown or printed, the clip the box to which the content is
  // cut. Each has its own pair of commands.
  table.Add<VLM_PDFDocViewPrefsSetViewArea>("PDFDocViewPrefs.setViewArea", "p", "box");
  table.Add<VLM_PDFDocViewPrefsGetViewArea>("PDFDocViewPrefs.getViewArea", "p");
  table.Add<VLM_PDFDocViewPrefsSetViewClip>("PDFDocViewPrefs.setViewClip", "p", "box");
  table.Add<VLM_PDFDocViewPrefsGetViewClip>("PDFDocViewPrefs.getViewClip", "p");
  table.Add<VLM_PDFDocViewPrefsSetPrintArea>("PDFDocViewPrefs.setPrintArea", "p", "box");
  table.Add<VLM_PDFDocViewPrefsGetPrintArea>("PDFDocViewPrefs.getPrintArea", "p");
  table.Add<VLM_PDFDocViewPrefsSetPrintClip>("PDFDocViewPrefs.setPrintClip", "p", "box");
  table.Add<VLM_PDFDocViewPrefsGetPrintClip>("PDFDocViewPrefs.getPrintClip", "p");
}

}  // namespace velmora
