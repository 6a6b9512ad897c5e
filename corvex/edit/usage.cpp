/*
 * Records which character codes are shown in each font and the largest size at which each image is
 * drawn. Pages are read first, at their real scale, and note the forms they draw. A walk from the
 * catalog then reads the remaining content, where the final size is unknown and taken as infinite,
 * so the order of the two passes matters.
 */
#include "edit/usage.h"

#include <cmath>

#include "content/elementreader.h"
#include "pdf/pagetree.h"
#include "sdf/walk.h"

namespace corvex {
namespace {

class Survey {
 public:
  ResourceUsage Run(Document& document) {
    for (const Page& page : PagesOf(document).All()) {
      Read(page.UserUnit(), page);
    }
    // A viewer may set new field text in these fonts, so the codes found now are no limit for
    // them.
    for (const auto& [name, font] : document.Catalog()["AcroForm"]["DR"]["Font"].Entries())
      m_usage.open_fonts.insert(font.Identity());
    // Appearances, patterns, masks and glyphs: what no page has drawn as a form.
    VisitContainers(document.Catalog(), [&](const Obj& object) {
      const bool is_content =
          object["Subtype"].IsName("Form") || object["PatternType"].AsInt() == 1 || object["BBox"];
      // Reading a form again that a page has drawn would replace its images' real sizes by
      // infinity.
      if (object.IsStream() && is_content && !m_forms.contains(object.Identity())) Read(INFINITY, object);
      for (const auto& [name, glyph] : object["CharProcs"].Entries())
        Read(INFINITY, glyph, object["Resources"]);
      for (const auto& [name, font] : object["Font"].Entries()) {
        if (font.HasKeys()) UseOf(Font(font));
      }
      return true;
    });
    return std::move(m_usage);
  }

 private:
  template <class... Source>
  void Read(double scale, const Source&... source) {
    try {
      ElementReader(source...).ForEach([&](Element& element) { Note(element, scale); });
    } catch (const Error&) {
      // What was noted before the error stays, and the other content is still read.
      m_usage.is_complete = false;
    }
  }

  void Note(const Element& element, double scale) {
    if (element.type == ElementType::kForm && std::isfinite(scale)) m_forms.insert(element.object.Identity());
    if (element.type == ElementType::kText && element.state.font.obj()) {
      FontUse& use = UseOf(element.state.font);
      for (const CharCode& code : use.font.Decode(element.text.Codes())) use.codes.insert(code.code);
    }
    if (element.type != ElementType::kImage) return;
    const Matrix& m = element.state.transform;
    // An image fills the unit square, so the lengths of the transformed sides are its size, even
    // when turned: a = 0, b = 200, c = -100, d = 0 gives 200 by 100. Infinity is not multiplied,
    // as a side of 0 would yield NaN.
    const Point size = std::isfinite(scale) ? Point{std::hypot(m.a, m.b), std::hypot(m.c, m.d)} * scale
                                            : Point{scale, scale};
    NoteImage(element.object, size);
    if (element.object["SMask"].IsStream()) NoteImage(element.object["SMask"], size).is_soft_mask = true;
  }

  FontUse& UseOf(const Font& font) {
    return m_usage.fonts.try_emplace(font.obj().Identity(), FontUse{font}).first->second;
  }

  ImageUse& NoteImage(const Obj& image, Point size) {
    ImageUse& use = m_usage.images.try_emplace(image.Identity(), ImageUse{Image(image)}).first->second;
    // Each direction has its own maximum: 200 by 50 and 100 by 80 give 200 by 80.
    use.size = {std::max(use.size.x, size.x), std::max(use.size.y, size.y)};
    return use;
  }

  ResourceUsage m_usage;
  std::set<uintptr_t> m_forms;
};

}  // namespace

ResourceUsage SurveyUsage(Document& document) {
  return Survey().Run(document);
}

}  // namespace corvex
