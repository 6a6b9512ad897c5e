/*
 * Replaces the transparent parts of pages with opaque pictures. Where a page's resources lead to
 * transparency, a survey yields a sighting for each element and the patches to draw. The patches
 * are rendered from a scratch copy of the page, and the page is then rewritten with each picture
 * slipped in at its place. Both rewrites find an element's sighting by a running count, so they
 * have to meet the elements in the order of the survey.
 */
#include "edit/flattener.h"

#include <cmath>

#include "content/rewrite.h"
#include "edit/picture.h"
#include "edit/transparency.h"
#include "pdf/pageimport.h"
#include "pdf/pagetree.h"
#include "pdf/sharedresources.h"
#include "sdf/save.h"

namespace corvex {
namespace {

using enum ElementType;

// Indexed by Flattener::Threshold, so the order must follow that enum: k95 has the value 3 and
// gives 0.95.
constexpr double kOpaqueFrom[] = {0.999, 0.99, 0.98, 0.95, 0.9};
constexpr double kMaxPixels = 200'000'000;
// In points. Regions that lie closer share a picture.
constexpr double kGap = 4, kAnyGap = 1e30;

// Keeps only the clipping that it does. Text stays, unseen, so that it can still be found.
Edit Unpaint(Element& element) {
  GState& state = element.state;
  if (element.type == kText) {
    // The glyphs of a Type 3 font never clip (9.3.6).
    const bool clips = state.textRenderMode >= TextRenderMode::kFillClip && !state.font.obj()["CharProcs"];
    // Later elements may depend on the clipping path that these glyphs add to, so the clipping
    // outlives the paint.
    state.textRenderMode = clips ? TextRenderMode::kClip : TextRenderMode::kInvisible;
    return Edit::kChange;
  }
  element.painting.fill = element.painting.stroke = false;
  return element.painting.clip ? Edit::kChange : Edit::kRemove;
}

class PageFlattener {
 public:
  // For kOnePicture the gap is so wide that all regions of the page fall into one patch.
  PageFlattener(const Flattener& settings, const Page& page, Flattener::Mode mode, TransparencyIndex& index)
      : m_settings(settings),
        m_page(page),
        m_index(index),
        m_sightings(SurveyTransparency(page, kOpaqueFrom[static_cast<int>(settings.threshold)], index)),
        m_patches(PatchesFor(m_sightings, mode == Flattener::Mode::kRegions ? kGap : kAnyGap)) {}

  void Run() {
    const std::vector<Element> pictures = DrawPatches();
    size_t place = 0, next = 0;
    RewritePage(m_page, [&](Element& element, ElementWriter& writer) {
      const size_t first = next;
      // The patches must be sorted by place, as `next` only moves forward. With places 2, 2 and 7,
      // two pictures go before element 2 and one before element 7.
      for (; next < pictures.size() && m_patches[next].place == place; ++next)
        writer.WritePlaced(pictures[next]);
      return MakeOpaque(element, m_sightings.at(place++), next != first);
    });
    ElementWriter writer(m_page.document());
    // A patch whose place lies past the last element was not reached by the rewrite, so its
    // picture goes on top of the page.
    for (; next < pictures.size(); ++next) writer.WritePlaced(pictures[next]);
    writer.content().PlaceOnPage(m_page.obj(), Placement::kOver);
  }

 private:
  std::vector<Element> DrawPatches() const {
    if (m_patches.empty()) return {};
    // The foreground is removed from an imported copy, which leaves the page itself intact for the
    // rewrite in Run.
    const DocumentPtr scratch = Document::Create();
    const Page backdrop = ImportPages(*scratch, {m_page}).front();
    RemoveForeground(backdrop);

    // Pixels per unit of user space: 150 dpi gives 2.08, or 4.17 where UserUnit is 2.
    const double scale = m_settings.dpi * m_page.UserUnit() / 72;
    // A setting of 0 lifts only the caller's limit; kMaxPixels still holds.
    const double max_pixels =
        m_settings.max_pixels ? std::min<double>(m_settings.max_pixels, kMaxPixels) : kMaxPixels;
    const ImageEncoding encoding{
        m_settings.prefer_jpeg ? ImageEncoding::Method::kJpeg : ImageEncoding::Method::kFlate,
        std::max<int>(m_settings.jpeg_quality, 1)};
    std::vector<Element> pictures;
    for (const Patch& patch : m_patches) {
      const Bitmap bitmap = PictureOf(backdrop, patch.box, scale, max_pixels, Bitmap::Format::kRgb,
                                      {.path_hinting = m_settings.path_hinting});
      pictures.push_back(ImageElement(Image::FromBitmap(m_page.document(), bitmap, encoding), patch.box));
    }
    return pictures;
  }

  // What will be drawn over a picture would look bolder if the picture showed it too.
  void RemoveForeground(const Page& copy) const {
    size_t place = 0;
    RewritePage(copy, [&](Element& element, ElementWriter&) {
      const Rect& reach = m_sightings.at(place++).reach;
      bool is_over = false, is_under = false;
      for (const Patch& patch : m_patches) {
        // `place` is already one past this element. For a patch at place 5, element 4 is therefore
        // under the picture and element 5 over it, which matches where Run writes it.
        if (!reach.IsEmpty() && patch.box.Overlaps(reach)) (patch.place < place ? is_over : is_under) = true;
      }
      // An element under at least one patch stays, because that picture has to show it.
      return is_over && !is_under ? Unpaint(element) : Edit::kKeep;
    });
  }

  Edit MakeOpaque(Element& element, const Sighting& sighting, bool changed) {
    GState& state = element.state;
    // Resources count for everything they lead to, so a form with transparency deeper down is also
    // marked as changed, and entered below.
    changed = changed || m_index.Mentions(element.source->resources) || element.object["Group"];
    state.blendMode = BlendMode::kNormal;
    state.softMask = {};
    state.fillOpacity = state.strokeOpacity = 1;
    for (Paint* paint : {&state.fill, &state.stroke}) {
      if (m_index.Mentions(paint->pattern)) *paint = {};
    }
    // Even unseen text would keep the font, and with it the transparency in its resources. Such
    // text is dropped, while other elements only lose the font from their state.
    if (m_index.Mentions(state.font.obj()["Resources"])) {
      if (element.type == kText) return Edit::kRemove;
      state.font = {};
    }

    if (sighting.hollow) return Edit::kRemove;
    // A picture shows this element now, so only its clipping and its searchable text are still
    // needed.
    if (sighting.transparent) return Unpaint(element);
    if (element.type != kForm) return changed ? Edit::kChange : Edit::kKeep;
    if (element.object["Group"]) element.object = Ungrouped(element.object);
    return changed ? Edit::kChangeAndEnter : Edit::kKeep;
  }

  Obj Ungrouped(const Obj& form) {
    // Kept by object number, so a form drawn several times on the page gets a single copy. The
    // form itself is not altered, since other content may use it.
    Obj& copy = m_ungrouped[form.number()];
    if (!copy) {
      copy = Duplicate(form);
      copy.Erase("Group");
    }
    return copy;
  }

  const Flattener& m_settings;
  const Page& m_page;
  TransparencyIndex& m_index;
  // Must stay declared before m_patches: members are initialised in this order, and the patches
  // are computed from the sightings.
  std::vector<Sighting> m_sightings;
  std::vector<Patch> m_patches;
  std::map<int, Obj> m_ungrouped;
};

void Flatten(const Flattener& settings, Document& document, const std::vector<Page>& pages,
             Flattener::Mode mode) {
  TransparencyIndex index;
  // Compared at the end, so that a document in which nothing changed is not marked for cleaning
  // up.
  const uint64_t revision = document.revision();
  for (const Page& page : pages) {
    if (index.Mentions(page.Resources())) PageFlattener(settings, page, mode, index).Run();
    if (page.obj()["Group"]) page.obj().Erase("Group");
  }
  if (document.revision() != revision) DropUnusedInNextFullSave(document);
}

}  // namespace

void Flattener::Process(Document& document, Mode mode) const {
  Flatten(*this, document, PagesOf(document).All(), mode);
  UnlistIdleResources(document);
}

void Flattener::ProcessPage(const Page& page, Mode mode) const {
  Require(page.IsValid(), "The object is not a page");
  Flatten(*this, page.document(), {page}, mode);
}

}  // namespace corvex
