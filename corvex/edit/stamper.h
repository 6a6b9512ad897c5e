// Puts text, an image or a page onto pages, upright as they are shown, and marks it so that it can be found.
#pragma once

#include "base/color.h"
#include "base/resource.h"
#include "content/resources.h"
#include "edit/alignment.h"
#include "graphics/image.h"
#include "pdf/page.h"
#include "pdf/pageset.h"

namespace corvex {

class Stamper : public Resource {
 public:
  enum class SizeType { kRelative, kAbsolute, kFontSize, kLast = kFontSize };

  Stamper(SizeType type, double a, double b) { SetSize(type, a, b); }
  void Hold() const override { m_fontSource.Hold(); }

  // The stamp keeps its proportions and fits into `a` by `b`, of which one that is not positive sets no
  // limit. For kFontSize, `a` is the size.
  void SetSize(SizeType type, double a, double b);
  void SetFont(const Font& font);
  void SetOpacity(double opacity) { m_opacity = std::clamp(opacity, 0.0, 1.0); }
  void SetAlignment(int horizontal, int vertical) { m_alignment = {horizontal, vertical}; }
  void SetPosition(double horizontal, double vertical, bool relative);

  void StampText(Document& document, const std::string& text, const PageSet& pages) const;
  void StampImage(Document& document, const Image& image, const PageSet& pages) const;
  void StampPage(Document& document, const Page& page, const PageSet& pages) const;

  // RGB.
  Color font_color;
  int text_alignment = 0;
  // Clockwise, in degrees.
  double rotation = 0;
  bool as_background = false, as_annotation = false;
  bool on_screen = true, on_print = true;

 private:
  // `artwork` is a form whose lower left corner is the origin.
  void Stamp(const Obj& artwork, Point size, const std::vector<Page>& pages) const;
  // From the artwork to default user space.
  Matrix PlacementOn(const Page& page, Point size) const;
  void AddAnnotation(const Page& page, const Obj& form, const Matrix& placement) const;
  void AddContent(const Page& page, const Obj& form, const Matrix& placement, const Obj& layer) const;

  SizeType m_sizeType;
  Point m_limits;
  Font m_font;
  DocumentSet m_fontSource;
  double m_opacity = 1;
  Alignment m_alignment;
  Point m_distance;
  bool m_isDistanceRelative = false;
};

// Pages that the document does not have are ignored.
bool HasStamps(Document& document, const PageSet& pages);
void DeleteStamps(Document& document, const PageSet& pages);

}  // namespace corvex
