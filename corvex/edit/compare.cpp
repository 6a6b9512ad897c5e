/*
 * Shows the differences between two versions of some pages. For text, each Version flattens its
 * pages into a sequence of numbers, DiffSequences finds the hunks where the sequences differ, and
 * the stored places of the words turn each hunk into highlights. For pictures, both pages are
 * drawn at one size and scale, blended into one bitmap and placed on a new page. The Palette is
 * read first on either path, so bad colours or opacity are refused before a document changes.
 */
#include "edit/compare.h"

#include <cmath>
#include <unordered_map>

#include "annots/appearance.h"
#include "annots/outline.h"
#include "content/contentwriter.h"
#include "edit/sequencediff.h"
#include "graphics/image.h"
#include "pdf/pageimport.h"
#include "pdf/pagetree.h"
#include "render/rasterizer.h"
#include "text/extraction.h"

namespace corvex {
namespace {

constexpr double kMaxPixels = 50e6;

// How each version's own parts are shown.
struct Palette {
  explicit Palette(const Options& options)
      : removed(Read(options["ColorA"], {{1, 0, 0}})),
        added(Read(options["ColorB"], {{0, 0.7, 0}})),
        opacity(options["Opacity"].Number(0.4)) {
    // Only the text highlights use the opacity, but a visual comparison checks it too.
    Require(opacity >= 0 && opacity <= 1, "The opacity must lie between 0 and 1");
  }

  static Color Read(const Options& option, const Color& fallback) {
    const Color color = option ? Color{option.Numbers()} : fallback;
    // The count is tested first because an empty list has no smallest or largest element.
    Require(color.components.size() == 3 && std::ranges::min(color.components) >= 0 &&
                std::ranges::max(color.components) <= 1,
            "A colour is three numbers from 0 to 1");
    return color;
  }

  Color removed, added;
  double opacity;
};

// The words of some pages in one sequence. Equal words have equal numbers.
class Version {
 public:
  // Both versions must be built with the same map, or equal words would get unrelated numbers. The
  // pages are kept by reference and must outlive this object.
  Version(const std::vector<Page>& pages, std::unordered_map<std::string, int>& numbers) : m_pages(pages) {
    for (size_t page = 0; page < pages.size(); ++page) {
      const PageText text = ExtractText(pages[page], {.flags = ExtractionOptions::kWithinCropBox});
      for (const ExtractedWord& word : text.words) {
        // A new word gets the map's size before insertion, and a known one keeps its number: "a b
        // a" gives 0, 1, 0 in a fresh map.
        m_numbers.push_back(numbers.try_emplace(text.Utf8(word.chars), numbers.size()).first->second);
        m_places.push_back({page, word.line, word.quad});
      }
    }
  }

  const std::vector<int>& numbers() const { return m_numbers; }

  // One highlight for each page that the words lie on.
  void Mark(size_t begin, size_t end, const Color& color, double opacity, std::string_view subject) const {
    // TakeQuads moves begin to the next page's first word or to the end. An empty range, such as
    // the old side of a pure insertion, marks nothing.
    while (begin < end) {
      const Page& page = m_pages[m_places[begin].page];
      const std::vector<Quad> quads = TakeQuads(begin, end);
      Rect bounds = quads.front().Bounds();
      for (const Quad& quad : quads) bounds = bounds.United(quad.Bounds());
      const Annot mark = Annot::Create(page.document(), AnnotType::kHighlight, bounds);
      std::vector<Point> corners;
      // Readers expect the upper edge first.
      for (const auto& [c] : quads) corners.insert(corners.end(), {c[3], c[2], c[0], c[1]});
      mark.obj().Put("QuadPoints", ToNumbers(corners));
      mark.obj().Put("C", color.components);
      mark.obj().Put("CA", opacity);
      mark.obj().Put("Subj", Text(subject));
      AppendAnnot(page, mark);
      RefreshAppearance(mark);
    }
  }

 private:
  struct Place {
    size_t page;
    uint32_t line;
    Quad quad;
  };

  // A quad for each line, up to the end of the page.
  std::vector<Quad> TakeQuads(size_t& at, size_t end) const {
    std::vector<Quad> quads;
    for (const size_t page = m_places[at].page; at < end && m_places[at].page == page; ++at) {
      const Place& place = m_places[at];
      // The test for empty quads comes first, so the word before is looked at only when it belongs
      // to this run and page.
      if (quads.empty() || place.line != m_places[at - 1].line) quads.push_back(place.quad);
      // Corners 1 and 2 form the far end of a word. Taking them from each further word stretches
      // the line's quad over the gaps between words.
      std::copy_n(place.quad.corners.begin() + 1, 2, quads.back().corners.begin() + 1);
    }
    return quads;
  }

  const std::vector<Page>& m_pages;
  std::vector<int> m_numbers;
  std::vector<Place> m_places;
};

int MarkChanges(const std::vector<Page>& before, const std::vector<Page>& after, const Palette& palette) {
  std::unordered_map<std::string, int> numbers;
  const Version old_words(before, numbers), new_words(after, numbers);
  const std::vector<Hunk> hunks = DiffSequences(old_words.numbers(), new_words.numbers());
  for (const Hunk& hunk : hunks) {
    old_words.Mark(hunk.old_begin, hunk.old_end, palette.removed, palette.opacity, "Removed");
    new_words.Mark(hunk.new_begin, hunk.new_end, palette.added, palette.opacity, "Added");
  }
  // A replacement is one hunk and counts once, though it is marked in both versions.
  return hunks.size();
}

Bitmap Picture(const Page& page, const Rect& sheet, double scale, bool annotations) {
  // Rounding up keeps the last fraction of a pixel at the edges.
  Bitmap picture(std::ceil(sheet.Width() * scale), std::ceil(sheet.Height() * scale), Bitmap::Format::kRgb);
  picture.Invert();
  const Canvas canvas{picture.Row(0), picture.width, picture.height, static_cast<ptrdiff_t>(picture.stride()),
                      PixelFormat::kRgb};
  Rasterizer{.content = {.annotations = annotations}}.Draw(
      page, canvas, {page.DefaultMatrix(true) * Matrix::Scaling(scale, scale)}, false);
  return picture;
}

// What both have turns gray, and the ink that only one has takes that one's colour.
void Overlay(Bitmap& before, const Bitmap& after, const Palette& palette) {
  // Both bitmaps are walked as one run of bytes, which needs equal sizes and rows without padding.
  const uint8_t* other = after.Row(0);
  for (uint8_t *pixel = before.Row(0), *end = before.Row(before.height); pixel != end;
       pixel += 3, other += 3) {
    int removed = 0, added = 0, shared = 0;
    for (int i = 0; i < 3; ++i) {
      removed = std::max(removed, other[i] - pixel[i]);
      added = std::max(added, pixel[i] - other[i]);
      shared += std::max(pixel[i], other[i]);
    }
    for (int i = 0; i < 3; ++i) {
      // Black only in the old page gives removed = 255 and shared = 765, so the default red yields
      // 255, 0, 0. Black in both gives shared = 0 and stays black.
      pixel[i] = std::lround(shared / 3.0 * (1 - removed * (1 - palette.removed[i]) / 255) *
                             (1 - added * (1 - palette.added[i]) / 255));
    }
  }
}

}  // namespace

int HighlightTextDiff(const std::vector<Page>& before, const std::vector<Page>& after,
                      const Options& options) {
  return MarkChanges(before, after, Palette(options));
}

int AppendTextDiff(Document& target, const std::vector<Page>& before, const std::vector<Page>& after,
                   const Options& options) {
  const Palette palette(options);
  const std::vector<Page> left = ImportPages(target, before), right = ImportPages(target, after);
  // Two old and three new pages give old 1, new 1, old 2, new 2, a blank page, new 3. The blank
  // takes its size from the page it faces.
  for (size_t index = 0; index < std::max(left.size(), right.size()); ++index) {
    for (const auto& [own, facing] : {std::pair(&left, &right), std::pair(&right, &left)}) {
      PagesOf(target).PushBack(index < own->size() ? (*own)[index]
                                                   : Page::Create(target, (*facing)[index].CropBox()));
    }
  }
  // The blanks are in neither list, so only the imported copies are compared and marked.
  return MarkChanges(left, right, palette);
}

void AppendVisualDiff(Document& target, const Page& before, const Page& after, const Options& options) {
  const Palette palette(options);
  const double dpi = options["DPI"].Number(200);
  Require(dpi >= 10 && dpi <= 2400, "The resolution must lie between 10 and 2400");
  const Rect sheet{0, 0, std::max(before.Width(), after.Width()), std::max(before.Height(), after.Height())};
  // A page of 612 by 792 points at 2400 DPI would need about 539 million pixels; the cap lowers
  // its scale from 33.3 to about 10.2.
  const double scale = std::min(dpi / 72, std::sqrt(kMaxPixels / (sheet.Width() * sheet.Height())));
  const bool annotations = options["Annotations"].Bool(true);

  Bitmap picture = Picture(before, sheet, scale, annotations);
  // Pixels are paired by position, so both pictures must share the sheet and the scale.
  Overlay(picture, Picture(after, sheet, scale, annotations), palette);
  const Page page = Page::Create(target, sheet);
  // The bitmap's rounded size can exceed the sheet. The box grows right and down to match, which
  // keeps the scale exact: 100.1 points at scale 2 become 201 rows, or 100.5 points.
  const Rect box{0, sheet.y2 - picture.height / scale, picture.width / scale, sheet.y2};
  ContentWriter(target)
      .DrawImage(Image::FromBitmap(target, picture).obj(), box)
      .PlaceOnPage(page.obj(), Placement::kReplace);
  PagesOf(target).PushBack(page);
}

}  // namespace corvex
