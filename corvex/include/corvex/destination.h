// Destinations. The fit types are 0 to 7 in the order of their creators.
#pragma once

#include "corvex/types.h"

VLM_BEGIN_DECLS

VLM_Exception VLM_DestinationCreateXYZ(VLM_Page page, double left, double top, double zoom,
                                       VLM_Destination* result);
VLM_Exception VLM_DestinationCreateFit(VLM_Page page, VLM_Destination* result);
VLM_Exception VLM_DestinationCreateFitH(VLM_Page page, double top, VLM_Destination* result);
VLM_Exception VLM_DestinationCreateFitV(VLM_Page page, double left, VLM_Destination* result);
VLM_Exception VLM_DestinationCreateFitR(VLM_Page page, double left, double bottom, double right, double top,
                                        VLM_Destination* result);
VLM_Exception VLM_DestinationCreateFitB(VLM_Page page, VLM_Destination* result);
VLM_Exception VLM_DestinationCreateFitBH(VLM_Page page, double top, VLM_Destination* result);
VLM_Exception VLM_DestinationCreateFitBV(VLM_Page page, double left, VLM_Destination* result);

// From an array, a dictionary that holds one, or a name or string that the document defines.
VLM_Exception VLM_DestinationCreate(VLM_Obj dest, VLM_Destination* result);
VLM_Exception VLM_DestinationCopy(VLM_Destination d, VLM_Destination* result);
VLM_Exception VLM_DestinationGetSDFObj(VLM_Destination dest, VLM_Obj* result);
VLM_Exception VLM_DestinationIsValid(VLM_Destination dest, VLM_Bool* result);
VLM_Exception VLM_DestinationGetFitType(VLM_Destination dest, int32_t* result);
// The null handle where it leads nowhere, or into another file.
VLM_Exception VLM_DestinationGetPage(VLM_Destination dest, VLM_Page* result);
VLM_Exception VLM_DestinationSetPage(VLM_Destination dest, VLM_Page page);
VLM_Exception VLM_DestinationGetExplicitDestObj(VLM_Destination dest, VLM_Obj* result);

VLM_END_DECLS
