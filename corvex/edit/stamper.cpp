/*
 * Turns text, an image or a page into a form once and then places that form on the chosen pages,
 * either in their content or as an annotation. The three public ways to stamp meet in Stamp, which
 * fades the form, picks a layer if one is needed and asks PlacementOn for a matrix per page.
 * Whatever is added carries kStampKey, and searching and deleting depend on that key alone.
 */
#include "edit/stamper.h"

#include <cmath>
#include <numbers>

#include "annots/stamp.h"
#include "content/rewrite.h"
#include "pdf/pagetree.h"
#include "sdf/save.h"

namespace corvex {
namespace {

// In the properties of a stamp's marked content, and in its annotation.
constexpr char kStampKey[] = "CVX_Stamp";
constexpr double kUsualFontSize = 12;
// Around text, for glyphs that overhang their boxes; in font sizes.
constexpr double kOverhang = 0.3;

std::vector<Page> PagesWithin(Document& document, const PageSet& set) {
  PageTree& tree = PagesOf(document);
  std::vector<Page> pages;
  for (const int number : set.PagesWithin(tree.Count())) pages.push_back(tree.Get(number));
  return pages;
}

// Content can be kept off the screen or off paper only through a layer (ISO 32000-1, 8.11.4.4).
Obj LayerFor(Document& document, bool on_screen, bool on_print) {
  // The caller needs no layer if both are on, so the first name implies that printing is off. The
  // name is also stored under kStampKey and compared there, so a foreign layer with the same title
  // is not taken.
  const std::string name = on_screen ? "Stamps on screen" : on_print ? "Stamps in print" : "Hidden stamps";
  for (const Layer& layer : Layer::All(document)) {
    if (layer.obj()[kStampKey].AsText() == name) return layer.obj();
  }
  const Layer layer = Layer::Create(document, name);
  layer.obj().Put(kStampKey, Text(name));
  const LayerConfig config = LayerConfig::DefaultOf(document);
  config.SetInitialState(layer, on_screen);
  // The usage dictionary only states a preference; the AS entries make a viewer apply it when it
  // shows or prints. A stamp for the screen gets ViewState ON and PrintState OFF.
  for (const auto& [event, on] : {std::pair{"View", on_screen}, {"Print", on_print}}) {
    layer.obj().EnsureDict("Usage").Put(event, Dict{{Concat(event, "State"), Name(on ? "ON" : "OFF")}});
    config.obj().EnsureArray("AS").PushBack(
        Dict{{"Event", Name(event)}, {"Category", Array{Name(event)}}, {"OCGs", Array{layer}}});
  }
  return layer.obj();
}

// As a group, so that the parts of the artwork do not show through each other.
Obj Faded(const Obj& artwork, const Rect& box, double opacity) {
  Document& document = artwork.document();
  // The opacity is set in the outer form, so it applies once to the finished group.
  const Obj group = ContentWriter(document).DrawXObject(artwork).ToForm(
      box, {{"Group", Dict{{"S", Name("Transparency")}}}});
  return ContentWriter(document).SetOpacity(opacity).DrawXObject(group).ToForm(box);
}

// A form's Matrix applies before the placement it is drawn with, so BBox alone would be wrong for
// a form that has one.
Rect BoxOf(const Obj& form) {
  return form["Matrix"].AsMatrix().Apply(form["BBox"].AsRect());
}

bool BeginsStamp(const Element& element) {
  return element.type == ElementType::kMarkedContentBegin && element.object[kStampKey];
}

bool HasStampContent(const Page& page) {
  // The byte search spares pages without the key a parse. A hit may also be ordinary data, so the
  // elements decide.
  if (page.ContentData().find(kStampKey) == Bytes::npos) return false;
  ElementReader reader(page);
  while (const Element* element = reader.Next()) {
    if (BeginsStamp(*element)) return true;
  }
  return false;
}

std::vector<Annot> StampAnnotsOf(const Page& page) {
  std::vector<Annot> annots = AnnotsOf(page);
  std::erase_if(annots, [](const Annot& annot) { return !annot.obj()[kStampKey]; });
  return annots;
}

void DeleteStampContent(const Page& page) {
  // Counts open marks from the start of a stamp. With a layer it runs 1, 2, 2, 1, 0, and the end
  // that brings it back to 0 is still removed.
  int depth = 0;
  RewritePage(page, [&](Element& element, ElementWriter&) {
    if (depth == 0 && !BeginsStamp(element)) return Edit::kKeepWhole;
    depth +=
        (element.type == ElementType::kMarkedContentBegin) - (element.type == ElementType::kMarkedContentEnd);
    return Edit::kRemove;
  });
}

}  // namespace

void Stamper::SetSize(SizeType type, double a, double b) {
  m_sizeType = type;
  m_limits = {a, b};
}

void Stamper::SetFont(const Font& font) {
  // The members change only once Add has returned, so if it throws, the earlier font and its
  // source stay together.
  DocumentSet source;
  source.Add(font.obj());
  m_font = font;
  m_fontSource = std::move(source);
}

void Stamper::SetPosition(double horizontal, double vertical, bool relative) {
  // A share beyond 1 would lie off the page, so such a number is a percentage.
  const bool in_percent = relative && std::max(std::abs(horizontal), std::abs(vertical)) > 1;
  // One number beyond 1 makes both percentages: 50 and 0.5 become 0.5 and 0.005. Exactly 1 is
  // still the whole page.
  m_distance = Point{horizontal, vertical} * (in_percent ? 0.01 : 1);
  m_isDistanceRelative = relative;
}

void Stamper::StampText(Document& document, const std::string& text, const PageSet& pages) const {
  const std::vector<Page> targets = PagesWithin(document, pages);
  if (text.empty() || targets.empty()) return;
  // Under the other size types the text is laid out at the usual size and PlacementOn scales the
  // result.
  const double size = m_sizeType == SizeType::kFontSize && m_limits.x > 0 ? m_limits.x : kUsualFontSize;
  const TextLayout layout = LayOutText({{text, m_font.obj() ? m_font : Font::Standard(document), size}},
                                       {.align = TextAlignOf(text_alignment)});
  ContentWriter content(document);
  content.SetFillColor({{font_color[0], font_color[1], font_color[2]}});
  content.DrawText(layout, Matrix::Translation(0, layout.height));
  const Rect box{0, 0, layout.width, layout.height};
  // A form clips to its box, hence the margin, 3.6 at size 12. The size passed on leaves it out,
  // so it affects neither scale nor alignment.
  Stamp(content.ToForm(box.Inflated(kOverhang * size, kOverhang * size)), {box.x2, box.y2}, targets);
}

void Stamper::StampImage(Document& document, const Image& image, const PageSet& pages) const {
  const Rect box{0, 0, 1.0 * image.width(), 1.0 * image.height()};
  Require(!box.IsEmpty(), "The image has no size");
  Stamp(ContentWriter(document).DrawImage(image.obj(), box).ToForm(box), {box.x2, box.y2},
        PagesWithin(document, pages));
}

void Stamper::StampPage(Document& document, const Page& page, const PageSet& pages) const {
  Require(page.IsValid(), "The object is not a page");
  Stamp(FormOfPage(page, document), {page.Width(), page.Height()}, PagesWithin(document, pages));
}

void Stamper::Stamp(const Obj& artwork, Point size, const std::vector<Page>& pages) const {
  // PlacementOn divides by the size. Written this way, the test also turns away NaN.
  if (pages.empty() || !(size.x > 0 && size.y > 0)) return;
  const Obj form = m_opacity < 1 ? Faded(artwork, BoxOf(artwork), m_opacity) : artwork;
  // Annotations have flags of their own for the screen and for print.
  const bool needs_layer = !as_annotation && !(on_screen && on_print);
  const Obj layer = needs_layer ? LayerFor(form.document(), on_screen, on_print) : Obj();
  for (const Page& page : pages) {
    const Matrix placement = PlacementOn(page, size);
    as_annotation ? AddAnnotation(page, form, placement) : AddContent(page, form, placement, layer);
  }
}

Matrix Stamper::PlacementOn(const Page& page, Point size) const {
  const Rect frame{0, 0, page.Width(), page.Height()};
  const auto in_points = [&](Point p, bool relative) {
    return relative ? Point{p.x * frame.x2, p.y * frame.y2} : p;
  };
  const Point limits =
      m_sizeType == SizeType::kFontSize ? Point{} : in_points(m_limits, m_sizeType == SizeType::kRelative);
  // The tighter limit wins: artwork of 200 by 100 within 50 by 50 gets min(0.25, 0.5) and becomes
  // 50 by 25. Without a limit, as for kFontSize, the scale is 1.
  double scale = INFINITY;
  if (limits.x > 0) scale = limits.x / size.x;
  if (limits.y > 0) scale = std::min(scale, limits.y / size.y);
  if (std::isinf(scale)) scale = 1;

  const Matrix turned =
      Matrix::Scaling(scale, scale) * Matrix::Rotation(-std::fmod(rotation, 360) * std::numbers::pi / 180);
  // Turning moves the artwork off the origin: 100 by 20 turned by 90 degrees spans 0 to 20 across
  // and -100 to 0 upwards. Subtracting the corner of this box makes up for that. The size limits
  // hold for the unturned artwork.
  const Rect box = turned.Apply(Rect{0, 0, size.x, size.y});
  const Rect place =
      m_alignment.Place({box.Width(), box.Height()}, frame, in_points(m_distance, m_isDistanceRelative));
  return turned * Matrix::Translation(place.x1 - box.x1, place.y1 - box.y1) * page.DefaultMatrix().Inverse();
}

void Stamper::AddAnnotation(const Page& page, const Obj& form, const Matrix& placement) const {
  const Rect rect = placement.Apply(BoxOf(form));
  // The appearance is drawn in page coordinates and its box equals the annotation's rectangle, so
  // fitting one to the other changes nothing.
  const Obj appearance = ContentWriter(page.document()).DrawXObject(form, placement).ToForm(rect);
  const Annot annot = StampAnnot::CreateCustom(page.document(), rect, appearance);
  annot.obj().Put(kStampKey, true);
  annot.SetFlag(AnnotFlag::kPrint, on_print);
  annot.SetFlag(AnnotFlag::kNoView, !on_screen);
  // Annotations are painted in array order, so the first lies beneath the others, though still
  // above the page content.
  as_background ? InsertAnnot(page, 0, annot) : AppendAnnot(page, annot);
}

void Stamper::AddContent(const Page& page, const Obj& form, const Matrix& placement, const Obj& layer) const {
  ContentWriter content(page.document());
  // ISO 32000-1, 14.8.2.2.
  content.BeginMarkedContent(
      "Artifact", Dict{{"Type", Name("Pagination")}, {"Subtype", Name("Watermark")}, {kStampKey, true}});
  // This lies inside the stamp's own mark, so DeleteStampContent removes both together.
  if (layer) content.BeginMarkedContent("OC", layer);
  content.DrawXObject(form, placement)
      .PlaceOnPage(page.obj(), as_background ? Placement::kUnder : Placement::kOver);
}

bool HasStamps(Document& document, const PageSet& pages) {
  return std::ranges::any_of(PagesWithin(document, pages), [](const Page& page) {
    return !StampAnnotsOf(page).empty() || HasStampContent(page);
  });
}

void DeleteStamps(Document& document, const PageSet& pages) {
  const uint64_t revision = document.revision();
  for (const Page& page : PagesWithin(document, pages)) {
    RemoveAnnots(page, StampAnnotsOf(page));
    if (HasStampContent(page)) DeleteStampContent(page);
  }
  // An unchanged revision means that nothing was removed, and then the next save is left as it
  // was.
  if (document.revision() != revision) DropUnusedInNextFullSave(document);
}

}  // namespace corvex
