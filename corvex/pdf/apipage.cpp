#include "corvex/page.h"
#include "pdf/page.h"
#include "pdf/pagetree.h"
#include "sdf/serve.h"

using namespace corvex;

template <>
struct corvex::Marshal<VLM_PageInfo> : MarshalAsItIs<VLM_PageInfo> {};

namespace {

VLM_PageInfo InfoOf(const Page& page, const PageFrame& frame) {
  VLM_PageInfo info{frame.Width(),  frame.Height(),      {},
                    frame.rotation, page.obj().number(), page.obj().generation()};
  ToFlat(info.matrix, frame.DefaultMatrix(true));
  return info;
}

std::vector<VLM_PageInfo> InfosOf(Document& document, int64_t first, int64_t count) {
  Require(first >= 1, "Pages count from 1");
  PageFrames frames;
  std::vector<VLM_PageInfo> infos;
  for (const Page& page : PagesOf(document).Slice(first, count))
    infos.push_back(InfoOf(page, frames.Of(page)));
  return infos;
}

}  // namespace

VLM_Exception VLM_PageCreate(VLM_Obj page_dict, VLM_Page* result) {
  return ServeCast(result, page_dict);
}

VLM_Exception VLM_PageCopy(VLM_Page p, VLM_Page* result) {
  return ServeCast(result, p);
}

VLM_Exception VLM_PageGetSDFObj(VLM_Page page, VLM_Obj* result) {
  return ServeCast(result, page);
}

VLM_Exception VLM_PageIsValid(VLM_Page page, VLM_Bool* result) {
  return ServeTest(result, &Page::IsValid, page);
}

VLM_Exception VLM_PageGetIndex(VLM_Page page, int32_t* result) {
  return Serve(result, &Page::Index, page);
}

VLM_Exception VLM_PageGetBox(VLM_Page page, int32_t type, VLM_Rect* result) {
  return Serve(result, &Page::Box, page, type);
}

VLM_Exception VLM_PageSetBox(VLM_Page page, int32_t type, const VLM_Rect* box) {
  return Serve(&Page::SetBox, page, type, box);
}

VLM_Exception VLM_PageGetCropBox(VLM_Page page, VLM_Rect* result) {
  return Serve(result, &Page::CropBox, page);
}

VLM_Exception VLM_PageSetCropBox(VLM_Page page, const VLM_Rect* box) {
  return VLM_PageSetBox(page, static_cast<int32_t>(PageBox::kCrop), box);
}

VLM_Exception VLM_PageGetMediaBox(VLM_Page page, VLM_Rect* result) {
  return Serve(result, &Page::MediaBox, page);
}

VLM_Exception VLM_PageSetMediaBox(VLM_Page page, const VLM_Rect* box) {
  return VLM_PageSetBox(page, static_cast<int32_t>(PageBox::kMedia), box);
}

VLM_Exception VLM_PageGetUserUnitSize(VLM_Page page, double* result) {
  return Serve(result, &Page::UserUnit, page);
}

VLM_Exception VLM_PageSetUserUnitSize(VLM_Page page, double unit_size) {
  return Serve(&Page::SetUserUnit, page, unit_size);
}

VLM_Exception VLM_PageGetRotation(VLM_Page page, int32_t* result) {
  return Serve(result, &Page::Rotation, page);
}

VLM_Exception VLM_PageSetRotation(VLM_Page page, int32_t angle) {
  return Serve(&Page::SetRotation, page, angle);
}

VLM_Exception VLM_PageAddRotations(int32_t r0, int32_t r1, int32_t* result) {
  return Serve(result, &ReducedRotation, int64_t{r0} + r1);
}

VLM_Exception VLM_PageSubtractRotations(int32_t r0, int32_t r1, int32_t* result) {
  return Serve(result, &ReducedRotation, int64_t{r0} - r1);
}

VLM_Exception VLM_PageRotationToDegree(int32_t r, int32_t* result) {
  return Serve(
      result, [](int turns) { return 90 * ReducedRotation(turns); }, r);
}

VLM_Exception VLM_PageDegreeToRotation(int32_t r, int32_t* result) {
  return Serve(result, &RotationOfDegrees, static_cast<double>(r));
}

VLM_Exception VLM_PageGetPageWidth(VLM_Page page, int32_t box_type, double* result) {
  return Serve(result, &Page::Width, page, box_type);
}

VLM_Exception VLM_PageGetPageHeight(VLM_Page page, int32_t box_type, double* result) {
  return Serve(result, &Page::Height, page, box_type);
}

VLM_Exception VLM_PageGetDefaultMatrix(VLM_Page page, VLM_Bool flip_y, int32_t box_type, int32_t angle,
                                       VLM_Matrix2D* result) {
  return Serve(result, &Page::DefaultMatrix, page, flip_y, box_type, angle);
}

VLM_Exception VLM_PageGetPageInfo(VLM_Page page, VLM_PageInfo* result) {
  return Serve(
      result, [](const Page& p) { return InfoOf(p, p.Frame()); }, page);
}

VLM_Exception VLM_PDFDocGetPageInfos(VLM_PDFDoc doc, uint32_t first, uint32_t count,
                                     VLM_PageInfoList* result) {
  return Serve(result, &InfosOf, doc, first, count);
}

VLM_Exception VLM_PageGetResourceDict(VLM_Page page, VLM_Obj* result) {
  return Serve(result, &Page::Resources, page);
}

VLM_Exception VLM_PageGetContents(VLM_Page page, VLM_Obj* result) {
  return Serve(result, &Page::Contents, page);
}

VLM_Exception VLM_PageGetAnnots(VLM_Page page, VLM_Obj* result) {
  return Serve(result, &Page::Annots, page);
}

VLM_Exception VLM_PageGetThumb(VLM_Page page, VLM_Obj* result) {
  return Serve(
      result, [](const Page& self) { return self.obj()["Thumb"]; }, page);
}

VLM_Exception VLM_PageHasTransition(VLM_Page page, VLM_Bool* result) {
  return Serve(
      result, [](const Page& self) { return self.obj()["Trans"].IsDict(); }, page);
}

VLM_Exception VLM_PageGetTriggerAction(VLM_Page page, int32_t trigger, VLM_Action* result) {
  return Serve(result, &Page::TriggerAction, page, trigger);
}

VLM_Exception VLM_PageFindInheritedAttribute(VLM_Page page, const char* attrib, VLM_Obj* result) {
  return Serve(
      result, [](const Obj& dict, const std::string& key) { return dict.Inherited(key); }, page, attrib);
}
