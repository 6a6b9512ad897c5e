#pragma once

#include "annots/entries.h"
#include "annots/richtext.h"

namespace corvex {

// Text on the page itself (ISO 32000-1, 12.5.6.6). /C is its background, and the stroke colour of /DA that of
// its border and callout. The setters drop /DS and /RC, which would overrule them.
class FreeTextAnnot : public AnnotOf<AnnotType::kFreeText> {
 public:
  using AnnotOf::AnnotOf;

  FreeTextIntent intent() const;
  // What /DA, /Q and /DS say together.
  TextStyle style() const;
  // Without a stroke colour, the fill colour of /DA or black.
  Color LineColor() const;

  void SetDefaultAppearance(std::string_view text) const;
  void SetQuadding(Quadding quadding) const;
  void SetFontName(std::string_view name) const;
  void SetFontSize(double size) const;
  void SetTextColor(const Color& color) const;
  void SetLineColor(const Color& color) const;

  // From the point that it calls out to the box: two points, three, or none.
  std::vector<Point> Callout() const;
  void SetCallout(const std::vector<Point>& points) const;

 private:
  DefaultAppearance defaults() const;
  // Drops the rich styles, and returns /DA with what it can hold of them.
  DefaultAppearance TakePlainStyle() const;
  void Store(const DefaultAppearance& defaults) const;
};

}  // namespace corvex
