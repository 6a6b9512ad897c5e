#include "corvex/destination.h"
#include "pdf/destination.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

VLM_Exception ServeCreate(VLM_Destination* result, VLM_Page page, Destination::Fit fit,
                          std::initializer_list<double> numbers) {
  return Serve(result, &Destination::Create, page, static_cast<int>(fit),
               VLM_NumberList{numbers.begin(), numbers.size()});
}

}  // namespace

VLM_Exception VLM_DestinationCreateXYZ(VLM_Page page, double left, double top, double zoom,
                                       VLM_Destination* result) {
  return ServeCreate(result, page, Destination::Fit::kXYZ, {left, top, zoom});
}

VLM_Exception VLM_DestinationCreateFit(VLM_Page page, VLM_Destination* result) {
  return ServeCreate(result, page, Destination::Fit::kFit, {});
}

VLM_Exception VLM_DestinationCreateFitH(VLM_Page page, double top, VLM_Destination* result) {
  return ServeCreate(result, page, Destination::Fit::kFitH, {top});
}

VLM_Exception VLM_DestinationCreateFitV(VLM_Page page, double left, VLM_Destination* result) {
  return ServeCreate(result, page, Destination::Fit::kFitV, {left});
}

VLM_Exception VLM_DestinationCreateFitR(VLM_Page page, double left, double bottom, double right, double top,
                                        VLM_Destination* result) {
  return ServeCreate(result, page, Destination::Fit::kFitR, {left, bottom, right, top});
}

VLM_Exception VLM_DestinationCreateFitB(VLM_Page page, VLM_Destination* result) {
  return ServeCreate(result, page, Destination::Fit::kFitB, {});
}

VLM_Exception VLM_DestinationCreateFitBH(VLM_Page page, double top, VLM_Destination* result) {
  return ServeCreate(result, page, Destination::Fit::kFitBH, {top});
}

VLM_Exception VLM_DestinationCreateFitBV(VLM_Page page, double left, VLM_Destination* result) {
  return ServeCreate(result, page, Destination::Fit::kFitBV, {left});
}

VLM_Exception VLM_DestinationCreate(VLM_Obj dest, VLM_Destination* result) {
  return ServeCast(result, dest);
}

VLM_Exception VLM_DestinationCopy(VLM_Destination d, VLM_Destination* result) {
  return ServeCast(result, d);
}

VLM_Exception VLM_DestinationGetSDFObj(VLM_Destination dest, VLM_Obj* result) {
  return ServeCast(result, dest);
}

VLM_Exception VLM_DestinationIsValid(VLM_Destination dest, VLM_Bool* result) {
  return ServeTest(result, &Destination::IsValid, dest);
}

VLM_Exception VLM_DestinationGetFitType(VLM_Destination dest, int32_t* result) {
  return Serve(result, &Destination::FitType, dest);
}

VLM_Exception VLM_DestinationGetPage(VLM_Destination dest, VLM_Page* result) {
  return Serve(result, &Destination::TargetPage, dest);
}

VLM_Exception VLM_DestinationSetPage(VLM_Destination dest, VLM_Page page) {
  return Serve(&Destination::SetPage, dest, page);
}

VLM_Exception VLM_DestinationGetExplicitDestObj(VLM_Destination dest, VLM_Obj* result) {
  return Serve(result, &Destination::Explicit, dest);
}
