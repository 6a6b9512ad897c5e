#include "corvex/destination.h"
#include "sharedcommands/commandtable.h"

namespace velmora {

void RegisterDestinationCommands(CommandTable& table) {
  table.Add<VLM_DestinationCreateXYZ>("destinationCreateXYZ", "page", "left", "top", "zoom");
  table.Add<VLM_DestinationCreateFit>("destinationCreateFit", "page");
  table.Add<VLM_DestinationCreateFitH>("destinationCreateFitH", "page", "top");
  table.Add<VLM_DestinationCreateFitV>("destinationCreateFitV", "page", "left");
  table.Add<VLM_DestinationCreateFitR>("destinationCreateFitR", "page", "left", "bottom", "right", "top");
  table.Add<VLM_DestinationCreateFitB>("destinationCreateFitB", "page");
  table.Add<VLM_DestinationCreateFitBH>("destinationCreateFitBH", "page", "top");
  table.Add<VLM_DestinationCreateFitBV>("destinationCreateFitBV", "page", "left");
  table.Add<VLM_DestinationCreate>("destinationCreate", "dest");
  table.Add<VLM_DestinationCopy>("Destination.copy", "d");
  table.Add<VLM_DestinationGetSDFObj>("Destination.getSDFObj", "dest");
  table.Add<VLM_DestinationIsValid>("Destination.isValid", "dest");
  table.Add<VLM_DestinationGetFitType>("Destination.getFitType", "dest");
  table.Add<VLM_DestinationGetPage>("Destination.getPage", "dest");
  table.Add<VLM_DestinationSetPage>("Destination.setPage", "dest", "page");
  table.Add<VLM_DestinationGetExplicitDestObj>("Destination.getExplicitDestObj", "dest");
}

}  // namespace velmora
