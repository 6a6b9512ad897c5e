/*
 * Converts a document to a Quire archive page by page and serves the bytes as a filter. Each Step
 * converts one page and passes it to the writer, and the step that takes the last page also calls
 * Finish, which adds the description and makes the archive the filter's data. Load runs the steps
 * that are left when somebody reads. Until then m_document is set; that it is null is what marks
 * the stream as ready.
 */
#include "convert/export/quiredocument.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "base/files.h"
#include "convert/export/formats.h"
#include "convert/export/markup.h"
#include "convert/export/svg.h"
#include "forms/fdfextract.h"
#include "forms/xfdf.h"
#include "graphics/imagefile.h"
#include "text/extraction.h"

namespace corvex {
namespace {

constexpr double kThumbnailSize = 400, kMaxThumbnailSize = 4096;

std::vector<double> ThumbnailSizes(const Options& options) {
  std::vector<double> sizes;
  if (options["NOTHUMBS"].Bool()) return sizes;
  for (const double size :
       {options["THUMB_SIZE"].Number(kThumbnailSize), options["LARGE_THUMB_SIZE"].Number()}) {
    // The second size counts only if it is larger than the first: 400 and 300 leave just 400,
    // while 0 and 800 leave just 800.
    if (size >= 1 && (sizes.empty() || size > sizes[0])) sizes.push_back(std::min(size, kMaxThumbnailSize));
  }
  return sizes;
}

double MarkLimit(const Options& options) {
  enum { kOff, kSimple, kFast };
  const int flattening = options["FLATTEN_CONTENT"].Choice({"OFF", "SIMPLE", "FAST", "HIGH_QUALITY"}, kFast);
  // A page is flattened when it has more marks than this, so infinity never flattens and 0 does so
  // from the first mark on.
  return flattening == kOff ? INFINITY : flattening == kSimple ? 0 : options["ELEMENTLIMIT"].Number(INFINITY);
}

std::string TextJson(const PageText& text, const Matrix& shown, bool upright_only) {
  nlohmann::json lines = nlohmann::json::array();
  for (const ExtractedLine& line : text.lines) {
    // Subtracting the mapped origin removes the matrix's translation and leaves the direction as
    // shown. For one of unit length, 0.999 allows a slant of about 2.5 degrees.
    if (upright_only && (shown.Apply(line.direction) - shown.Apply(Point{})).x < 0.999) continue;
    nlohmann::json& words = lines.emplace_back();
    for (const ExtractedWord& word : text.WordsOf(line)) {
      const Rect box = shown.Apply(word.quad).Bounds();
      words.push_back({{"text", text.Utf8(word.chars)},
                       {"box", {Rounded(box.x1), Rounded(box.y1), Rounded(box.x2), Rounded(box.y2)}}});
    }
  }
  return nlohmann::json{{"lines", lines}}.dump();
}

}  // namespace

QuireStream::QuireStream(Document& document, const Options& options)
    : Filter("QuireStream", {}, true),
      m_document(document.Share()),
      m_pages(PagesToExport(document, options)),
      m_pictures(SvgPictures(PictureOptions::From(options))),
      m_annotations(
          static_cast<Annotations>(options["ANNOTATION_OUTPUT"].Choice({"INTERNAL", "EXTERNAL", "FLATTEN"}))),
      m_thumbnailSizes(ThumbnailSizes(options)),
      m_markLimit(MarkLimit(options)),
      m_drawingOrder(options["USEZORDER"].Bool()),
      m_uprightTextOnly(options["REMOVE_ROTATED_TEXT"].Bool()),
      m_password(options["ENCRYPT_PASSWORD"].Text()) {}

bool QuireStream::Step() {
  if (IsReady()) return false;
  m_document->Hold();
  Call::Keep(m_document);
  if (m_done < m_pages.size()) {
    // Counted only after the conversion, so a page that throws is not passed over by the next
    // step.
    m_quire.AddPage(Convert(m_pages[m_done]));
    ++m_done;
  }
  if (m_done == m_pages.size()) Finish();
  return true;
}

void QuireStream::SaveTo(const std::string& path) {
  // Reading the data runs the remaining steps, and the last of them fills m_externalXfdf, so this
  // has to come before the test.
  WriteFile(path, data());
  if (!m_externalXfdf.empty()) WriteFile(path + ".xfdf", m_externalXfdf);
}

void QuireStream::Load() {
  while (Step()) continue;
}

QuirePage QuireStream::Convert(const Page& page) const {
  // Flattened annotations are drawn with the page, so their text is extracted with it and Finish
  // writes no XFDF for them.
  const bool flattens = m_annotations == Annotations::kFlattened;
  const ShownPage shown(page, flattens);
  Scene scene = Scene::Of(shown, m_pictures);
  if (scene.marks.size() > m_markLimit) scene.FlattenGraphics(shown, m_pictures);
  const int flags =
      ExtractionOptions::kWithinCropBox | (m_drawingOrder ? ExtractionOptions::kDrawingOrder : 0);
  QuirePage converted{page.Index(), page.Width(), page.Height(), SvgElement(scene),
                      TextJson(ExtractText(page, {.flags = flags, .annotations = flattens}), shown.matrix,
                               m_uprightTextOnly)};
  for (const double size : m_thumbnailSizes) {
    // Makes the longer side as many pixels as the size: 400 for a page of 612 by 792 gives 36.4
    // dpi and 309 by 400.
    const double dpi = 72 * size / std::max(page.Width(), page.Height());
    converted.thumbnails.push_back(
        EncodeJpeg(shown.Draw(shown.box, {.dpi = dpi, .max_pixels = size * size}), m_pictures.jpeg_quality));
  }
  return converted;
}

void QuireStream::Finish() {
  std::string xfdf =
      m_annotations == Annotations::kFlattened ? "" : WriteXfdf(ExtractFdf(*m_document, FdfContent::kBoth));
  // The exchange empties the string, so the archive carries no annotations when they go beside it.
  if (m_annotations == Annotations::kExternal) m_externalXfdf = std::exchange(xfdf, {});
  m_quire.SetDescription({TitleOf(*m_document), OutlineOf(*m_document), std::move(xfdf)});
  Restart(m_quire.Finish(m_password));
  m_quire = {};
  m_pages.clear();
  m_document = nullptr;
}

}  // namespace corvex
