/*
 * Turns an image into a one-page document, and lays images over the pages of a document as
 * watermarks. Both jobs end in CoverPage, which stretches one image across one page with the
 * library's element builder and writer. CreateImageDocument takes the page box from the request
 * or, failing that, from the image's proportions, and covers the page before adding it to the page
 * tree. AddWatermarks checks its dictionary first, then walks the pages in order and picks an
 * image for each.
 */
#include "viewer/pictures.h"

#include <algorithm>
#include <cmath>

#include "common/codec.h"
#include "corvex/elementbuilder.h"
#include "corvex/elementwriter.h"
#include "corvex/image.h"
#include "corvex/page.h"
#include "corvex/pagetree.h"

namespace velmora {
namespace {

using namespace Common;

constexpr int32_t kOverContent = 1;
constexpr double kLetterWidth = 612, kLetterHeight = 792;

VLM_Image ImageFromBytes(VLM_PDFDoc doc, const WorkerVar& buffer) {
  return Get(VLM_ImageCreateFromMemory2, doc, DecodeBytes(WorkerArrayBuffer(buffer)), nullptr);
}

// Over the whole page as it is shown, in whole units.
void CoverPage(VLM_Page page, VLM_Image image) {
  const Holder<VLM_ElementBuilder, VLM_ElementBuilderDestroy> builder(Get(VLM_ElementBuilderCreate));
  const Holder<VLM_ElementWriter, VLM_ElementWriterDestroy> writer(Get(VLM_ElementWriterCreate));
  const VLM_PageInfo info = Get(VLM_PageGetPageInfo, page);
  // Both sides are cut on their own, so the image takes the page's proportions and not its own: a
  // page of 595.28 by 841.89 gets an image of 595 by 841.
  const VLM_Element element = Get(VLM_ElementBuilderCreateImageScaled, builder, image, 0, 0,
                                  std::trunc(info.width), std::trunc(info.height));
  Check(VLM_ElementWriterBeginOnPage(writer, page, kOverContent, true, true, nullptr));
  Check(VLM_ElementWriterWritePlacedElement(writer, element));
  Get(VLM_ElementWriterEnd, writer);
}

// The longer side, relative to Letter's shape, fills the page and the other follows from the
// aspect. An image of 1000 by 500 has aspect 2 and gets 612 by 306; one of 500 by 1000 has 0.5 and
// gets 396 by 792.
VLM_Rect FittedToLetter(VLM_Image image) {
  const double aspect = 1.0 * Get(VLM_ImageGetImageWidth, image) / Get(VLM_ImageGetImageHeight, image);
  // At least 1, since an extreme image would otherwise get an empty box: 1 by 2000 gives a width
  // of 0.396, which truncates to 0.
  const auto whole = [](double length) { return std::max(1.0, std::trunc(length)); };
  if (aspect <= kLetterWidth / kLetterHeight) return {0, 0, whole(aspect * kLetterHeight), kLetterHeight};
  return {0, 0, kLetterWidth, whole(kLetterWidth / aspect)};
}

// The first of "pageSizes" wins, then "defaultPageSize", then the fitted box. An empty "pageSizes"
// counts as none.
VLM_Rect PageBoxFor(VLM_Image image, const WorkerDictionary& data) {
  const WorkerVar& sizes = data.get("pageSizes");
  const bool listed = sizes.is_array() && WorkerArray(sizes).size() > 0;
  if (!listed && data.get("defaultPageSize").is_undefined()) return FittedToLetter(image);
  const WorkerDictionary size(listed ? WorkerArray(sizes).get(0) : data.get("defaultPageSize"));
  return {0, 0, std::trunc(size.get("width").as_double()), std::trunc(size.get("height").as_double())};
}

}  // namespace

PDFDocHolder CreateImageDocument(const WorkerDictionary& data) {
  // Held from the start, so that a throw in a later step destroys the unfinished document.
  PDFDocHolder doc(Get(VLM_PDFDocCreate));
  const WorkerVar& value = data.get("value");
  const VLM_Image image = value.is_string()
                              ? Get(VLM_ImageCreateFromFile, doc, MakeUString(value.as_string()), nullptr)
                              : ImageFromBytes(doc, value);
  const VLM_Rect box = PageBoxFor(image, data);
  const VLM_Page page = Get(VLM_PDFDocPageCreate, doc, &box);
  CoverPage(page, image);
  Check(VLM_PDFDocPagePushBack(doc, page));
  return doc;
}

void AddWatermarks(VLM_PDFDoc doc, const WorkerVar& watermarks) {
  if (watermarks.is_undefined()) return;
  if (!watermarks.is_dictionary())
    throw Exception("watermarks.is_undefined()", "Watermarks is not stored in a dictionary.");
  const WorkerDictionary images(watermarks);
  if (!images.has("default"))
    throw Exception("watermarkDict.HasKey(\"default\")", "Watermark dictionary doesn't have default value.");
  // Decoded once and shared by the pages that have no entry of their own.
  const VLM_Image usual = ImageFromBytes(doc, images.get("default"));

  // Keys count from 0 and the library's pages from 1, so key "0" is for page 1. The first null
  // page ends the walk.
  for (uint32_t index = 0; const VLM_Page page = Get(VLM_PDFDocGetPage, doc, index + 1); ++index) {
    const std::string key = std::to_string(index);
    const WorkerVar& own = images.get(key);
    // A missing key means the default image, while a key that holds null or undefined leaves its
    // page bare. Testing the value alone could not tell the two apart.
    if (!images.has(key)) {
      CoverPage(page, usual);
    } else if (own.is_array_buffer()) {
      CoverPage(page, ImageFromBytes(doc, own));
    } else if (!own.is_undefined() && !own.is_null()) {
      throw Exception("watermarkData.is_undefined() || watermarkData.is_null()",
                      "Watermark for page" + key + "(0 based index) is not stored in an arraybuffer.");
    }
  }
}

}  // namespace velmora
