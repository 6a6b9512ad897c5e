#include "sharedcommands/sharedcommands.h"

namespace velmora {

// Each stands in the file of its name.
using Family = void(CommandTable&);
Family RegisterActionCommands;
Family RegisterAnnotCommands;
Family RegisterBookmarkCommands;
Family RegisterCatalogCommands;
Family RegisterBorderStyleCommands;
Family RegisterColorPtCommands;
Family RegisterContentReplacerCommands;
Family RegisterColorSpaceCommands;
Family RegisterDateCommands;
Family RegisterDestinationCommands;
Family RegisterDocInfoCommands;
Family RegisterDocumentCommands;
Family RegisterExecuteCommands;
Family RegisterElementBuilderCommands;
Family RegisterElementCommands;
Family RegisterElementReaderCommands;
Family RegisterElementWriterCommands;
Family RegisterFileSpecCommands;
Family RegisterFilterCommands;
Family RegisterGeometryCollectionCommands;
Family RegisterGStateCommands;
Family RegisterFontCommands;
Family RegisterHighlightsCommands;
Family RegisterImageCommands;
Family RegisterIndirectCommands;
Family RegisterHTML2PDFCommands;
Family RegisterIteratorCommands;
Family RegisterLayerCommands;
Family RegisterLayoutElementsCommands;
Family RegisterLibraryCommands;
Family RegisterLockCommands;
Family RegisterMarkupAnnotCommands;
Family RegisterMatrix2DCommands;
Family RegisterMediaAnnotCommands;
Family RegisterObjCommands;
Family RegisterObjSetCommands;
Family RegisterPageCommands;
Family RegisterPageLabelCommands;
Family RegisterPageSetCommands;
Family RegisterPageTreeCommands;
Family RegisterRectCommands;
Family RegisterShadingCommands;
Family RegisterShapeAnnotCommands;
Family RegisterTextExtractorCommands;
Family RegisterTextSearchCommands;
Family RegisterSecurityCommands;
Family RegisterTreeCommands;
Family RegisterUndoCommands;
Family RegisterViewPrefsCommands;

void RegisterSharedCommands(CommandTable& table) {
  RegisterActionCommands(table);
  RegisterAnnotCommands(table);
  RegisterBookmarkCommands(table);
  RegisterCatalogCommands(table);
  RegisterBorderStyleCommands(table);
  RegisterColorPtCommands(table);
  RegisterContentReplacerCommands(table);
  RegisterColorSpaceCommands(table);
  RegisterDateCommands(table);
  RegisterDestinationCommands(table);
  RegisterDocInfoCommands(table);
  RegisterDocumentCommands(table);
  RegisterExecuteCommands(table);
  RegisterElementBuilderCommands(table);
  RegisterElementCommands(table);
  RegisterElementReaderCommands(table);
  RegisterElementWriterCommands(table);
  RegisterFileSpecCommands(table);
  RegisterFilterCommands(table);
  RegisterGeometryCollectionCommands(table);
  RegisterGStateCommands(table);
  RegisterFontCommands(table);
  RegisterHighlightsCommands(table);
  RegisterImageCommands(table);
  RegisterIndirectCommands(table);
  RegisterHTML2PDFCommands(table);
  RegisterIteratorCommands(table);
  RegisterLayerCommands(table);
  RegisterLayoutElementsCommands(table);
  RegisterLibraryCommands(table);
  RegisterLockCommands(table);
  RegisterMarkupAnnotCommands(table);
  RegisterMatrix2DCommands(table);
  RegisterMediaAnnotCommands(table);
  RegisterObjCommands(table);
  RegisterObjSetCommands(table);
  RegisterPageCommands(table);
  RegisterPageLabelCommands(table);
  RegisterPageSetCommands(table);
  RegisterPageTreeCommands(table);
  RegisterRectCommands(table);
  RegisterShadingCommands(table);
  RegisterShapeAnnotCommands(table);
  RegisterTextExtractorCommands(table);
  RegisterTextSearchCommands(table);
  RegisterSecurityCommands(table);
  RegisterTreeCommands(table);
  RegisterUndoCommands(table);
  RegisterViewPrefsCommands(table);
}

}  // namespace velmora
