/*
 * Offers ContentReplacer to C callers: each function hands its arguments to Serve or ServeDestroy,
 * together with what is to run on them.
 */
#include "content/replacer.h"
#include "corvex/contentreplacer.h"
#include "sdf/serve.h"

using namespace corvex;

namespace {

// A type of its own, so that a Marshal specialization can accept two kinds of handle for this
// parameter without changing how other image or object parameters are converted.
struct ImageOrObj {
  Obj obj;
};

}  // namespace

template <>
struct corvex::Marshal<ImageOrObj> {
  // Tries the handle as an object first and, if that throws an Error, as an image. An error from
  // the second attempt reaches the caller, while the first one is lost.
  static ImageOrObj From(VLM_Image handle) {
    try {
      return {FromFlat<Obj>(reinterpret_cast<VLM_Obj>(handle))};
    } catch (const Error&) {
      return {FromFlat<Obj>(handle)};
    }
  }
};

VLM_Exception VLM_ContentReplacerCreate(VLM_ContentReplacer* result) {
  return Serve(result, [] { return ContentReplacer(); });
}

VLM_Exception VLM_ContentReplacerDestroy(VLM_ContentReplacer cr) {
  return ServeDestroy<ContentReplacer>(cr);
}

VLM_Exception VLM_ContentReplacer_AddImage(VLM_ContentReplacer cr, const VLM_Rect* target_region,
                                           VLM_Image replacement_image) {
  // The lambda is there for its last parameter: naming ImageOrObj selects the conversion above,
  // and AddImage then gets just the object.
  return Serve([](ContentReplacer& replacer, const Rect& region,
                  const ImageOrObj& image) { replacer.AddImage(region, image.obj); },
               cr, target_region, replacement_image);
}

VLM_Exception VLM_ContentReplacer_AddText(VLM_ContentReplacer cr, const VLM_Rect* target_region,
                                          VLM_UString replacement_text) {
  return Serve(&ContentReplacer::AddText, cr, target_region, replacement_text);
}

VLM_Exception VLM_ContentReplacer_AddString(VLM_ContentReplacer cr, VLM_UString template_text,
                                            VLM_UString replacement_text) {
  return Serve(&ContentReplacer::AddString, cr, template_text, replacement_text);
}

VLM_Exception VLM_ContentReplacer_SetMatchStrings(VLM_ContentReplacer cr, VLM_UString start_str,
                                                  VLM_UString end_str) {
  return Serve(&ContentReplacer::SetDelimiters, cr, start_str, end_str);
}

VLM_Exception VLM_ContentReplacer_Process(VLM_ContentReplacer cr, VLM_Page page) {
  return Serve(&ContentReplacer::Process, cr, page);
}
