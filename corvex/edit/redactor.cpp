/*
 * Carries out a list of redactions on a whole document. The boxes are first turned into one plan
 * for each page, in its user space. Then each page loses its content and annotations in the area,
 * and its overlay is drawn only afterwards, so that it is not cut itself. The losses are gathered
 * by page, because the structure tree is handled once for all of them; idle resources and the undo
 * history follow at the end.
 */
#include "edit/redactor.h"

#include "content/contentwriter.h"
#include "edit/pathcutting.h"
#include "edit/redactiontraces.h"
#include "pdf/pagetree.h"
#include "pdf/sharedresources.h"
#include "sdf/save.h"
#include "sdf/undo.h"

namespace corvex {
namespace {

// In points. The font sizes hold where the appearance gives none, and the greatest one also limits
// the gaps that Joined closes.
constexpr double kLeastFontSize = 2, kGreatestFontSize = 24, kTextMargin = 1, kBorderWidth = 0.5;

// The redactions of one page, in its default user space.
struct PagePlan {
  std::vector<Redaction> redactions;
  // What the negative ones take, and what all take together.
  Area surroundings, area;
};

std::map<int, PagePlan> PlanPages(PageTree& pages, const std::vector<Redaction>& redactions,
                                  const RedactionScope& scope) {
  std::map<int, PagePlan> plans;
  for (Redaction redaction : redactions) {
    const Page page = pages.Get(redaction.page);
    // The box was given on the page as it is shown, and the inverse takes it back to user space.
    if (scope.page_coordinates) redaction.box = page.DefaultMatrix().Inverse().Apply(redaction.box);
    redaction.box = redaction.box.Intersected(Area::kPlane);
    plans[redaction.page].redactions.push_back(redaction);
  }
  // One negative redaction then reaches every page. If it is on page 2 of 3, pages 1 and 3 get
  // plans with nothing to spare and lose everything.
  const bool all_negative =
      scope.negative_spans_document && std::ranges::any_of(redactions, &Redaction::negative);
  for (int number = 1; all_negative && number <= pages.Count(); ++number) plans.try_emplace(number);

  for (auto& [number, plan] : plans) {
    std::vector<Rect> spared;
    for (const Redaction& redaction : plan.redactions) {
      if (redaction.negative) spared.push_back(redaction.box);
    }
    if (all_negative || !spared.empty()) plan.surroundings.AddAllBut(spared);
    // Copied before the positive boxes are added, so that the surroundings can be painted in their
    // own colour. A positive box inside a spared one is still taken.
    plan.area = plan.surroundings;
    for (const Redaction& redaction : plan.redactions) {
      if (!redaction.negative) plan.area.Add(redaction.box);
    }
  }
  return plans;
}

// In the greatest size that fits, and upright on the page as it is shown.
void DrawOverlayText(ContentWriter& content, const Page& page, const Redaction& redaction,
                     const RedactionAppearance& look) {
  const Rect frame =
      page.DefaultMatrix().Apply(redaction.box.Intersected(page.MediaBox())).Inflated(-kTextMargin, 0);
  if (frame.IsEmpty()) return;
  const double least = look.min_font_size > 0 ? look.min_font_size : kLeastFontSize;
  const double greatest = look.max_font_size > 0 ? look.max_font_size : kGreatestFontSize;
  // Starts from the height of the frame, held between the limits. By default a frame 15 high
  // starts at 15, one 40 high at 24, and one 1 high at 2.
  TextSpan span{redaction.text, look.font.obj() ? look.font : Font::Standard(page.document()),
                std::max(least, std::min(greatest, frame.Height()))};
  LayoutOptions options{
      .width = frame.Width(), .align = TextAlignOf(look.alignment.horizontal), .keep_glyphs = false};
  // A layout that is low enough still fails if a line breaks between the letters or digits of a
  // word, so a long word makes the text smaller instead of being split.
  const auto fits = [&](const TextLayout& layout) {
    const auto ends_a_word = [&](const TextLine& line) {
      return line.end == span.text.size() || !std::isalnum(static_cast<uint8_t>(span.text[line.end - 1]));
    };
    return layout.height <= frame.Height() && std::ranges::all_of(layout.lines, ends_a_word);
  };
  // Each step takes off a twentieth and a little more, as from 24 to 22.79, and stops at the least
  // size. There the text is drawn even if it does not fit, and the clip to the box cuts off the
  // rest. The trials need only measures, so glyphs are kept in the last layout alone.
  while (span.size > least && !fits(LayOutText({span}, options)))
    span.size = std::max(least, span.size * 0.95 - 0.01);
  options.keep_glyphs = true;
  const TextLayout layout = LayOutText({span}, options);
  const Rect place = look.alignment.Place({frame.Width(), layout.height}, frame);
  content.Save().Clip(Path::Of(redaction.box)).SetFillColor(look.text_color);
  // The layout was placed on the page as shown, and the inverse matrix brings it back to the user
  // space of the content.
  content.DrawText(layout, Matrix::Translation(place.x1, place.y2) * page.DefaultMatrix().Inverse())
      .Restore();
}

void DrawOverlay(const Page& page, const PagePlan& plan, const Losses& losses,
                 const RedactionAppearance& look) {
  ContentWriter content(page.document());
  const auto fill = [&](const std::vector<Rect>& rects, const Color& color) {
    if (!rects.empty()) content.SetFillColor(color).Fill(PathOfRects(rects));
  };
  // Painted from the bottom up: the surroundings, the positive boxes, the marks of lost content,
  // the borders and then the texts. Each covers what was painted before it.
  std::vector<Rect> positives, boxes, lost;
  for (const Redaction& redaction : plan.redactions) {
    if (redaction.box.IsEmpty()) continue;
    boxes.push_back(redaction.box.Intersected(page.MediaBox()));
    if (!redaction.negative) positives.push_back(boxes.back());
  }
  if (look.overlay) {
    fill(plan.surroundings.Inside(page.MediaBox()), look.negative_color);
    fill(positives, look.positive_color);
  }
  if (look.show_content) {
    // A box of lost content may reach beyond the area, so it is cut to it, or the colour would
    // cover what remains.
    for (const Rect& box : losses.boxes) std::ranges::copy(plan.area.Inside(box), std::back_inserter(lost));
    fill(lost, look.content_color);
  }
  if (look.overlay && look.border && !boxes.empty())
    content.SetLineWidth(kBorderWidth).Stroke(PathOfRects(boxes));
  for (const Redaction& redaction : plan.redactions) {
    if (look.overlay && look.use_text && !redaction.negative && !redaction.text.empty())
      DrawOverlayText(content, page, redaction, look);
  }
  content.PlaceOnPage(page.obj(), Placement::kOver);
}

// Glyphs that follow each other become one box; a box for each would tell their widths, and so the text.
std::vector<Rect> Joined(const std::vector<Rect>& boxes) {
  std::vector<Rect> joined;
  for (const Rect& box : boxes) {
    // Half the longer side of the box, but 12 at most: a glyph of 6 by 10 is near the last box if
    // it comes within 5 of it.
    const double gap = std::min(std::max(box.Width(), box.Height()), kGreatestFontSize) / 2;
    const bool is_near = !joined.empty() && joined.back().Overlaps(box.Inflated(gap, gap));
    const Rect both = is_near ? joined.back().United(box) : box;
    // Joins only along a line or a column. A glyph of 6 by 10 next to a box of 30 by 10 leaves the
    // height at 10, below 15, and is joined. On the next line, 12 lower, the union would be 22
    // high and about 30 wide, past both 15 and 9, so a new box begins.
    if (is_near && (both.Height() < 1.5 * box.Height() || both.Width() < 1.5 * box.Width())) {
      joined.back() = both;
    } else {
      joined.push_back(box);
    }
  }
  return joined;
}

}  // namespace

void Redact(Document& document, const std::vector<Redaction>& redactions,
            const RedactionAppearance& appearance, const RedactionScope& scope) {
  PageTree& pages = PagesOf(document);
  const std::map<int, PagePlan> plans = PlanPages(pages, redactions, scope);
  if (plans.empty()) return;
  // Stands before the first change, so that the document is still as it was if this throws.
  RequireCleanSave(document);

  GlyphRedactor glyphs;
  std::map<int, Losses> losses;
  std::set<int> annots;
  for (const auto& [number, plan] : plans) {
    const Page page = pages.Get(number);
    // Filed by the object number of the page, since that is how the structure tree names it.
    Losses& lost = losses[page.obj().number()] = RedactContent(page, plan.area, glyphs);
    lost.boxes = Joined(lost.boxes);
    annots.merge(RedactAnnots(page, plan.area));
    // A picture of the page, and the private copy of it that some editors keep (ISO 32000-1, 14.5).
    for (const char* key : {"Thumb", "PieceInfo"}) page.obj().Erase(key);
    DrawOverlay(page, plan, lost, appearance);
  }
  // Where a search index is kept.
  document.Catalog().Erase("PieceInfo");
  RedactStructure(document, losses, annots);
  UnlistIdleResources(document);
  // A drawing that is dropped may have been the last user of some resource, so the idle ones are
  // looked for again.
  if (glyphs.DropUnusedDrawings(document)) UnlistIdleResources(document);
  // Earlier states would bring back what was taken out.
  if (History* history = document.FindAttached<History>()) history->DiscardAll();
}

}  // namespace corvex
