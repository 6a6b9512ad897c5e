/*
 * Collects replacements for images, regions of text and named strings, and applies them to a page
 * in Process. The Add methods only store, so one replacer can process several pages. Strings are
 * substituted first, then the text regions, then the images.
 */
#include "content/replacer.h"

#include "content/rewrite.h"
#include "content/textreplacement.h"

namespace corvex {
namespace {

// Takes the corners in any order. The area must not be zero, because Likeness divides by it.
Rect CheckedRegion(const Rect& region) {
  Require(!region.Normalized().IsEmpty(), "The region is empty");
  return region.Normalized();
}

// From 0 to 1: what the two share of all that they cover.
double Likeness(const Rect& first, const Rect& second) {
  const auto area = [](const Rect& rect) { return rect.Width() * rect.Height(); };
  const double shared = area(first.Intersected(second));
  return shared / (area(first) + area(second) - shared);
}

void ReplaceImage(const Page& page, const Rect& region, const Obj& image) {
  size_t count = 0, best = 0;
  double best_likeness = 0;
  ElementReader(page).ForEach([&](const Element& element) {
    if (!element.IsImage()) return;
    ++count;
    const double likeness = Likeness(region, *element.Bounds());
    // Counting from 1 leaves 0 for no match. Of equally good images the first stays.
    if (likeness > best_likeness) std::tie(best, best_likeness) = std::pair(count, likeness);
  });
  if (best == 0) {
    ContentWriter(page.document()).DrawImage(image, region).PlaceOnPage(page.obj(), Placement::kOver);
    return;
  }
  // The second pass finds the image by its number, so both passes must count the same elements in
  // the same order.
  count = 0;
  RewritePage(page, [&](Element& element, ElementWriter&) {
    if (!element.IsImage() || ++count != best) return Edit::kKeep;
    element.type = ElementType::kImage;
    element.object = image;
    return Edit::kChange;
  });
}

}  // namespace

void ContentReplacer::AddImage(const Rect& region, const Obj& image) {
  Require(Image(image).IsValid(), "The object is not an image");
  m_images.emplace_back(CheckedRegion(region), image);
  m_sources.Add(image);
}

void ContentReplacer::AddText(const Rect& region, std::string text) {
  m_texts.emplace_back(CheckedRegion(region), std::move(text));
}

void ContentReplacer::AddString(std::string name, std::string text) {
  // A name added again replaces its earlier text.
  m_strings[std::move(name)] = std::move(text);
}

void ContentReplacer::SetDelimiters(std::string start, std::string end) {
  m_start = std::move(start);
  m_end = std::move(end);
}

void ContentReplacer::Process(const Page& page) const {
  Require(page.IsValid(), "The page is not valid");
  std::vector<TextSubstitution> substitutions;
  for (const auto& [name, text] : m_strings) {
    substitutions.push_back({m_start + name + m_end, text});
    // A name given with its delimiters also matches as it stands: with "<<" and ">>", the name
    // "<<a>>" stands for itself as well as for "<<<<a>>>>".
    if (name.starts_with(m_start) && name.ends_with(m_end)) substitutions.push_back({name, text});
  }
  if (!substitutions.empty()) SubstituteText(page, substitutions);
  for (const auto& [region, text] : m_texts) ReplaceTextIn(page, region, text);
  for (const auto& [region, image] : m_images) ReplaceImage(page, region, image);
}

}  // namespace corvex
