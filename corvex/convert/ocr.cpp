/*
 * Draws pages as grey bitmaps, has the tesseract program read them, and turns its table into words
 * with boxes in points. Recognize reads a page as it stands and, if the result is poor, in its
 * other orientations. The turn it settles on travels with the words in OcrPage, since
 * DropKnownWords and InvisibleText need it to get between the turned page and the page's own
 * space. Recognizing lays no text over the pages; that waits until the caller hands the result to
 * ApplyOcr.
 */
#include "convert/ocr.h"

#include <cmath>
#include <sstream>

#include "base/subprocess.h"
#include "content/contentwriter.h"
#include "convert/import/formats.h"
#include "convert/pagechoice.h"
#include "graphics/image.h"
#include "graphics/textlayout.h"
#include "pdf/pageimport.h"
#include "pdf/pagetree.h"
#include "render/pagedrawer.h"
#include "text/extraction.h"

namespace corvex {
namespace {

constexpr double kDefaultDpi = 300;
constexpr double kMaxPixels = 60e6, kMaxSide = 30000;
// The share of a line's height that lies below its baseline.
constexpr double kDescent = 0.21;
constexpr double kSureConfidence = 75;

Program Tesseract() {
  return {"tesseract", "tesseract-ocr"};
}

// Joins the codes as tesseract takes them after "-l": "eng" and "deu" become "eng+deu".
std::string Languages(const Options& options) {
  std::string joined;
  for (const std::string& language : options["Languages"].Texts()) {
    const bool is_code = std::ranges::all_of(
        language, [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '+'; });
    Require(is_code, '"', language, "\" is not the code of a language");
    joined += (joined.empty() ? "" : "+") + language;
  }
  return joined.empty() ? "eng" : joined;
}

// Tesseract's table has a row for each line (level 4), followed by one for each of its words (level 5).
std::vector<OcrWord> ReadTable(const std::string& table, const Matrix& to_points) {
  std::vector<OcrWord> words;
  Rect line_box;
  // The first level 4 row raises this to 0, so lines count from 0 through the whole page.
  int line = -1;
  std::istringstream rows(table);
  for (std::string row; std::getline(rows, row);) {
    std::istringstream fields(row);
    // The heading row starts with no number, which leaves the level at 0 and drops the row.
    // `place` swallows the five columns between the level and the left edge.
    int level = 0, place = 0;
    double left = 0, top = 0, width = 0, height = 0, confidence = 0;
    std::string text;
    fields >> level >> place >> place >> place >> place >> place >> left >> top >> width >> height >>
        confidence >> text;
    Rect box = to_points.Apply(Rect{left, top, left + width, top + height});
    if (level == 4) std::tie(line_box, line) = std::pair(box, line + 1);
    if (level != 5 || text.empty()) continue;
    // Words share their line's height unless the line runs askew.
    if (line_box.Height() < 2.5 * box.Height() || text.size() < 3)
      std::tie(box.y1, box.y2) = std::pair(line_box.y1, line_box.y2);
    words.push_back({text, box, line, std::round(confidence)});
  }
  return words;
}

std::vector<OcrWord> ReadWords(const Page& page, int turns, double dpi, const std::string& languages) {
  const double width = turns % 2 ? page.Height() : page.Width(),
               height = turns % 2 ? page.Width() : page.Height();
  // Pixels per point, the least of what was asked for and what the two limits allow. A page of 612
  // x 792 points stays within kMaxPixels up to a scale of about 11.1, so 1200 dpi comes down to
  // about 801.
  const double scale =
      std::min({dpi / 72, std::sqrt(kMaxPixels / (width * height)), kMaxSide / std::max(width, height)});
  PageDrawer drawer;
  drawer.content = {.caching = false};
  drawer.turns = turns;
  drawer.dpi = 72 * scale / page.UserUnit();
  const Bitmap scan = drawer.ToBitmap(page, Bitmap::Format::kGray);

  // From here on only the bitmap and plain numbers are used, no longer the page.
  const Call::Unlocked unlocked;
  const TempFolder folder;
  WriteFile(folder / "page.pgm", Concat("P5 ", scan.width, ' ', scan.height, " 255\n", scan.samples));
  // Its threads only slow it down on a busy machine.
  Subprocess tesseract(
      Tesseract(), {"page.pgm", "stdout", "-l", languages, "--dpi", Concat(std::lround(scale * 72)), "tsv"},
      folder, {.time_limit = std::chrono::minutes(10), .environment = {"OMP_THREAD_LIMIT=1"}});
  // Pixels count down from the top, points up from the bottom. At 300 dpi on a page 792 points
  // high, the pixel (300, 300) becomes the point (72, 720).
  return ReadTable(tesseract.Finish(), {1 / scale, 0, 0, -1 / scale, 0, height});
}

// Whether most of the text was read with confidence, and from left to right.
bool IsLegible(const std::vector<OcrWord>& words) {
  // Counts bytes of text rather than words, so that specks read as single characters weigh little.
  // A word of three bytes or more in a box much taller than wide probably runs sideways, and does
  // not count as sure however confident the reading.
  size_t all = 0, sure = 0;
  for (const OcrWord& word : words) {
    const bool lies_flat = word.text.size() < 3 || word.box.Width() > 0.7 * word.box.Height();
    all += word.text.size();
    if (word.confidence >= kSureConfidence && lies_flat) sure += word.text.size();
  }
  return 2 * sure > all;
}

// A scan may lie on its side or its head. Tesseract's own test for that needs more text than many pages have.
OcrPage Recognize(const Page& page, double dpi, const std::string& languages) {
  const OcrPage upright{page.Index(), ReadWords(page, 0, dpi, languages)};
  // A page without any words is taken as blank, which saves three more runs.
  if (upright.words.empty() || IsLegible(upright.words)) return upright;
  // The quarter turns come before the half turn, and the first legible one wins. If none is, the
  // upright reading stands.
  for (const int turns : {1, 3, 2}) {
    const OcrPage turned{upright.number, ReadWords(page, turns, dpi, languages), turns};
    if (IsLegible(turned.words)) return turned;
  }
  return upright;
}

// Both boxes must be in the space of the turned page, hence the matrix with found.turns. Testing
// the centers both ways also catches words that the two sources divide differently: a short one
// inside a long one matches whichever side it is on.
void DropKnownWords(const Page& page, OcrPage& found) {
  const Matrix shown = page.DefaultMatrix(false, PageBox::kCrop, found.turns);
  for (const ExtractedWord& known : ExtractText(page).words) {
    const Rect box = shown.Apply(known.quad).Bounds();
    std::erase_if(found.words, [&](const OcrWord& word) {
      return box.Contains(word.box.Center()) || word.box.Contains(box.Center());
    });
  }
}

// The fallback passes unchecked, which lets RecognizeImage use 0 for "not given".
double ChosenDpi(const Options& options, double fallback) {
  const double dpi = options["DPI"].Number(fallback);
  Require(dpi == fallback || (dpi >= 10 && dpi <= 2400), "The resolution must lie between 10 and 2400");
  return dpi;
}

ContentWriter InvisibleText(const Page& page, const OcrPage& found) {
  ContentWriter content(page.document());
  const Font font = Font::Standard(page.document());
  // The words' boxes are in the space of the page as shown and turned; the inverse takes them back
  // to the page's own.
  content.Transform(page.DefaultMatrix(false, PageBox::kCrop, found.turns).Inverse())
      .SetTextRenderMode(TextRenderMode::kInvisible);
  for (const OcrWord& word : found.words) {
    if (word.box.IsEmpty()) continue;
    const TextLine line = LayOutText({{word.text, font, word.box.Height()}}).lines.front();
    // The width is divided by below.
    if (line.width <= 0) continue;
    const Matrix place{
        word.box.Width() / line.width, 0, 0, 1, word.box.x1, word.box.y1 + kDescent * word.box.Height()};
    content.DrawText(line, Matrix::Translation(-line.origin.x, -line.origin.y) * place);
  }
  return content;
}

}  // namespace

bool IsOcrAvailable() {
  return Tesseract().IsAvailable();
}

OcrResult RecognizeDocument(Document& document, const Options& options) {
  OcrResult result;
  for (const Page& page : ChosenPages(document, options)) {
    result.push_back(Recognize(page, ChosenDpi(options, kDefaultDpi), Languages(options)));
    DropKnownWords(page, result.back());
  }
  return result;
}

OcrResult RecognizeImage(Document& document, const std::string& path, const Options& options) {
  const Bytes file = ReadFile(path);
  // The pages are made elsewhere, so that a failure leaves the document as it was.
  const DocumentPtr scans = Document::Create();
  const double chosen_dpi = ChosenDpi(options, 0);
  OcrResult result;
  for (int index = 0, count = CountImagePages(file); index < count; ++index) {
    const Page page = PageOfImage(*scans, file, index, chosen_dpi, kDefaultDpi);
    const ImageFileInfo info = DescribeImageFile(file, index);
    // The image's own resolution on its page: 1700 x 2200 pixels on 612 x 792 points give 200 dpi,
    // which is then raised to kDefaultDpi for reading.
    const double dpi = 72 * std::sqrt(double(info.width) * info.height / (page.Width() * page.Height()));
    PagesOf(*scans).PushBack(page);
    result.push_back(Recognize(page, std::max(dpi, kDefaultDpi), Languages(options)));
  }
  // Until now the numbers are those of the pages in `scans`. This matches by position, so the
  // results must stay in the order of the pages.
  for (size_t index = 0; const Page& page : InsertPages(document, INT64_MAX, PagesOf(*scans).All()))
    result[index++].number = page.Index();
  return result;
}

void ApplyOcr(Document& document, const OcrResult& result) {
  // Every layer is built before the first is placed, so that an error on a later page leaves no
  // page with its text already laid over it.
  std::vector<std::pair<Page, ContentWriter>> layers;
  for (const OcrPage& found : result) {
    const Page page = PagesOf(document).Get(found.number);
    if (!found.words.empty()) layers.emplace_back(page, InvisibleText(page, found));
  }
  for (const auto& [page, content] : layers) content.PlaceOnPage(page.obj(), Placement::kOver);
}

}  // namespace corvex
