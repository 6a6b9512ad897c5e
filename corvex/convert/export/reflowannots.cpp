/*
 * Translates between markup annotations, which cover areas of a page, and spans of characters in
 * its extracted text. Reading tests glyph centres against the marked quads and answers in JSON.
 * SetReflowAnnot goes the other way, from JSON ranges to quads, and then reads the annotation back
 * for its answer.
 */
#include "convert/export/reflowannots.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "annots/appearance.h"
#include "annots/entries.h"
#include "annots/highlighting.h"
#include "annots/outline.h"
#include "base/crypto.h"
#include "convert/export/markup.h"
#include "forms/fdfextract.h"
#include "sdf/options.h"
#include "text/extraction.h"

namespace corvex {
namespace {

// Get and Set both extract through here, so that ranges given out by one index the same characters
// in the other.
PageText TextOf(const Page& page) {
  return ExtractText(page, {.flags = ExtractionOptions::kWithinCropBox});
}

bool MarksText(const Annot& annot) {
  // Needs the text markup types to be consecutive in AnnotType, as does the sum in SetReflowAnnot.
  return annot.type() >= AnnotType::kHighlight && annot.type() <= AnnotType::kStrikeOut;
}

std::vector<Span> MarkedChars(const Annot& annot, const PageText& text) {
  std::vector<Rect> areas;
  for (const Quad& quad : CoveredQuads(annot)) areas.push_back(quad.Bounds());
  std::vector<Span> marked;
  bool goes_on = false;
  for (const ExtractedGlyph& glyph : text.glyphs) {
    const Point center = glyph.quad.Bounds().Center();
    const bool is_marked =
        std::ranges::any_of(areas, [&](const Rect& area) { return area.Contains(center); });
    if (is_marked && !goes_on) marked.push_back(glyph.chars);
    // The span reaches from its first glyph to the end of the latest, so characters between them
    // count too: marked glyphs at 3 to 4 and 5 to 6 give first 3 and count 3.
    if (is_marked) marked.back().count = glyph.chars.end() - marked.back().first;
    goes_on = is_marked;
  }
  return marked;
}

ReflowAnnot Describe(const Annot& annot, const PageText& text) {
  const Color color = ConvertDeviceColor(annot::kColor.Get(annot.obj()), 3);
  Rgb rgb{255, 255, 0};
  // Yellow stays if the conversion gives no components. Otherwise 1, 0.5, 0 becomes 255, 128, 0.
  std::ranges::transform(color.components, rgb.begin(),
                         [](double part) { return std::lround(255 * std::clamp(part, 0.0, 1.0)); });
  return {NameOfAnnotation(annot.obj()),
          annot.obj()["Subtype"].AsName(),
          '#' + HexColor(rgb),
          annot.contents(),
          annot::kTitle.Get(annot.obj()),
          MarksText(annot) ? MarkedChars(annot, text) : std::vector<Span>()};
}

std::string ToJson(const ReflowAnnot& annot, const PageText& text) {
  nlohmann::json ranges = nlohmann::json::array();
  std::string marked;
  for (const Span chars : annot.chars) {
    ranges.push_back({chars.first, chars.end()});
    marked += (marked.empty() ? "" : " ") + text.Utf8(chars);
  }
  // Text that is not valid UTF-8 gets replacement characters, where the default handler would
  // throw.
  return nlohmann::json{
      {"id", annot.id},         {"type", annot.type}, {"color", annot.color}, {"contents", annot.contents},
      {"author", annot.author}, {"ranges", ranges},   {"text", marked}}
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<Annot> Find(const Page& page, std::string_view id) {
  for (const Annot& annot : AnnotsOf(page)) {
    // Hidden annotations are found too, though ReflowAnnotsOf leaves them out; of equal names the
    // first wins.
    if (annot.IsMarkup() && NameOfAnnotation(annot.obj()) == id) return annot;
  }
  return std::nullopt;
}

Color ParseColor(std::string_view text) {
  uint32_t rgb = 0;
  // from_chars stops at a bad digit and takes no sign for an unsigned number, so all six must be
  // digits. "#FF8000" gives 1, 128 / 255 and 0.
  Require(text.size() == 7 && text[0] == '#' &&
              std::from_chars(text.begin() + 1, text.end(), rgb, 16).ptr == text.end(),
          "A colour is written like \"#FF8000\"");
  return {{(rgb >> 16) / 255.0, (rgb >> 8 & 255) / 255.0, (rgb & 255) / 255.0}};
}

std::vector<Quad> QuadsOfRanges(const Options& ranges, const PageText& text) {
  std::vector<Quad> quads;
  for (const Options& range : ranges.Items()) {
    const std::vector<double> ends = range.Numbers();
    // Checked as doubles, before the casts to uint32_t. The end is excluded: 3 and 6 give first 3
    // and count 3, and an empty range is refused.
    Require(ends.size() == 2 && ends[0] >= 0 && ends[0] < ends[1] && ends[1] <= text.text.size(),
            "A range is a start and an end within the page's ", text.text.size(), " characters");
    std::ranges::copy(text.QuadsOf({uint32_t(ends[0]), uint32_t(ends[1] - ends[0])}),
                      std::back_inserter(quads));
  }
  return quads;
}

// Sets no quads: SetReflowAnnot has made sure that there are some, and adds them afterwards. An id
// that the page lacks becomes the new name.
Annot NewMarkup(const Page& page, AnnotType type, const std::string& id) {
  const Annot annot = Annot::Create(page.document(), type, {});
  const Bytes random = RandomBytes(6);
  const auto hex = [&](size_t at) {
    return HexColor({uint8_t(random[at]), uint8_t(random[at + 1]), uint8_t(random[at + 2])});
  };
  annot.obj().Put("NM", Text(id.empty() ? hex(0) + hex(3) : id));
  annot::kColor.Set(annot.obj(), type == AnnotType::kHighlight ? Color{{1, 1, 0}} : Color{{1, 0, 0}});
  AppendAnnot(page, annot);
  return annot;
}

}  // namespace

std::vector<ReflowAnnot> ReflowAnnotsOf(const Page& page, const PageText& text) {
  std::vector<ReflowAnnot> annots;
  for (const Annot& annot : AnnotsOf(page)) {
    if (annot.IsMarkup() && !annot.HasFlag(AnnotFlag::kHidden) && !annot.HasFlag(AnnotFlag::kNoView))
      annots.push_back(Describe(annot, text));
  }
  return annots;
}

std::string GetReflowAnnot(const Page& page, std::string_view id) {
  const PageText text = TextOf(page);
  const std::optional<Annot> annot = Find(page, id);
  Require(annot, "The page has no annotation \"", id, '"');
  return ToJson(Describe(*annot, text), text);
}

std::string SetReflowAnnot(const Page& page, std::string_view json) {
  const Options wanted = Options::Parse(json);
  const PageText text = TextOf(page);
  const std::string id = wanted["id"].Text();
  std::optional<Annot> annot = Find(page, id);
  if (wanted["delete"].Bool()) {
    // Throws for an unknown id, so `annot` can be dereferenced below. It must precede the removal,
    // while there is still something to describe.
    const std::string before = GetReflowAnnot(page, id);
    RemoveAnnot(page, *annot);
    return before;
  }

  // Everything is read before anything changes.
  const std::vector<Quad> quads = QuadsOfRanges(wanted["ranges"], text);
  const std::optional<Color> color =
      wanted["color"] ? std::optional(ParseColor(wanted["color"].Text())) : std::nullopt;
  const std::string contents = wanted["contents"].Text(), author = wanted["author"].Text();
  Require(annot || !quads.empty(), "A new annotation needs \"ranges\" that hold text");
  Require(!annot || quads.empty() || MarksText(*annot), "Only a text markup has ranges");
  const bool retypes = wanted["type"] && (!annot || MarksText(*annot));
  // The choice is an offset from kHighlight, so the names must keep the enum's order: "Squiggly"
  // is 2 past it. A new annotation without a type is a highlight.
  const auto type = static_cast<AnnotType>(
      static_cast<int>(AnnotType::kHighlight) +
      (retypes ? wanted["type"].Choice({"Highlight", "Underline", "Squiggly", "StrikeOut"}) : 0));

  if (!annot) annot = NewMarkup(page, type, id);
  const Obj& dict = annot->obj();
  // A name that was made of its place would not outlast a move.
  if (!dict["NM"]) dict.Put("NM", Text(id));
  if (retypes) kAnnotSubtype.Set(dict, type);
  if (!quads.empty()) SetMarkedQuads(*annot, quads);
  if (color) annot::kColor.Set(dict, *color);
  if (wanted["contents"] && contents != annot->contents()) annot->SetContents(contents);
  if (wanted["author"]) annot::kTitle.Set(dict, author);
  annot::kModified.Set(dict, Date::Now());
  RefreshAppearanceIfStale(*annot);
  // Read back from the annotation, so ranges may differ from those sent: 3 to 5 and 5 to 8 can
  // return as 3 to 8.
  return ToJson(Describe(*annot, text), text);
}

}  // namespace corvex
